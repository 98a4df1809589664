#include "characters/SoldierPose.h"

#include <algorithm>
#include <cmath>

#include "characters/FallenSoldier.h"
#include "characters/TerroristController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace characters {

namespace {

constexpr int kBaseLayer = 0;
constexpr const char* kPartNames[] = {"Legs", "Body", "Head", "Rifle"};

// Rates per second of the eased posture: the animator's cross-fades take a fifth to a quarter
// of a second, the pose keeps up with them.
struct Rates {
    float crouch, lean, bow, aim;
};
constexpr Rates kRate{.crouch = 4.f, .lean = 4.f, .bow = 3.f, .aim = 6.f};

// Kneeling: the hips drop, the thighs reach down to the knees a little ahead of them (degrees the
// legs tip), the upper body leans over the knees (degrees) with the head drawn into the shoulders.
// Head ends near 1.12 m, body centre near 0.75 m; the legs sink partly below the ground, which
// hides that part.
struct Kneel {
    float drop, back, fold, lean, headTuck;
};
constexpr Kneel kKneel{.drop = 0.44f, .back = 0.05f, .fold = 20.f, .lean = 20.f, .headTuck = 0.06f};

// Leaning out of cover: the hips step out, feet planted, and the upper body tips further out.
constexpr float kStepOut = 0.22f;
constexpr float kLeanRoll = 15.f;
// A hit tips the upper body back; it is over by the Hit state's exit time.
constexpr float kFlinchPitch = 10.f;
constexpr float kFlinchEnd = 0.8f;
// A flash-bang bows head and shoulders.
constexpr float kBowPitch = 20.f;
// The rifle: raised and pushed forward to the shoulder to shoot, muzzle down otherwise.
constexpr core::Vec3 kRifleRaise{0.f, 0.18f, 0.1f};
constexpr float kLowPitch = 25.f;
constexpr float kReloadPitch = 40.f;
// Where the rifle ends up on a fallen soldier: along his chest (he falls on his back), or under
// him (on his face).
constexpr core::Vec3 kRifleLying{0.1f, 1.1f, 0.2f};
constexpr float kRifleLyingPitch = 90.f;

constexpr float kStandingHip = 0.9f;  // without a Legs part

float approach(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

float smooth(float x) {
    const float a = std::abs(x);
    return std::copysign(a * a * (3.f - 2.f * a), x);
}

float flinchAt(float normalizedTime) {
    if (normalizedTime >= kFlinchEnd) return 0.f;
    return std::sin(glm::pi<float>() * std::max(normalizedTime, 0.f) / kFlinchEnd);
}

void place(core::Transform* t, const core::Vec3& position, const core::Quat& rotation) {
    if (!t) return;
    if (t->localPosition() != position) t->setLocalPosition(position);
    if (t->localRotation() != rotation) t->setLocalRotation(rotation);
}

}  // namespace

void SoldierPose::awake() {
    animator_ = getComponent<anim::Animator>();
    for (int i = 0; i < kPartCount; ++i) {
        if (core::Transform* part = transform().find(kPartNames[i])) {
            parts_[i].transform = part;
            parts_[i].rest = part->localPosition();
        }
    }
    const core::Transform* legs = parts_[kLegs].transform.get();
    hip_ = legs ? parts_[kLegs].rest + core::Vec3(0.f, 0.5f * legs->localScale().y, 0.f)
                : core::Vec3(0.f, kStandingHip, 0.f);
}

SoldierPose::Posture SoldierPose::target(const anim::Animator& animator) const {
    Posture to;
    // During a cross-fade the body heads for the state faded to.
    const anim::AnimatorStateInfo current = animator.getCurrentStateInfo(kBaseLayer);
    const anim::AnimatorStateInfo next = animator.getNextStateInfo(kBaseLayer);
    const anim::AnimatorStateInfo& heading = next.state >= 0 ? next : current;
    // "isCrouch" too: a soldier hit or leaning out while crouched stays down.
    const bool kneeling = animator.getBool("isCrouch") || heading.isName("Crouch") || heading.isName("CrouchShoot");
    to.crouch = kneeling ? 1.f : 0.f;
    to.lean = heading.isName("CoverRight") ? 1.f : heading.isName("CoverLeft") ? -1.f : 0.f;
    if (next.isName("Hit")) {
        to.flinch = flinchAt(next.normalizedTime);
    } else if (current.isName("Hit")) {
        to.flinch = flinchAt(current.normalizedTime);
    }
    to.bow = animator.getBool("isFlash") ? 1.f : 0.f;
    to.reloading =
        animator.getCurrentStateInfo(TerroristController::kReloadLayer).isName(TerroristController::kReloadState);
    to.aim = animator.getBool("IsShoot") && !to.reloading ? 1.f : 0.f;
    return to;
}

void SoldierPose::ease(const Posture& to, float seconds) {
    posture_.crouch = approach(posture_.crouch, to.crouch, kRate.crouch * seconds);
    posture_.lean = approach(posture_.lean, to.lean, kRate.lean * seconds);
    posture_.bow = approach(posture_.bow, to.bow, kRate.bow * seconds);
    posture_.aim = approach(posture_.aim, to.aim, kRate.aim * seconds);
    posture_.flinch = to.flinch;  // already a curve over the Hit state
    posture_.reloading = to.reloading;
}

void SoldierPose::lateUpdate() {
    const anim::Animator* animator = animator_.get();
    if (!animator || !animator->enabled()) return;  // a frozen animator freezes the pose
    ease(target(*animator), core::Time::deltaTime());
    if (posed_ && posture_ == applied_) return;
    apply();
    applied_ = posture_;
    posed_ = true;
}

void SoldierPose::apply() {
    const float crouch = smooth(posture_.crouch);
    const float lean = smooth(posture_.lean);
    const float bow = smooth(posture_.bow);
    const float flinch = posture_.flinch;
    const float aim = posture_.aim;

    const core::Vec3 hip = hip_ + core::Vec3(kStepOut * lean, -kKneel.drop * crouch, -kKneel.back * crouch);
    // Pitch forward, roll out to the leaning side (negative roll tips the top to the right).
    const float sway = kBowPitch * bow - kFlinchPitch * flinch;
    const core::Quat upper = core::quatFromEulerDegrees({kKneel.lean * crouch + sway, 0.f, -kLeanRoll * lean});

    if (core::Transform* legs = parts_[kLegs].transform.get()) {
        // Feet stay where they are while the hips step out.
        const float legLength = std::max(legs->localScale().y, 1e-3f);
        const float roll = glm::degrees(std::asin(std::clamp(kStepOut * lean / legLength, -1.f, 1.f)));
        const core::Quat rotation = core::quatFromEulerDegrees({-kKneel.fold * crouch, 0.f, -roll});
        place(legs, hip + rotation * (parts_[kLegs].rest - hip_), rotation);
    }
    place(parts_[kBody].transform.get(), hip + upper * (parts_[kBody].rest - hip_), upper);
    const core::Vec3 tuck(0.f, kKneel.headTuck * crouch, 0.f);
    place(parts_[kHead].transform.get(), hip + upper * (parts_[kHead].rest - hip_ - tuck), upper);

    if (core::Transform* rifle = parts_[kRifle].transform.get()) {
        // Held at the chest: the grip rides the spine, the rifle stays level with the eye rather
        // than tipping with a kneeling lean.
        const core::Vec3 held = parts_[kRifle].rest - hip_ + kRifleRaise * aim;
        const float pitch = posture_.reloading ? kReloadPitch : kLowPitch * (1.f - aim);
        place(rifle, hip + upper * core::Vec3(0.f, held.y, 0.f) + core::Vec3(held.x, 0.f, held.z),
              core::quatFromEulerDegrees({pitch + sway, 0.f, -kLeanRoll * lean}));
    }
}

void SoldierPose::leaveFallenBody(const core::Transform* player) {
    const core::Prefab& prefab = core::PrefabRegistry::get(kFallenPrefab);
    if (!prefab) return;
    const core::Transform& self = transform();
    core::GameObject* body =
        core::Engine::current().instantiate(prefab, self.position(), self.rotation(), self.parent());
    FallenSoldier* fallen = body ? body->getComponent<FallenSoldier>() : nullptr;
    if (!fallen) return;
    body->transform().setLocalScale(self.localScale());
    for (int i = 0; i < kPartCount; ++i) {
        const core::Transform* part = parts_[i].transform.get();
        if (!part || !part->gameObject().activeInHierarchy()) continue;
        const auto* shown = part->gameObject().getComponent<render::MeshRenderer>();
        if (!shown) continue;
        // Lying down is the standing pose turned over; the rifle drops onto him.
        if (i == kRifle) {
            fallen->addPart(*shown, kRifleLying, core::quatFromEulerDegrees({kRifleLyingPitch, 0.f, 0.f}));
        } else {
            fallen->addPart(*shown, parts_[i].rest, core::Quat{1.f, 0.f, 0.f, 0.f});
        }
    }
    fallen->fallAwayFrom(player ? player->position() : self.position() + self.forward());
}

}  // namespace characters
