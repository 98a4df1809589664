/*
 * The trigger callbacks just record who is inside, and the per-frame update decides when the
 * soldier may be shown him. That split lets a player who entered before the mission began be
 * noticed once it does.
 */
#include "characters/GunmanSight.h"

#include "characters/EnemyController.h"
#include "characters/EnemyTakePositionController.h"
#include "mission/GameController.h"
#include "platform/physics/Collider.h"

namespace characters {

void GunmanSight::onTriggerEnter(physics::Collider& other) {
    if (!other.compareTag("Player")) return;
    mission::GameController* gc = mission::GameController::Instance.get();
    // Uses the game controller's player if there is one, otherwise the root of whatever entered.
    core::Transform* player = gc && gc->fpsPlayer ? gc->fpsPlayer.get() : &other.transform().root();
    inside_ = player;
}

void GunmanSight::onTriggerExit(physics::Collider& other) {
    if (other.compareTag("Player")) inside_ = nullptr;
}

void GunmanSight::update() {
    core::Transform* player = inside_.get();
    if (hasSeen || !player) return;
    const mission::GameController* gc = mission::GameController::Instance.get();
    if (!gc || !gc->isMissionStarted) return;
    show(*player);
}

void GunmanSight::show(core::Transform& player) {
    EnemyController* soldier = owner.get();
    // Returns before marking him seen, so a dazzled soldier is tried again on later frames.
    if (!soldier || soldier->isDead || soldier->isFlashed) return;
    hasSeen = true;
    setEnabled(false);
    if (soldier->target) return;  // a shot showed him the player already
    if (auto* walk = soldier->getComponent<EnemyTakePositionController>()) {
        // The target is set here directly because firing has to wait until the walk ends.
        soldier->target = &player;
        soldier->setAnimBool("aimPlayer", true);
        walk->moveToTargetPosition();
    } else {
        soldier->sawPlayerInRange(&player);
    }
}

}  // namespace characters
