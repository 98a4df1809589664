/*
 * Turns the rest of a group off when one toggle goes on. Toggles join and leave through
 * Toggle::setGroup() and report through turnedOn(), which changes the others' state directly
 * instead of through Toggle::set(). The list holds references that can go empty, so each walk over
 * it tests them.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace ui {

void ToggleGroup::add(Toggle& toggle) {
    std::erase_if(toggles_, [](const core::Ref<Toggle>& t) { return !t; });
    toggles_.push_back(&toggle);
}

void ToggleGroup::remove(Toggle& toggle) {
    std::erase_if(toggles_, [&](const core::Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

bool ToggleGroup::anyTogglesOn() const {
    return activeToggle() != nullptr;
}

Toggle* ToggleGroup::activeToggle() const {
    for (const auto& ref : toggles_)
        if (Toggle* t = ref.get(); t && t->isOn()) return t;
    return nullptr;
}

bool ToggleGroup::keepsOn(const Toggle& toggle) const {
    if (allowSwitchOff || !enabled() || !toggle.isOn()) return false;
    // With another toggle on as well, this one may go off without leaving the group with none.
    for (const auto& ref : toggles_)
        if (Toggle* t = ref.get(); t && t != &toggle && t->isOn()) return false;
    return true;
}

void ToggleGroup::turnedOn(Toggle& toggle, bool notify) {
    // Index loop: a listener may add toggles to the group.
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* other = toggles_[i].get();
        if (!other || other == &toggle || !other->isOn()) continue;
        other->isOn_ = false;
        other->updateGraphic();
        if (notify) other->onValueChanged.invoke(false);
    }
}

void ToggleGroup::setAllTogglesOff() {
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i].get();
        if (!t || !t->isOn()) continue;
        // Set directly: with allowSwitchOff unset, Toggle::set() would ask keepsOn() and hold the
        // last one on.
        t->isOn_ = false;
        t->updateGraphic();
        t->onValueChanged.invoke(false);
    }
}

void ToggleGroup::start() {
    if (allowSwitchOff || anyTogglesOn()) return;
    for (const auto& ref : toggles_)
        if (Toggle* t = ref.get()) {
            // Goes through set(), so listeners hear of the initial choice. Returning at once means
            // the walk does not continue over a list that a listener may have changed.
            t->setIsOn(true);
            return;
        }
}

}  // namespace ui
