#pragma once
// Builds a UiLayout into a scene: a Canvas root and one object per element with its widget, and
// an index of the elements by name for the scene builder's wiring.
//
//   UiBuilder built = UiBuilder::build(scene, layout, "MissionCanvas");
//   uiController->HPText = built.text("HPText");
//   built.button("FireButton")->onPress.addListener(...);
#include <map>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "scenes/UiLayout.h"

namespace scenes {

class UiBuilder {
public:
    static UiBuilder build(core::Scene& scene, const UiLayout& layout, const std::string& canvasName);

    core::GameObject* canvas() const { return canvas_; }
    // The element of that name, or null (noted in mismatches()).
    core::GameObject* object(const std::string& name) const;
    ui::Text* text(const std::string& name) const;
    ui::Image* image(const std::string& name) const;
    ui::Button* button(const std::string& name) const;
    ui::Slider* slider(const std::string& name) const;
    ui::Toggle* toggle(const std::string& name) const;
    bool has(const std::string& name) const { return byName_.count(name) != 0; }
    // Names asked for that the layout does not have, or that are of another kind: a layout that
    // does not match its scene builder.
    const std::vector<std::string>& mismatches() const { return mismatches_; }

private:
    void add(core::Scene& scene, const UiElement& element, core::Transform* parent);
    template <class T>
    T* component(const std::string& name) const;

    core::GameObject* canvas_ = nullptr;
    std::map<std::string, core::GameObject*> byName_;
    mutable std::vector<std::string> mismatches_;
};

}  // namespace scenes
