#include "app/SkyDiverPose.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/anim/Animator.h"

namespace app {

namespace {

using core::kTau;

float wave(float normalizedTime) {
    return std::sin(normalizedTime * kTau);
}

}  // namespace

SkyDiverPose SkyDiverPose::of(std::string_view state, float normalizedTime, float steer) {
    const float w = wave(normalizedTime);
    SkyDiverPose p;
    if (state == "Walk") {
        p.leftArmSwing = -25.f * w;
        p.rightArmSwing = 25.f * w;
        p.leftLegSwing = 30.f * w;
        p.rightLegSwing = -30.f * w;
    } else if (state == "Climb") {
        // Hand over hand up the ladder, the knees lifting in turn.
        p.leftArmSwing = 150.f + 25.f * w;
        p.rightArmSwing = 150.f - 25.f * w;
        p.leftLegSwing = 35.f + 25.f * w;
        p.rightLegSwing = 35.f - 25.f * w;
    } else if (state == "Hang") {
        // One hand on the helicopter, swaying a little in the rotor wash.
        p.leftArmSwing = 170.f;
        p.rightArmSwing = 20.f;
        p.armSpread = 10.f + 4.f * w;
        p.legSpread = 3.f;
    } else if (state == "FreeFall") {
        // Belly to the ground, arms and legs spread in the arch, fluttering in the wind.
        p.bodyLean = 80.f;
        p.leftArmSwing = p.rightArmSwing = 100.f;
        p.armSpread = 70.f + 5.f * w;
        p.leftLegSwing = p.rightLegSwing = -15.f;
        p.legSpread = 22.f + 3.f * w;
    } else if (state == "Canopy") {
        // Both hands up on the toggles; steering pulls one down.
        const float s = std::clamp(steer, -1.f, 1.f);
        p.leftArmSwing = 165.f - 50.f * std::max(-s, 0.f);
        p.rightArmSwing = 165.f - 50.f * std::max(s, 0.f);
        p.armSpread = 20.f;
        p.leftLegSwing = p.rightLegSwing = 10.f + 3.f * w;
        p.legSpread = 4.f;
    } else if (state == "Landing") {
        // Knees bent to take the ground, arms out front for balance.
        p.sink = 0.3f;
        p.bodyLean = 20.f;
        p.leftArmSwing = p.rightArmSwing = 45.f;
        p.leftLegSwing = p.rightLegSwing = 35.f;
        p.legSpread = 8.f;
    } else if (state == "Cover") {
        p.sink = 0.45f;
        p.bodyLean = 25.f;
        p.leftArmSwing = p.rightArmSwing = 60.f;
        p.leftLegSwing = p.rightLegSwing = 75.f;
        p.legSpread = 10.f;
    }
    return p;
}

SkyDiverPose SkyDiverPose::blend(const SkyDiverPose& a, const SkyDiverPose& b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return {mix(a.leftArmSwing, b.leftArmSwing),   mix(a.rightArmSwing, b.rightArmSwing),
            mix(a.armSpread, b.armSpread),         mix(a.leftLegSwing, b.leftLegSwing),
            mix(a.rightLegSwing, b.rightLegSwing), mix(a.legSpread, b.legSpread),
            mix(a.bodyLean, b.bodyLean),           mix(a.sink, b.sink)};
}

SkyDiverPose SkyDiverPose::of(const anim::Animator& animator) {
    if (animator.layerCount() == 0) return {};
    const float steer = animator.hasParameter("X") ? animator.getFloat("X") : 0.f;
    const anim::AnimatorStateInfo now = animator.getCurrentStateInfo(0);
    const SkyDiverPose current = of(now.name, now.normalizedTime, steer);
    if (!animator.isInTransition(0)) return current;
    const anim::AnimatorStateInfo next = animator.getNextStateInfo(0);
    return blend(current, of(next.name, next.normalizedTime, steer),
                 animator.getAnimatorTransitionInfo(0).normalizedTime);
}

}  // namespace app
