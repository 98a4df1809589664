#pragma once
// A scale tween as a component: when enabled, scales its object from `from` to `to` along the
// easing curve, back and forth `loops` legs (-1 forever). The splash logo's scaler.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

namespace startup {

class ScaleTween : public core::Behaviour {
public:
    core::Vec3 from{0.8f};
    core::Vec3 to{1.f};
    float duration = 1.5f;
    tween::Ease ease = tween::Ease::OutBack;
    int loops = 1;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace startup
