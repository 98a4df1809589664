#pragma once
// Small null-safe helpers the menu components share: scene references may be left empty by a
// scene, and an empty reference means "skip".
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace menu {

inline void show(const core::Ref<core::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

inline void setText(const core::Ref<ui::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

template <class T>
void setInteractable(const core::Ref<T>& widget, bool interactable) {
    if (widget) widget->setInteractable(interactable);
}

// The object's button (or other selectable), if it has one.
inline void setInteractable(const core::Ref<core::GameObject>& object, bool interactable) {
    if (!object) return;
    if (auto* selectable = object->getComponent<ui::Selectable>()) selectable->setInteractable(interactable);
}

// Shows a short message line for a while; a newer message restarts the time.
inline void showFor(core::Behaviour& owner, const core::Ref<ui::Text>& line, std::string message, float seconds) {
    if (!line) return;
    line->text = std::move(message);
    line->gameObject().setActive(true);
    const std::string timer = "hide " + line->gameObject().name;
    owner.cancelInvoke(timer);
    owner.invoke(timer, seconds, [line] {
        if (line) line->gameObject().setActive(false);
    });
}

// A buy button the player cannot afford wears the disabled tint but still takes presses, so that a
// press can say why.
inline void showAffordable(const core::Ref<core::GameObject>& button, bool affordable) {
    auto* selectable = button ? button->getComponent<ui::Selectable>() : nullptr;
    if (!selectable) return;
    const ui::ColorBlock standard;
    selectable->colors.normalColor = affordable ? standard.normalColor : standard.disabledColor;
    selectable->colors.pressedColor = affordable ? standard.pressedColor : standard.disabledColor;
    // The label is no target of the tint; it fades with it (the layouts' labels are opaque).
    if (auto* label = button->getComponentInChildren<ui::Text>(true))
        label->color.a = affordable ? 1.f : standard.disabledColor.a;
}

// Takes a pop-up off the screen now and frees it on the next frame. A button's click handler
// calls this; freeing the object at once (as the engine does between frames, when the console
// presses a button) would free the button while it is still calling its listeners.
inline void removeSoon(core::Behaviour& owner) {
    owner.gameObject().setActive(false);
    owner.invoke(
        "removeSoon", 0.f, [&owner] { core::Engine::current().destroy(&owner.gameObject()); }, core::Clock::Real);
}

}  // namespace menu
