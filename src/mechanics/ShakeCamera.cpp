#include "mechanics/ShakeCamera.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace mechanics {

void ShakeCamera::awake() {
    if (!instance) instance = this;
}

void ShakeCamera::ShakeCameraMine(float amount, float time) {
    if (shakeLeft_ <= 0.f) rest_ = transform().localPosition();
    amount_ = amount;
    shakeLeft_ = time;
}

void ShakeCamera::lateUpdate() {
    if (shakeLeft_ <= 0.f) return;
    shakeLeft_ -= core::Time::deltaTime();
    if (shakeLeft_ <= 0.f) {
        transform().setLocalPosition(rest_);
        return;
    }
    const core::Vec3 offset{core::Random::range(-1.f, 1.f), core::Random::range(-1.f, 1.f), 0.f};
    transform().setLocalPosition(rest_ + offset * amount_ * 0.1f);
}

}  // namespace mechanics
