/*
 * Starts particle bursts by name and cuts the gold and cash ones short. Show plays a burst and,
 * for those two, raises a flag and clears a timer, which update advances until the cut. Energy has
 * neither, so update never stops it.
 */
#include "mechanics/UIEffects.h"

#include "platform/core/Time.h"

namespace mechanics {

namespace {
void stop(const core::Ref<render::ParticleSystem>& system) {
    if (system) system->stop();
}
void play(const core::Ref<render::ParticleSystem>& system) {
    if (system) system->play();
}

// Adds the frame time to a running timer; at the cut, stops its burst and resets.
void tick(bool& running, float& timer, const core::Ref<render::ParticleSystem>& system) {
    if (!running) return;
    timer += core::Time::deltaTime();
    // The timer is compared after the frame is added, so a burst may overrun by part of a frame:
    // 0.99 + 0.02 stops it at 1.01.
    if (timer < UIEffects::kCut) return;
    stop(system);
    running = false;
    timer = 0.f;
}
}  // namespace

void UIEffects::onEnable() {
    stop(CashEffect);
    stop(GoldEffect);
    stop(EnergyEffect);
}

void UIEffects::update() {
    tick(isGoldEffect, timerGold, GoldEffect);
    tick(isCashEffect, timerCash, CashEffect);
}

void UIEffects::Show(std::string_view typeOfEffect) {
    if (typeOfEffect == "gold") {
        play(GoldEffect);
        isGoldEffect = true;
        // Asking again during a burst gives it a full second from now.
        timerGold = 0.f;
    } else if (typeOfEffect == "cash") {
        play(CashEffect);
        isCashEffect = true;
        timerCash = 0.f;
    } else if (typeOfEffect == "energy") {
        play(EnergyEffect);
    }
}

}  // namespace mechanics
