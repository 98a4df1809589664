/*
 * Keeps the rest pose of each part and rebuilds the posed transform from it on every change, so
 * errors never build up from frame to frame. One set of angles drives both the parts and the bound
 * model, which gets its pose through drivers and its topple through its root. Parts must be
 * collected before the first pose. Once something else moves the parts, the flow reverses: model
 * pieces are tied to the parts and copy their motion.
 */
#include "characters/FigureRig.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics/RigidBody.h"

namespace characters {

namespace {

// The rifle at the shoulder (aimed level) sits this much higher and further forward than held low.
constexpr core::Vec3 kRifleRaise{0.f, 0.18f, 0.1f};
constexpr float kLowRifle = 45.f;    // degrees down at which the rifle is held fully low
constexpr float kKneelDrop = 0.44f;  // metres the hips drop kneeling

}  // namespace

void FigureRig::collect(core::Transform& root, std::initializer_list<const char*> names, int upperFrom, int rifle,
                        float hipHeight) {
    // Riders refer to the old parts, so they go too and are captured afresh when next needed.
    parts_.clear();
    riders_.clear();
    hip_ = hipHeight;
    upperFrom_ = upperFrom;
    int index = 0;
    for (const char* name : names) {
        if (core::Transform* t = root.find(name))
            parts_.push_back({t, t->localPosition(), t->localRotation(), index >= upperFrom, index == rifle, index});
        // Counts missing names as well, so an index still means the place in the caller's list,
        // which the upper-body and rifle tests rely on.
        ++index;
    }
    // Forces the next apply() to write, even if its angles equal the last ones.
    posed_ = false;
}

void FigureRig::bindModel(core::Transform& root, bool armed) {
    armed_ = armed;
    modelRoot_ = root.find("Model");
    SoldierRig::Drivers rest = SoldierRig::standing();
    rest.armed = armed;
    model_.bind(root, rest);
    posed_ = false;
}

SoldierRig::Drivers FigureRig::modelDrivers(const Angles& angles, bool armed) {
    const SoldierRig::Drivers standing = SoldierRig::standing();
    const core::Quat upper = glm::angleAxis(glm::radians(angles.bow), core::kRight) *
                             glm::angleAxis(glm::radians(angles.roll), core::kForward);
    SoldierRig::Drivers d = standing;
    d.armed = armed;
    d.hip = standing.hip - core::Vec3(0.f, angles.drop, 0.f);
    // Turns metres into a 0 to 1 share: a drop of 0.22 gives 0.5, and anything past 0.44 stays at
    // 1.
    d.crouch = std::clamp(angles.drop / kKneelDrop, 0.f, 1.f);
    d.stride = angles.stride;
    d.upper = upper;
    // The standing offset from hip to head is turned with the upper body and set on the lowered
    // hip, so bowing swings the head round the hips.
    d.head = d.hip + upper * (standing.head - standing.hip);
    d.headRotation = upper;
    // At 45 degrees down aim is 0 and at level it is 1; 30 degrees gives a third of the raise.
    // Pointing up is clamped to 1.
    const float aim = std::clamp(1.f - angles.rifle / kLowRifle, 0.f, 1.f);
    const core::Vec3 held = standing.rifle - standing.hip + kRifleRaise * aim + core::Vec3(0.f, 0.f, -angles.recoil);
    d.rifle = d.hip + upper * held;
    d.rifleRotation = upper * glm::angleAxis(glm::radians(angles.rifle), core::kRight);
    return d;
}

void FigureRig::apply(const Angles& angles) {
    if (posed_ && angles == applied_) return;
    applied_ = angles;
    posed_ = true;
    const core::Vec3 hip{0.f, hip_ - angles.drop, 0.f};
    const core::Quat upper = glm::angleAxis(glm::radians(angles.bow), core::kRight) *
                             glm::angleAxis(glm::radians(angles.roll), core::kForward);
    // A positive turn about the right axis tips the figure forwards, hence the minus for a
    // backward fall.
    const core::Quat fall = glm::angleAxis(glm::radians(-angles.fall), core::kRight);
    for (Part& part : parts_) {
        core::Transform* t = part.transform.get();
        if (!t) continue;
        core::Vec3 position = part.position;
        core::Quat rotation = part.rotation;
        if (part.upper) {
            // Measured from the standing hip, then set on the lowered one. With hips at 0.9, a
            // part resting at 1.6 and a drop of 0.2, an upright pose puts it at 0.7 + 0.7 = 1.4.
            const core::Vec3 fromHip = position - core::Vec3{0.f, hip_, 0.f};
            position = hip + upper * fromHip;
            rotation = upper * rotation;
            if (part.rifle) {
                // Multiplied on the right, so the pitch is about the rifle's own axis after the
                // body's lean. The recoil below runs along the upper body's axis instead and
                // ignores this pitch.
                rotation = rotation * glm::angleAxis(glm::radians(angles.rifle), core::kRight);
                position += upper * core::Vec3{0.f, 0.f, -angles.recoil};
            }
        } else {
            // Lower parts sink half as far as the hips: a drop of 0.4 moves them down 0.2.
            position.y -= angles.drop * 0.5f;
            rotation = glm::angleAxis(glm::radians(angles.stride), core::kRight) * rotation;
        }
        // Toppling turns the whole figure about its feet.
        position = fall * position;
        rotation = fall * rotation;
        t->setLocalPosition(position);
        t->setLocalRotation(rotation);
    }
    if (core::Transform* model = modelRoot_.get()) {
        model_.pose(modelDrivers(angles, armed_));
        // The drivers describe the figure before it topples, so the fall is added here, once for
        // the whole model, to match the parts.
        model->setLocalRotation(fall);
    }
}

core::Transform* FigureRig::carrierOf(RigBone bone) const {
    // Relies on the order of the collected names: legs at 0, the torso at the first upper index
    // and the head right after it.
    int wanted = upperFrom_;  // chest, arms and hands ride on the upper body
    switch (bone) {
        case RigBone::Pelvis:
        case RigBone::ThighLeft:
        case RigBone::ThighRight:
        case RigBone::ShinLeft:
        case RigBone::ShinRight:
        case RigBone::FootLeft:
        case RigBone::FootRight:
            wanted = 0;
            break;
        case RigBone::Head:
            wanted = upperFrom_ + 1;
            break;
        default:
            break;
    }
    core::Transform* found = nullptr;
    for (const Part& part : parts_) {
        core::Transform* t = part.transform.get();
        if (!t) continue;
        // A rifle thrown on its own carries the model's rifle; one left in the hands goes with the chest.
        if (bone == RigBone::Rifle && part.rifle && t->gameObject().getComponent<physics::RigidBody>()) return t;
        // The search goes on after a match, because a loose rifle further down the list must still
        // win. The result is null if the wanted part is absent.
        if (part.index == wanted) found = t;
    }
    return found;
}

void FigureRig::followParts() {
    // The first call fixes how each piece sits on its carrier, so it must come while the model and
    // parts still agree.
    if (riders_.empty()) {
        for (const SoldierRig::Piece& piece : model_.pieces()) {
            core::Transform* shown = piece.transform.get();
            core::Transform* carrier = carrierOf(piece.bone);
            if (!shown || !carrier) continue;
            const core::Quat inverse = glm::inverse(carrier->rotation());
            // Undoing the carrier's rotation gives an offset in its own space; the last line of
            // the loop below applies the reverse.
            riders_.push_back({shown, carrier, inverse * (shown->position() - carrier->position()),
                               inverse * shown->rotation(), carrier->position(), carrier->rotation()});
        }
    }
    for (Rider& rider : riders_) {
        core::Transform* carrier = rider.carrier.get();
        core::Transform* shown = rider.piece.get();
        if (!carrier || !shown) continue;
        const core::Vec3 at = carrier->position();
        const core::Quat rotation = carrier->rotation();
        if (at == rider.carrierAt && rotation == rider.carrierRotation) continue;  // at rest
        rider.carrierAt = at;
        rider.carrierRotation = rotation;
        shown->setPositionAndRotation(at + rotation * rider.offset, rotation * rider.offsetRotation);
    }
}

}  // namespace characters
