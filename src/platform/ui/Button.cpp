/*
 * Passes the press and click hooks of Selectable on to the button's events.
 */
#include "platform/ui/Button.h"

namespace ui {

void Button::onPointerClick(const PointerEvent& event) {
    // consumeClick() stands first so that it runs even when the button cannot be used.
    if (consumeClick(event.pointerId) && isActiveAndEnabled() && isInteractable()) onClick.invoke();
}

void Button::pressStarted(const PointerEvent&) {
    onPress.invoke();
}

void Button::pressEnded() {
    onRelease.invoke();
}

}  // namespace ui
