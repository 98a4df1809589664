/*
 * Turns aim and zoom calls into presses of the virtual button Name; both set flags that update
 * reads before it counts towards the release.
 */
#include "mission/vButtonOnOFF.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace mission {

namespace {
constexpr float kReleaseAfter = 2.f;
}

void vButtonOnOFF::AutoAiming(bool isAming) {
    if (isAming) {
        input::Input::pressButton(Name);
        // Nothing is counted while isPlayerAiming is set, so the zero set here still stands when
        // aiming ends and the full 2 s follow.
        backBackOffset = 0.f;
        isPlayerAiming = true;
        isPlayerNotAttack = false;
    } else {
        isPlayerAiming = false;
    }
}

void vButtonOnOFF::AutoAimingInZooming() {
    if (isZooming) {
        isZooming = false;
        input::Input::releaseButton(Name);
    } else {
        input::Input::pressButton(Name);
        isZooming = true;
    }
}

void vButtonOnOFF::update() {
    if (isZooming || isPlayerAiming || isPlayerNotAttack) return;
    backBackOffset += core::Time::deltaTime();
    if (backBackOffset > kReleaseAfter) input::Input::releaseButton(Name);
}

}  // namespace mission
