#pragma once
// A rotational shake with a decaying strength, for blasts nearby. It sits on a child of the
// player's eye that the camera draws through, so the look keeps turning the eye while the shake
// turns only the child: neither overwrites the other, and the aim stays where the look put it.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mechanics {

class ShakeCamera : public core::Behaviour {
public:
    static inline core::Ref<ShakeCamera> instance;

    bool debugMode = false;     // shake once whenever enabled
    float shakeAmount = 0.f;    // degrees of rotation
    float shakeDuration = 0.f;  // the shake runs while this is above 0.01
    float shakePercentage = 0.f;
    float startAmount = 0.f;
    float startDuration = 0.f;
    bool isRunning = false;
    bool smooth = false;  // ease toward each random target instead of jumping
    float smoothAmount = 5.f;

    void onEnable() override;
    // Adds to the strength and duration; a running shake only grows, it does not restart.
    void ShakeCameraMine(float amount, float duration);
    // Starts again from the current strength and duration.
    void ShakeCameraMine();
    bool isShaking() const { return isRunning; }

private:
    void begin();
    core::Sequence Shake();
};

}  // namespace mechanics
