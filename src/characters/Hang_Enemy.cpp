/*
 * Starting the enemy launches one sequence that runs every frame without end, and rising_ keeps a
 * second call to HangEnemy from starting another beside it. Growth and movement are judged afresh
 * each frame, so a yPosition that moves later is followed.
 */
#include "characters/Hang_Enemy.h"

#include "platform/core/Time.h"

namespace characters {

void Hang_Enemy::start() {
    HangEnemy();
}

void Hang_Enemy::HangEnemy() {
    if (rising_) return;  // one rise for the enemy's life
    rising_ = true;
    startSequence(rise());
}

core::Sequence Hang_Enemy::rise() {
    while (true) {
        core::Transform& t = transform();
        const bool growing = t.localScale().x < maxBaloonSize;
        const bool moving = yPosition && t.position() != yPosition->position();
        if (growing || moving) {
            const float dt = core::Time::deltaTime();
            if (growing) t.setLocalScale(t.localScale() + core::Vec3(BaloonGrowFactor * dt));
            if (moving) {
                // With hangTime 2 and a frame of 0.02 s the step is 0.04. A shorter remaining
                // distance lands exactly on the point, which makes the inequality test above false
                // and stops any jitter around it.
                const core::Vec3 to = yPosition->position() - t.position();
                const float step = hangTime * dt;
                t.setPosition(glm::length(to) <= step ? yPosition->position()
                                                      : t.position() + glm::normalize(to) * step);
            }
        }
        co_await core::nextFrame();
    }
}

}  // namespace characters
