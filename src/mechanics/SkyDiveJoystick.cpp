/*
 * Turns press and release events of four buttons into writes of two input axes, so it needs no
 * work per frame. The button references must be filled before start, since a missing button is
 * skipped there for good.
 */
#include "mechanics/SkyDiveJoystick.h"

#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace mechanics {

const core::References<SkyDiveJoystick>& SkyDiveJoystick::references() {
    static const core::References<SkyDiveJoystick> table{
        {"SteerForward", &SkyDiveJoystick::forward},
        {"SteerBack", &SkyDiveJoystick::back},
        {"SteerLeft", &SkyDiveJoystick::left},
        {"SteerRight", &SkyDiveJoystick::right},
    };
    return table;
}

void SkyDiveJoystick::start() {
    hook(forward.get(), "Vertical", 1.f);
    hook(back.get(), "Vertical", -1.f);
    hook(left.get(), "Horizontal", -1.f);
    hook(right.get(), "Horizontal", 1.f);
}

void SkyDiveJoystick::hook(ui::Button* button, const char* axis, float value) {
    if (!button) return;
    // Opposite buttons share an axis and the latest event wins: right, then left, gives -1.
    button->onPress.addListener(*this, [axis, value] { input::Input::setAxis(axis, value); });
    button->onRelease.addListener(*this, [axis] { input::Input::setAxis(axis, 0.f); });
}

void SkyDiveJoystick::onDisable() {
    // A pad hidden under a held finger may get no release event, so both axes are put to rest
    // here.
    input::Input::setAxis("Horizontal", 0.f);
    input::Input::setAxis("Vertical", 0.f);
}

}  // namespace mechanics
