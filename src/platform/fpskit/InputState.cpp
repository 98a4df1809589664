#include "platform/fpskit/InputState.h"

#include "platform/fpskit/GameHooks.h"
#include "platform/fpskit/Kit.h"

namespace fpskit {

void InputState::setWeaponOperate(bool on) {
    autoShoot = on;
    if (shootButton) shootButton->setActive(!on);
    if (!on) fireHeld = false;
}

void InputState::throwGrenade() {
    grenadeHeld = true;
    ++pendingThrows;
}

void InputState::stopFire() {
    if (GameHooks* hooks = Kit::hooks()) hooks->stopFire(autoShoot);
    if (!autoShoot) canShoot = false;
}

}  // namespace fpskit
