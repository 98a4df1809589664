#pragma once
// Working the UI by object name, for tests and the console ("press a UI button by name"). Presses
// go through the EventSystem as a finger without a position would, so widgets react exactly as to
// a real tap: a non-interactable button ignores it, a hold button gets onPress now and onRelease
// when released, a toggle flips on click, an input field takes the focus.
//
//   using ui::UiAutomation;
//   UiAutomation::click("StartMissionBtn");                  // press and release at once
//   UiAutomation::press("FireBtn");  engine.tick(dt);  UiAutomation::release("FireBtn");
//   auto* slider = UiAutomation::find<ui::Slider>("SensitivitySlider");
//   core::Vec2 where = *UiAutomation::screenCenter("ZoomBtn");   // to tap it with a real finger
//
// Names: the first object with that name in the active scene (active objects before inactive
// ones), then among the objects kept across scenes; "Parent/Child/Grandchild" names a path below
// such an object. The object, or its nearest parent with a pointer handler, is what gets pressed.
#include <optional>
#include <string_view>

#include "platform/core/GameObject.h"

namespace ui {

class UiAutomation {
public:
    enum class Outcome {
        Done,
        NotFound,         // no object of that name
        Inactive,         // the object is not active in the hierarchy
        NoHandler,        // nothing there takes pointer events
        NotInteractable,  // the widget is switched off (or under a non-interactable group)
        NotPressed,       // release of something not pressed through here
        AlreadyPressed,
    };
    static const char* describe(Outcome outcome);

    static core::GameObject* findObject(std::string_view nameOrPath);
    template <class T>
    static T* find(std::string_view nameOrPath) {
        core::GameObject* object = findObject(nameOrPath);
        return object ? object->getComponent<T>() : nullptr;
    }

    static Outcome click(std::string_view nameOrPath);
    static Outcome press(std::string_view nameOrPath);
    // Lifts the press over the object, so a press and release is also a click.
    static Outcome release(std::string_view nameOrPath);
    static bool isPressed(std::string_view nameOrPath);

    // Where the object's rectangle is on the screen (pixels, origin bottom-left).
    static std::optional<core::Vec2> screenCenter(std::string_view nameOrPath);
    // Whether a finger at the object's centre would reach it (not covered by other UI).
    static bool isReachable(std::string_view nameOrPath);

private:
    static Outcome pressable(core::GameObject* object, core::GameObject*& target);
};

}  // namespace ui
