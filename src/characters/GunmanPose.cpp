/*
 * Each late update turns the animator's current state into goal angles, eases the current angles
 * toward them and hands the result to the rig. When the animator is missing or disabled, the rig
 * follows its parts instead.
 */
#include "characters/GunmanPose.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"

namespace characters {

namespace {

constexpr float kEase = 10.f;  // per second: keeps up with the animator's short cross-fades

float toward(float value, float target, float t) {
    return value + (target - value) * t;
}

}  // namespace

void GunmanPose::start() {
    animator_ = getComponent<anim::Animator>();
    // Index 1 starts the upper body, so the muzzle and center move with it as well; index 3 is the
    // rifle.
    rig_.collect(transform(), {"Legs", "Torso", "Head", "Rifle", "Muzzle", "Center"}, 1, 3, kHipHeight);
    rig_.bindModel(transform());
}

void GunmanPose::lateUpdate() {
    anim::Animator* animator = animator_.get();
    if (rig_.empty()) return;
    if (!animator || !animator->enabled()) {
        rig_.followParts();  // fallen as a ragdoll, or left lying by its death
        return;
    }
    const float dt = core::Time::deltaTime();
    const anim::AnimatorStateInfo state = animator->getCurrentStateInfo(0);
    // Looping states can count past 1, so progress is held at the end of the clip.
    const float played = std::clamp(state.normalizedTime, 0.f, 1.f);
    // A state not named below keeps these zeros: upright, with the rifle level.
    FigureRig::Angles goal{.rifle = 0.f};
    float strideSpeed = 0.f;
    if (state.isName("IdleUnAware")) {
        goal.rifle = 45.f;
    } else if (state.isName("WalkRight") || state.isName("WalkLeft")) {
        goal.roll = state.isName("WalkRight") ? -4.f : 4.f;
        strideSpeed = 8.f;
    } else if (state.isName("Fire")) {
        goal.rifle = -3.f;
        // The kick is 0.06 m as the shot starts, 0.03 halfway and gone at the end.
        goal.recoil = 0.06f * (1.f - played);
    } else if (state.isName("Run")) {
        goal.bow = 18.f;
        goal.rifle = 30.f;
        strideSpeed = 12.f;
    } else if (state.isName("Flashed")) {
        goal.bow = 35.f;
        goal.rifle = 60.f;
    } else if (state.isName("DieByBullet") || state.isName("DieByGrenade1") || state.isName("DieByGrenade2")) {
        goal.fall = 88.f * played;
        goal.rifle = 60.f;
        if (state.isName("DieByGrenade1")) goal.bow = -25.f;
        if (state.isName("DieByGrenade2")) goal.roll = 30.f;
    }
    // Wrapped at a full turn to stay small, and reset when he stops so the next walk starts with
    // the legs together.
    phase_ = strideSpeed > 0.f ? std::fmod(phase_ + strideSpeed * dt, 6.2831853f) : 0.f;
    goal.stride = strideSpeed > 0.f ? 20.f * std::sin(phase_) : 0.f;
    // At 0.02 s this closes a fifth of the gap; the cap stops frames longer than 0.1 s from
    // overshooting.
    const float t = std::min(kEase * dt, 1.f);
    eased_.bow = toward(eased_.bow, goal.bow, t);
    eased_.roll = toward(eased_.roll, goal.roll, t);
    eased_.rifle = toward(eased_.rifle, goal.rifle, t);
    eased_.recoil = goal.recoil;
    // A growing fall is taken at once to stay in time with the death clip; only a shrinking one is
    // eased.
    eased_.fall = goal.fall > eased_.fall ? goal.fall : toward(eased_.fall, goal.fall, t);
    eased_.stride = goal.stride;
    rig_.apply(eased_);
}

}  // namespace characters
