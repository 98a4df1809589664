#pragma once
// Particle bursts played over the UI: "gold", "cash" and "energy". The gold and cash bursts are
// cut after one second however long their systems would run; the energy burst runs its course.
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace mechanics {

class UIEffects : public core::Behaviour {
public:
    static constexpr float kCut = 1.f;  // seconds a gold or cash burst plays

    core::Ref<render::ParticleSystem> CashEffect, GoldEffect, EnergyEffect;
    bool isGoldEffect = false, isCashEffect = false;
    float timerCash = 0.f, timerGold = 0.f;

    void onEnable() override;
    void update() override;
    // Exactly "gold", "cash" or "energy"; any other text (other letter case too) plays nothing.
    void Show(std::string_view typeOfEffect);
};

}  // namespace mechanics
