/*
 * Turns control events into state that is read later: apart from the button and the stop-fire
 * hook, the methods just set flags and counters. Zoom is the pair zoomHeld and zoomStep, and
 * whenever zoom goes off the step returns to 1.
 */
#include "platform/fpskit/InputState.h"

#include "platform/fpskit/GameHooks.h"
#include "platform/fpskit/Kit.h"

namespace fpskit {

void InputState::setWeaponOperate(bool on) {
    autoShoot = on;
    if (shootButton) shootButton->setActive(!on);
    if (!on) fireHeld = false;
}

void InputState::pullTrigger() {
    fireHeld = true;
    triggerPulled = true;
}

void InputState::throwGrenade() {
    grenadeHeld = true;
    ++pendingThrows;
}

// From off, three calls give zoomHeld/zoomStep true/1, true/2 and false/1.
void InputState::cycleZoom() {
    if (!zoomHeld) {
        zoomIn();
    } else if (zoomStep < 2) {
        zoomStep = 2;
    } else {
        zoomHeld = false;
        zoomStep = 1;
    }
}

void InputState::zoomIn() {
    if (zoomHeld) {
        zoomStep = 2;
    } else {
        zoomHeld = true;
        zoomStep = 1;
    }
}

void InputState::zoomOut() {
    if (zoomHeld && zoomStep >= 2) {
        zoomStep = 1;
    } else {
        zoomHeld = false;
        zoomStep = 1;
    }
}

void InputState::stopFire() {
    if (GameHooks* hooks = Kit::hooks()) hooks->stopFire(autoShoot);
    if (!autoShoot) canShoot = false;
}

}  // namespace fpskit
