/*
 * Flips a switch and keeps its graphic, its group and its listeners in step. The setters and a
 * click lead to set(), while the group turns its other members off directly.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace ui {

void Toggle::awake() {
    Selectable::awake();
    updateGraphic();
}

void Toggle::onDestroy() {
    setGroup(nullptr);
}

void Toggle::setIsOn(bool on) {
    set(on, true);
}
void Toggle::setIsOnWithoutNotify(bool on) {
    set(on, false);
}

void Toggle::set(bool on, bool notify) {
    ToggleGroup* g = group_.get();
    // A refused switch-off becomes a request for on, which matches the current state, so the next
    // line returns without notifying.
    if (!on && g && g->keepsOn(*this)) on = true;
    if (on == isOn_) return;
    isOn_ = on;
    updateGraphic();
    // The group turns the others off first, so this toggle's listeners run after theirs.
    if (on && g) g->turnedOn(*this, notify);
    if (notify) onValueChanged.invoke(isOn_);
}

void Toggle::setGroup(ToggleGroup* group) {
    if (group_.get() == group) return;
    if (ToggleGroup* old = group_.get()) old->remove(*this);
    group_ = group;
    if (group) {
        group->add(*this);
        if (isOn_) group->turnedOn(*this, true);
    }
}

void Toggle::onPointerClick(const PointerEvent& event) {
    if (consumeClick(event.pointerId) && isActiveAndEnabled() && isInteractable()) setIsOn(!isOn_);
}

void Toggle::updateGraphic() {
    if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

}  // namespace ui
