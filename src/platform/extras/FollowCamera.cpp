/*
 * Closes a share of the remaining gap to the target each frame, so the rig slows as it gets near.
 */
#include "platform/extras/FollowCamera.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace extras {

void FollowCamera::lateUpdate() {
    if (!target) return;
    core::Transform& self = transform();
    const core::Transform& goal = target->transform();
    float dt = core::Time::deltaTime();
    // Speed 15 at 0.02 s gives 0.3; the clamp keeps a long frame from overshooting.
    float moveFraction = std::clamp(moveSpeed * dt, 0.f, 1.f);
    float turnFraction = std::clamp(turnSpeed * dt * 0.1f, 0.f, 1.f);
    self.setPositionAndRotation(glm::mix(self.position(), goal.position(), moveFraction),
                                glm::slerp(self.rotation(), goal.rotation(), turnFraction));
}

}  // namespace extras
