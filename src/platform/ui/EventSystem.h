#pragma once
// Pointer events of the UI, an engine system. At every frame start (after input::InputSystem has
// applied the device events) it takes this frame's touches and routes each finger to the UI as
// PointerHandler describes: a finger that goes down on a widget presses it, the widget follows it
// until it lifts, and a lift over the same widget is a click. It also answers "is this finger over
// the UI" for the touch-look code, keeps the focused input field and the screen size, and knows
// the root canvases in draw order (for the renderer).
//
//   if (!ui::EventSystem::get().isPointerOverUI(touch.fingerId)) look(touch);
//   ui::EventSystem::get().setScreenSize({w, h});      // the app, from the window size
//   for (ui::Canvas* c : ui::EventSystem::get().canvasesInDrawOrder()) c->forEachGraphic(draw);
//   if (events.wantsTextInput()) events.typeText(sdlText);   // keyboard into the focused field
//
// Hit-testing (raycast): over the root canvases from the top one down, the top-most graphic under
// the point that is enabled, on an active object, has raycastTarget set and is not under a canvas
// group with blocksRaycasts unset. Later siblings and deeper children are on top; a higher canvas
// sort order is on top of a lower one. Hit-testing walks the canvases' objects for each finger on
// the screen; nothing in the per-frame routing allocates once the first fingers have been seen.
// The first Canvas to awake makes the EventSystem (it asks for the InputSystem first, so touches
// are applied before they are routed).
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace core {
class Engine;
}

namespace ui {

class Canvas;
class Graphic;
class InputField;

class EventSystem : public core::EngineSystem {
public:
    explicit EventSystem(core::Engine& engine);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The running engine's event system, made if needed. Requires a running engine.
    static EventSystem& get();
    static EventSystem* current() { return current_; }

    // Screen size in pixels; unset until the app sets it (canvases then use their reference size).
    void setScreenSize(core::Vec2 pixels) { screenSize_ = pixels; }
    std::optional<core::Vec2> screenSize() const { return screenSize_; }
    // How far (pixels) a finger moves before its widget is being dragged.
    float dragThreshold = 10.f;

    // Whether the finger is on the screen this frame (Ended included) over a raycast target.
    bool isPointerOverUI(int fingerId) const;
    // Whether any finger is.
    bool isPointerOverUI() const;
    const Graphic* raycast(core::Vec2 screenPoint) const;
    // The object whose handlers a press at this graphic reaches: its own or the nearest parent
    // with an enabled PointerHandler; null when none.
    static core::GameObject* handlerObjectFor(const core::GameObject& hitObject);
    // The object a finger presses (null when it went down on free screen or the object is gone).
    core::GameObject* pressTarget(int pointerId) const;

    // Root canvases, lowest sort order first (ties: the earlier made first). Valid until the next
    // call; does not allocate once the canvases have been registered.
    std::span<Canvas* const> canvasesInDrawOrder() const;
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

    // Text entry into the focused input field (false when none is focused).
    InputField* focusedField() const;
    bool wantsTextInput() const { return focusedField() != nullptr; }
    void focus(InputField* field);  // null ends the current editing
    bool typeText(std::string_view utf8);
    bool backspace();
    bool submit();
    bool cancelEdit();
    void focusEnded(InputField& field);

    // Presses without a finger (UiAutomation): the target's handlers get down (and held every
    // frame) now; releasePress() sends up and, when `click`, the click. The id must be unused;
    // nextVirtualPointerId() gives one.
    bool pressVirtual(core::GameObject& target, int pointerId);
    bool releasePress(int pointerId, bool click);
    int virtualPointerOn(const core::GameObject& target) const;  // its id, or 0 when none
    int nextVirtualPointerId() { return --lastVirtualId_; }

    void frameBegin() override;

private:
    struct Pointer {
        int id = 0;
        bool isVirtual = false;
        bool seen = false;
        bool ended = false;  // lifted this frame: kept until the next frame for isPointerOverUI
        bool overUI = false;
        bool dragging = false;
        core::Vec2 position{0.f};
        core::Vec2 pressPosition{0.f};
        core::Ref<core::GameObject> target;
    };
    using Method = void (PointerHandler::*)(const PointerEvent&);

    // Index of the pointer that is still down (not ended), or npos.
    std::size_t indexOf(int id, bool isVirtual) const;
    std::size_t beginPointer(int id, bool isVirtual, core::Vec2 position, core::GameObject* target, const Graphic* hit);
    void endPointer(std::size_t index, bool canceled, bool click, const Graphic* hit);
    PointerEvent eventOf(const Pointer& p, core::Vec2 delta, const Graphic* hit) const;
    static void deliver(core::GameObject& target, Method method, const PointerEvent& event);
    static bool targetUsesDragThreshold(const core::GameObject& target);
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    static inline EventSystem* current_ = nullptr;
    std::optional<core::Vec2> screenSize_;
    std::vector<Pointer> pointers_;
    std::vector<core::Ref<Canvas>> canvases_;
    mutable std::vector<Canvas*> drawOrder_;
    core::Ref<InputField> focused_;
    int lastVirtualId_ = -1000;
};

}  // namespace ui
