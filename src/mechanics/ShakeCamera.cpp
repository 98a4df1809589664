/*
 * Gives its own transform a random pitch and yaw each frame, weaker as shakeDuration runs down,
 * and ends at the identity rotation. Both ShakeCameraMine forms set the start values that Shake
 * scales from, and one coroutine serves overlapping calls.
 */
#include "mechanics/ShakeCamera.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace mechanics {

namespace {
constexpr float kStillDuration = 0.01f;
}  // namespace

void ShakeCamera::onEnable() {
    if (!instance) instance = this;
    if (debugMode) ShakeCameraMine();
}

void ShakeCamera::ShakeCameraMine(float amount, float duration) {
    shakeAmount += amount;
    shakeDuration += duration;
    startAmount = shakeAmount;
    startDuration = shakeDuration;
    begin();
}

void ShakeCamera::ShakeCameraMine() {
    startAmount = shakeAmount;
    startDuration = shakeDuration;
    begin();
}

void ShakeCamera::begin() {
    if (!isRunning) startSequence(Shake());
}

core::Sequence ShakeCamera::Shake() {
    isRunning = true;
    while (shakeDuration > kStillDuration) {
        const core::Vec3 target = core::Random::insideUnitSphere() * shakeAmount;
        const core::Quat turn = core::quatFromEulerDegrees({target.x, target.y, 0.f});
        // Strength follows the share of duration left: started at 4 with duration 2, it is 2 once
        // the duration has fallen to 1.
        shakePercentage = startDuration > 0.f ? shakeDuration / startDuration : 0.f;
        shakeAmount = shakePercentage * startAmount;
        const float dt = core::Time::deltaTime();
        // Shrinks by a fraction rather than counting seconds, so it nears zero without reaching
        // it; kStillDuration ends the loop. From 1 that takes about 4.6 seconds.
        shakeDuration += (0.f - shakeDuration) * std::clamp(dt, 0.f, 1.f);
        if (smooth) {
            transform().setLocalRotation(
                glm::slerp(transform().localRotation(), turn, std::clamp(dt * smoothAmount, 0.f, 1.f)));
        } else {
            transform().setLocalRotation(turn);
        }
        co_await core::nextFrame();
    }
    transform().setLocalRotation(core::Quat{1.f, 0.f, 0.f, 0.f});
    isRunning = false;
}

}  // namespace mechanics
