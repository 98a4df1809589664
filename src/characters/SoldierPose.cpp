#include "characters/SoldierPose.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"

namespace characters {

namespace {
constexpr float kBlendRate = 6.f;     // per second: raising the rifle takes about a sixth of a second
constexpr float kLowPitch = 25.f;     // degrees, muzzle down, held ready
constexpr float kReloadPitch = 40.f;  // degrees, tipped down to change the magazine
}  // namespace

void SoldierPose::awake() {
    animator_ = getComponent<anim::Animator>();
    if (core::Transform* rifle = transform().find("Rifle")) {
        rifle_ = rifle;
        rifleRest_ = rifle->localPosition();
    }
}

void SoldierPose::lateUpdate() {
    anim::Animator* animator = animator_.get();
    core::Transform* rifle = rifle_.get();
    if (!animator || !rifle || !animator->enabled()) return;  // a frozen animator freezes the pose
    const bool reloading = animator->getCurrentStateInfo(3).isName("Rifle_Reload_2");
    const float target = animator->getBool("IsShoot") && !reloading ? 1.f : 0.f;
    const float step = kBlendRate * core::Time::deltaTime();
    aim_ = aim_ < target ? std::min(target, aim_ + step) : std::max(target, aim_ - step);
    const float pitch = reloading ? kReloadPitch : kLowPitch * (1.f - aim_);
    const core::Vec3 position = rifleRest_ + core::Vec3(0.f, 0.18f * aim_, 0.1f * aim_);
    // Written only on change, so a still soldier costs nothing downstream.
    if (rifle->localPosition() != position) rifle->setLocalPosition(position);
    const core::Quat tilt = core::quatFromEulerDegrees({pitch, 0.f, 0.f});
    if (rifle->localRotation() != tilt) rifle->setLocalRotation(tilt);
}

}  // namespace characters
