/*
 * Tracks the fingers that hold a widget and derives its state and tint from them. onPointerDown()
 * adds a finger to held_; onPointerUp() removes it and notes it as a click, which consumeClick()
 * hands out once. pressStarted() and pressEnded() run only when held_ stops being empty and when
 * it becomes empty again, so a second finger starts no new hold.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace ui {

void Selectable::awake() {
    RectTransform::of(gameObject());
    held_.reserve(4);
    // A graphic assigned before the widget awakes is kept.
    if (!targetGraphic_) setTargetGraphic(gameObject().getComponent<Graphic>());
}

void Selectable::onDisable() {
    releaseAllHolds();
}

RectTransform& Selectable::rectTransform() const {
    return RectTransform::of(gameObject());
}

void Selectable::setInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    if (!interactable) releaseAllHolds();
}

bool Selectable::isInteractable() const {
    return interactable_ && CanvasGroup::combined(gameObject()).interactable;
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    // Another widget may have claimed the old graphic since, so the link is cleared only if it
    // still points here.
    if (Graphic* old = targetGraphic_.get(); old && old->tintSource_ == this) old->tintSource_.reset();
    targetGraphic_ = graphic;
    if (graphic) graphic->tintSource_ = this;
}

bool Selectable::isHeldBy(int pointerId) const {
    return std::find(held_.begin(), held_.end(), pointerId) != held_.end();
}

Selectable::State Selectable::state() const {
    if (!isInteractable()) return State::Disabled;
    return isPressed() ? State::Pressed : State::Normal;
}

Color Selectable::currentTint() const {
    if (transition != Transition::ColorTint) return Color::white();
    Color c = colors.normalColor;
    switch (state()) {
        case State::Normal:
            break;
        case State::Pressed:
            c = colors.pressedColor;
            break;
        case State::Disabled:
            c = colors.disabledColor;
            break;
    }
    const float m = colors.colorMultiplier;
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::onPointerDown(const PointerEvent& event) {
    // Comes before the early return, so that a refused press cannot be taken for a click left over
    // from an earlier press with the same id.
    if (clickPointer_ == event.pointerId) clickPointer_ = kNoPointer;
    if (!isInteractable() || isHeldBy(event.pointerId)) return;
    held_.push_back(event.pointerId);
    if (held_.size() == 1) pressStarted(event);
}

void Selectable::onPointerHeld(const PointerEvent& event) {
    // A canvas group can switch the widget off without a call to setInteractable(), so held
    // fingers check for it every frame.
    if (isHeldBy(event.pointerId) && !isInteractable()) releaseAllHolds();
}

void Selectable::onPointerUp(const PointerEvent& event) {
    const auto it = std::find(held_.begin(), held_.end(), event.pointerId);
    const bool wasHeld = it != held_.end();
    // A finger whose hold was dropped by releaseAllHolds() is no longer in held_, so its lift
    // makes no click.
    clickPointer_ = wasHeld && !event.canceled ? event.pointerId : kNoPointer;
    if (!wasHeld) return;
    held_.erase(it);
    if (held_.empty()) pressEnded();
}

bool Selectable::consumeClick(int pointerId) {
    if (clickPointer_ != pointerId) return false;
    clickPointer_ = kNoPointer;
    return true;
}

void Selectable::releaseAllHolds() {
    clickPointer_ = kNoPointer;
    if (held_.empty()) return;
    // Cleared before the callback, so isPressed() is already false inside pressEnded().
    held_.clear();
    pressEnded();
}

}  // namespace ui
