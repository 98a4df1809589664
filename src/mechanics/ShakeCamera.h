#pragma once
// Shakes the object it sits on (the player's camera) for a while, for blasts nearby.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mechanics {

class ShakeCamera : public core::Behaviour {
public:
    static inline core::Ref<ShakeCamera> instance;

    void awake() override;
    void ShakeCameraMine(float amount, float time);
    bool isShaking() const { return shakeLeft_ > 0.f; }
    void lateUpdate() override;

private:
    float amount_ = 0.f;
    float shakeLeft_ = 0.f;
    core::Vec3 rest_{0.f};
};

}  // namespace mechanics
