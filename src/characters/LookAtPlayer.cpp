/*
 * Runs in lateUpdate so that the turn is applied after the frame's update calls, and does nothing
 * without a target.
 */
#include "characters/LookAtPlayer.h"

#include <algorithm>

#include "characters/Facing.h"
#include "platform/core/Time.h"

namespace characters {

void LookAtPlayer::lateUpdate() {
    core::Transform* goal = target.get();
    if (!goal) return;
    const core::Vec3 d = goal->position() - transform().position();
    if (glm::length(d) <= 0.001f) return;
    // Speed 2 over 0.02 s covers 0.04 of the remaining turn; the cap stops a long frame from
    // overshooting.
    const float t = std::min(1.f, speed * core::Time::deltaTime());
    transform().setRotation(glm::slerp(transform().rotation(), Facing::along(d), t));
}

}  // namespace characters
