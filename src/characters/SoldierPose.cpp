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
constexpr core::Vec3 kAimRifleRaise{0.f, 0.18f, 0.1f};
constexpr float kLowPitch = 25.f;
constexpr float kReloadPitch = 40.f;
// Where the rifle ends up on a fallen soldier: along his chest (he falls on his back), or under
// him (on his face).
constexpr core::Vec3 kRifleLying{0.1f, 1.1f, 0.2f};
constexpr float kRifleLyingPitch = 90.f;

// How far the rifle turns from his facing towards the player while aimed (degrees).
constexpr float kAimYawLimit = 35.f;
constexpr float kAimPitchLimit = 60.f;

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

}  // namespace

void SoldierPose::awake() {
    animator_ = getComponent<anim::Animator>();
    controller_ = getComponent<TerroristController>();
    for (int i = 0; i < kPartCount; ++i) {
        if (core::Transform* part = transform().find(kPartNames[i])) {
            parts_[i].transform = part;
            parts_[i].rest = part->localPosition();
        }
    }
    const core::Transform* legs = parts_[kLegs].transform.get();
    hip_ = legs ? parts_[kLegs].rest + core::Vec3(0.f, 0.5f * legs->localScale().y, 0.f)
                : core::Vec3(0.f, kStandingHip, 0.f);
    rig_.bind(transform(), drivers(Posture{}));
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
    if (to.aim > 0.f) aimAtPlayer(to);
    return to;
}

void SoldierPose::aimAtPlayer(Posture& to) const {
    const TerroristController* controller = controller_.get();
    const core::Transform* player = controller ? controller->player.get() : nullptr;
    if (!player) return;
    const core::Transform* muzzle = controller->bulletSpawnPoint.get();
    const core::Vec3 from = muzzle ? muzzle->position() : transform().position();
    const core::Vec3 d = transform().inverseTransformDirection(player->position() - from);
    const float across = std::sqrt(d.x * d.x + d.z * d.z);
    if (across < 1e-4f) return;
    // Past these he would have to turn his body, which his controller does.
    to.aimYaw = std::clamp(glm::degrees(std::atan2(d.x, d.z)), -kAimYawLimit, kAimYawLimit);
    to.aimPitch = std::clamp(-glm::degrees(std::atan2(d.y, across)), -kAimPitchLimit, kAimPitchLimit);
}

void SoldierPose::ease(const Posture& to, float seconds) {
    posture_.crouch = approach(posture_.crouch, to.crouch, kRate.crouch * seconds);
    posture_.lean = approach(posture_.lean, to.lean, kRate.lean * seconds);
    posture_.bow = approach(posture_.bow, to.bow, kRate.bow * seconds);
    posture_.aim = approach(posture_.aim, to.aim, kRate.aim * seconds);
    posture_.aimPitch = to.aim > 0.f ? to.aimPitch : posture_.aimPitch;
    posture_.aimYaw = to.aim > 0.f ? to.aimYaw : posture_.aimYaw;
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

SoldierRig::Drivers SoldierPose::drivers(const Posture& posture) const {
    const float crouch = smooth(posture.crouch);
    const float lean = smooth(posture.lean);
    const float bow = smooth(posture.bow);
    const float aim = posture.aim;
    const SoldierRig::Drivers standing = SoldierRig::standing();
    const auto rest = [&](PartIndex i, const core::Vec3& otherwise) {
        return parts_[i].transform ? parts_[i].rest : otherwise;
    };

    SoldierRig::Drivers d;
    d.crouch = crouch;
    d.hip = hip_ + core::Vec3(kStepOut * lean, -kKneel.drop * crouch, -kKneel.back * crouch);
    // Pitch forward, roll out to the leaning side (negative roll tips the top to the right).
    const float sway = kBowPitch * bow - kFlinchPitch * posture.flinch;
    d.upper = core::quatFromEulerDegrees({kKneel.lean * crouch + sway, 0.f, -kLeanRoll * lean});
    const core::Vec3 tuck(0.f, kKneel.headTuck * crouch, 0.f);
    d.head = d.hip + d.upper * (rest(kHead, standing.head) - hip_ - tuck);
    d.headRotation = d.upper;
    // Held at the chest: the grip rides the spine, the rifle stays level with the eye rather than
    // tipping with a kneeling lean.
    const core::Vec3 held = rest(kRifle, standing.rifle) - hip_ + kAimRifleRaise * aim;
    d.rifle = d.hip + d.upper * core::Vec3(0.f, held.y, 0.f) + core::Vec3(held.x, 0.f, held.z);
    const float pitch = posture.reloading ? kReloadPitch : glm::mix(kLowPitch, posture.aimPitch, aim);
    const float yaw = posture.reloading ? 0.f : posture.aimYaw * aim;
    d.rifleRotation = core::quatFromEulerDegrees({pitch + sway, yaw, -kLeanRoll * lean});
    d.armed = static_cast<bool>(parts_[kRifle].transform);
    return d;
}

void SoldierPose::apply() {
    const SoldierRig::Drivers d = drivers(posture_);
    const float lean = smooth(posture_.lean);
    if (core::Transform* legs = parts_[kLegs].transform.get()) {
        // Feet stay where they are while the hips step out.
        const float legLength = std::max(legs->localScale().y, 1e-3f);
        const float roll = glm::degrees(std::asin(std::clamp(kStepOut * lean / legLength, -1.f, 1.f)));
        const core::Quat rotation = core::quatFromEulerDegrees({-kKneel.fold * smooth(posture_.crouch), 0.f, -roll});
        SoldierRig::place(legs, d.hip + rotation * (parts_[kLegs].rest - hip_), rotation);
    }
    SoldierRig::place(parts_[kBody].transform.get(), d.hip + d.upper * (parts_[kBody].rest - hip_), d.upper);
    SoldierRig::place(parts_[kHead].transform.get(), d.head, d.headRotation);
    SoldierRig::place(parts_[kRifle].transform.get(), d.rifle, d.rifleRotation);
    rig_.pose(d);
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
    if (!rig_.pieces().empty()) {
        // The model lies down in its standing pose, turned over by the fall.
        for (const SoldierRig::Piece& piece : rig_.pieces()) {
            const core::Transform* t = piece.transform.get();
            const auto* shown = t ? t->gameObject().getComponent<render::MeshRenderer>() : nullptr;
            if (shown && t->gameObject().activeInHierarchy())
                fallen->addPart(*shown, piece.rest.position, piece.rest.rotation);
        }
        fallen->fallAwayFrom(player ? player->position() : self.position() + self.forward());
        return;
    }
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
