/*
 * Moves the soldier back and forth between two ends while `canMove` is set, and mirrors that flag
 * and the direction in two animator bools. `isMoveRight` and `targetPos` flip together at each
 * end.
 */
#include "characters/EnemyMovementController.h"

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"

namespace characters {

void EnemyMovementController::start() {
    animator_ = getComponent<anim::Animator>();
    initialPos = transform().position();
    targetPos = maxMoveTo;
    started_ = true;
}

core::Sequence EnemyMovementController::sideStep() {
    co_await core::seconds(startWait);
    startMoving();
}

void EnemyMovementController::setWalkBools() {
    // startMoving() and stopMoving() may be called before start() has stored the animator, so it
    // is looked up then.
    anim::Animator* animator = animator_ ? animator_.get() : getComponent<anim::Animator>();
    if (!animator) return;
    animator->setBool("walkRightWhileAiming", canMove && isMoveRight);
    animator->setBool("walkLeftWhileAiming", canMove && !isMoveRight);
}

void EnemyMovementController::startMoving() {
    canMove = true;
    setWalkBools();
}

void EnemyMovementController::stopMoving() {
    canMove = false;
    setWalkBools();
}

void EnemyMovementController::update() {
    // Before start() the target is still the origin, and moving would carry the soldier there.
    if (!canMove || !started_) return;
    const core::Vec3 at = transform().position();
    const core::Vec3 to = targetPos - at;
    const float distance = glm::length(to);
    const float step = movementSpeed * core::Time::deltaTime();
    // Landing exactly on a target within one step prevents overshooting and also avoids dividing
    // by a zero distance.
    transform().setPosition(distance <= step ? targetPos : at + to / distance * step);
    if (glm::distance(transform().position(), targetPos) >= kTurnDistance) return;
    isMoveRight = !isMoveRight;
    // Exact comparison works because `targetPos` is a plain copy of one of the two ends.
    targetPos = targetPos == maxMoveTo ? initialPos : maxMoveTo;
    setWalkBools();
}

}  // namespace characters
