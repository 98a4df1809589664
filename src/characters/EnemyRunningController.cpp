/*
 * Picks the next point in the list, then starts a coroutine that waits if needed, turns the
 * soldier and moves him a step per frame until he is close enough; the shared index passes the
 * choice between the two.
 */
#include "characters/EnemyRunningController.h"

#include "characters/EnemyController.h"
#include "characters/Facing.h"
#include "platform/core/Time.h"

namespace characters {

void EnemyRunningController::moveToNextPoint() {
    if (moveToPoints.empty()) return;
    currentPointIndex += 1;
    if (currentPointIndex >= static_cast<int>(moveToPoints.size())) currentPointIndex = 0;
    // Run as the soldier's own sequence, so its death stops the run.
    core::Behaviour* owner = getComponent<EnemyController>();
    (owner ? owner : this)->startSequence(run());
}

core::Sequence EnemyRunningController::run() {
    if (currentPointIndex == 0) co_await core::seconds(firstRunDelay);
    // Copied once the wait is over, so a later change of index cannot bend a run already under
    // way.
    const core::Vec3 point = moveToPoints[static_cast<std::size_t>(currentPointIndex)];
    core::Vec3 look = point - transform().position();
    // The turn ignores height so he stays upright, while the movement below still follows the full
    // 3D line.
    look.y = 0.f;
    if (glm::length(look) > 1e-4f) transform().setRotation(Facing::along(look));
    EnemyController* soldier = getComponent<EnemyController>();
    if (soldier) soldier->setAnimBool("Run", true);
    while (glm::distance(transform().position(), point) >= kArrived) {
        const core::Vec3 at = transform().position();
        const float distance = glm::distance(at, point);
        const float step = kRunSpeed * core::Time::deltaTime();
        // A step that would overshoot lands exactly on the point: at 0.05 s a step is 0.15, so
        // from 0.12 away he is put on it.
        transform().setPosition(distance <= step ? point : at + (point - at) / distance * step);
        co_await core::nextFrame();
    }
    if (soldier) soldier->stopRunningAndAim();
}

}  // namespace characters
