/*
 * Each frame blends two neighbouring rows of a pose table by the animator's "State_ID", adds a leg
 * swing and any flinch on top, and hands the resulting angles to the rig. start() has to gather
 * the parts first, since an empty rig makes lateUpdate() return at once. While the animator is off
 * or gone, no pose is applied.
 */
#include "characters/ShipEnemyPose.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"

namespace characters {

namespace {

// The pose numbers 0..4: 0 and 1 idle (rifle low), 2 on the move, 3 firing upright, 4 crouched.
constexpr std::array<FigureRig::Angles, 5> kPoses{{
    {.rifle = 45.f},
    {.bow = 4.f, .rifle = 35.f},
    {.bow = 10.f, .rifle = 25.f},
    {.rifle = 0.f},
    {.bow = 12.f, .rifle = 0.f, .drop = 0.4f},
}};

float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

void ShipEnemyPose::start() {
    animator_ = getComponent<anim::Animator>();
    rig_.collect(transform(), {"Legs", "Torso", "Head", "Rifle", "Muzzle"}, 1, 3, kHipHeight);
    rig_.bindModel(transform());
}

void ShipEnemyPose::lateUpdate() {
    anim::Animator* animator = animator_.get();
    if (rig_.empty()) return;
    if (!animator || !animator->enabled()) {
        rig_.followParts();  // fallen as a ragdoll, or left lying by its death
        return;
    }
    const float id = std::clamp(animator->getFloat("State_ID"), 0.f, 4.f);
    // Stopping at 3 keeps low + 1 inside the table: 4 gives low 3 and t 1, the full crouch. At
    // 2.5, low is 2 and t 0.5, so bow is 5 and rifle 12.5.
    const int low = std::min(static_cast<int>(id), 3);
    const float t = id - static_cast<float>(low);
    const FigureRig::Angles& a = kPoses[static_cast<std::size_t>(low)];
    const FigureRig::Angles& b = kPoses[static_cast<std::size_t>(low + 1)];
    FigureRig::Angles pose{
        .bow = mix(a.bow, b.bow, t), .rifle = mix(a.rifle, b.rifle, t), .drop = mix(a.drop, b.drop, t)};
    // Striding as much as the pose is the moving one.
    const float moving = std::max(0.f, 1.f - std::abs(id - 2.f));
    // Ten radians a second make a full stride about every 0.63 s; wrapping at a full turn keeps
    // the phase small without a jump in the sine.
    phase_ = std::fmod(phase_ + 10.f * core::Time::deltaTime(), 6.2831853f);
    pose.stride = 22.f * moving * std::sin(phase_);

    const anim::AnimatorStateInfo state = animator->getCurrentStateInfo(0);
    // Strongest as the hit state begins, gone when it has played once.
    const float flinch = 1.f - std::clamp(state.normalizedTime, 0.f, 1.f);
    if (state.isName("Hit_1")) pose.bow -= 18.f * flinch;
    if (state.isName("Hit_2")) pose.roll += 16.f * flinch;
    if (state.isName("Hit_3")) pose.roll -= 16.f * flinch;
    rig_.apply(pose);
}

}  // namespace characters
