/*
 * Entering stores the player and shows the warning, leaving clears both, and the physics tick
 * hurts whoever is stored.
 */
#include "characters/Flames.h"

#include "mission/GameController.h"
#include "platform/fpskit/Player.h"
#include "platform/physics/Collider.h"

namespace characters {

void Flames::onTriggerEnter(physics::Collider& other) {
    if (!other.compareTag("Player")) return;
    burning_ = other.gameObject().getComponentInChildren<fpskit::Player>();
    if (auto* gc = mission::GameController::Instance.get()) gc->ShowFlameWarning();
}

void Flames::onTriggerExit(physics::Collider& other) {
    if (!other.compareTag("Player")) return;
    burning_.reset();
    if (auto* gc = mission::GameController::Instance.get()) gc->HideFlameWarning();
}

void Flames::fixedUpdate() {
    // A fixed amount per tick, not scaled by time: at 50 ticks a second it comes to 10 health a
    // second.
    if (fpskit::Player* player = burning_.get()) player->damage(kDamagePerTick);
}

}  // namespace characters
