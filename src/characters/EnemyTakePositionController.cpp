/*
 * Two delayed walks share one start delay and one pair of animator bools. One walk also moves the
 * soldier frame by frame and then hands him over to firing; the other records where he stood and
 * leaves the walk bool on.
 */
#include "characters/EnemyTakePositionController.h"

#include "characters/EnemyController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"

namespace characters {

void EnemyTakePositionController::setWalk(bool on) {
    anim::Animator* animator = getComponent<anim::Animator>();
    if (!animator) return;
    // Both bools are written each time, so switching one side on clears the other, and passing
    // false clears both.
    animator->setBool("walkRightWhileAiming", on && moveRight);
    animator->setBool("walkLeftWhileAiming", on && !moveRight);
}

// Both walks run as the soldier's own sequences, so its death stops them.
void EnemyTakePositionController::startMovingEnemy() {
    core::Behaviour* owner = getComponent<EnemyController>();
    (owner ? owner : this)->startSequence(movingEnemy());
}

void EnemyTakePositionController::moveToTargetPosition() {
    core::Behaviour* owner = getComponent<EnemyController>();
    (owner ? owner : this)->startSequence(toTargetPosition());
}

core::Sequence EnemyTakePositionController::movingEnemy() {
    co_await core::seconds(startWaitTime);
    // Read after the wait, so it holds where he stands when the walk begins.
    initialPos = transform().position();
    setWalk(true);
}

core::Sequence EnemyTakePositionController::toTargetPosition() {
    co_await core::seconds(startWaitTime);
    setWalk(true);
    // Already within range, he skips the movement and goes straight to firing. The division below
    // is safe from zero because the loop ends before the distance gets there.
    while (glm::distance(transform().position(), positionToTake) >= kArrived) {
        const core::Vec3 at = transform().position();
        const float distance = glm::distance(at, positionToTake);
        const float step = movementSpeed * core::Time::deltaTime();
        transform().setPosition(distance <= step ? positionToTake : at + (positionToTake - at) / distance * step);
        co_await core::nextFrame();
    }
    setWalk(false);
    if (EnemyController* soldier = getComponent<EnemyController>()) soldier->startFiringAfterLocking();
}

}  // namespace characters
