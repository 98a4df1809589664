/*
 * Runs a destructible vehicle that sets off along its path after a delay and, once its health is
 * used up, gives way to a wreck.
 */
#include "characters/VahicleController.h"

#include "platform/core/Engine.h"
#include "platform/extras/WaypointMover.h"

namespace characters {

void VahicleController::start() {
    VahicleMove = getComponent<extras::WaypointMover>();
    totalhealth = Health;
    invoke("startPath", VahicleStartTime, [this] {
        if (VahicleMove && !wrecked_) VahicleMove->startMoving();
    });
}

void VahicleController::ApplyDamage(float damage) {
    if (wrecked_) return;  // shots into the burning hulk before it is gone
    Health -= damage;
    if (Health > 0.f) return;
    // Set before onWrecked runs, so damage dealt from inside that callback returns at the top and
    // cannot wreck the vehicle twice.
    wrecked_ = true;
    if (extras::WaypointMover* mover = VahicleMove.get()) {
        mover->stop();
        mover->setEnabled(false);
    }
    core::Engine& engine = core::Engine::current();
    if (VahicleRagdollType) engine.instantiate(VahicleRagdollType, transform().position(), transform().rotation());
    if (onWrecked) onWrecked();
    engine.destroy(&gameObject());
}

}  // namespace characters
