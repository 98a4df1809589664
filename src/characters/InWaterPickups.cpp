/*
 * Each pickup hands over to the next: it reports to the level, activates its successor, retargets
 * the pointer found in start, then deactivates itself. The last in the chain has no nextPickup and
 * leaves the pointer as it was.
 */
#include "characters/InWaterPickups.h"

#include "characters/LookAtPoint.h"
#include "mission/LevelController.h"
#include "platform/physics/Collider.h"

namespace characters {

void InWaterPickups::start() {
    if (mission::LevelController* level = mission::LevelController::instance.get())
        Lp = level->gameObject().getComponentInChildren<LookAtPoint>(true);
}

void InWaterPickups::onTriggerEnter(physics::Collider& other) {
    // An inactive pickup has been collected already, so a further contact must not count twice.
    if (other.gameObject().tag != "Player" || !gameObject().activeSelf()) return;
    if (mission::LevelController* level = mission::LevelController::instance.get())
        level->UpdateEnemyKillCount("none", 0, false);
    if (core::GameObject* next = nextPickup.get()) {
        next->setActive(true);
        if (Lp) Lp->target = &next->transform();
    }
    gameObject().setActive(false);
}

}  // namespace characters
