/*
 * Works out where every bone of a soldier lies from a handful of drivers (hip, upper body turn,
 * head, rifle, crouch, stride) and moves the model's pieces with their bones. bind() gathers the
 * pieces and notes where each rests, and until it has found some, pose() does nothing. solve()
 * places the trunk, head and rifle straight from the drivers, then fits legs between hips and feet
 * and arms between shoulders and hands as two-bone limbs.
 */
#include "characters/SoldierRig.h"

#include <algorithm>
#include <cmath>

#include "characters/RigPiece.h"
#include "platform/core/GameObject.h"

namespace characters {

namespace {

using core::Quat;
using core::Vec3;

constexpr Vec3 kDown{0.f, -1.f, 0.f};

std::size_t at(RigBone bone) {
    return static_cast<std::size_t>(bone);
}

// Vectors too short to have a direction give the fallback, which avoids dividing by zero.
Vec3 safeNormalize(const Vec3& v, const Vec3& fallback) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : fallback;
}

// The middle joint of a two-bone limb from `root` towards `end`, bending towards `pole`. Out of
// reach the limb straightens along the line to `end`.
Vec3 bend(const Vec3& root, const Vec3& end, float a, float b, const Vec3& pole) {
    const Vec3 dir = safeNormalize(end - root, kDown);
    // A triangle with sides a and b exists only for a third side between their difference and
    // their sum. Clamping just inside that range also keeps len above zero for the division below.
    const float len = std::clamp(glm::length(end - root), std::abs(a - b) + 1e-3f, a + b - 1e-4f);
    // Law of cosines: how far along the line to the end the joint sits, with `out` its distance
    // off that line. With a and b both 0.45 and len 0.72, along is 0.36 and out 0.27.
    const float along = (a * a - b * b + len * len) / (2.f * len);
    const float out = std::sqrt(std::max(a * a - along * along, 0.f));
    // Only the part of the pole square to the limb counts, so the joint's offset does not alter
    // the bone lengths.
    const Vec3 side = safeNormalize(pole - dir * glm::dot(pole, dir), Vec3(0.f, 0.f, 1.f));
    return root + dir * along + side * out;
}

// A limb bone at `from` whose -y axis points at `to`.
SoldierRig::BonePose segment(const Vec3& from, const Vec3& to) {
    return {from, glm::rotation(kDown, safeNormalize(to - from, kDown))};
}

// The lower bone aims at `end` but keeps its length, so its tip falls short when `end` is out of
// reach.
void limb(SoldierRig::Skeleton& s, RigBone upper, RigBone lower, const Vec3& root, const Vec3& end, float a, float b,
          const Vec3& pole) {
    const Vec3 joint = bend(root, end, a, b, pole);
    s[at(upper)] = segment(root, joint);
    s[at(lower)] = segment(joint, end);
}

}  // namespace

// Accepts null, as a figure may lack a part. Comparing first leaves a piece that is already in
// place unwritten.
void SoldierRig::place(core::Transform* piece, const Vec3& position, const Quat& rotation) {
    if (!piece) return;
    if (piece->localPosition() != position) piece->setLocalPosition(position);
    if (piece->localRotation() != rotation) piece->setLocalRotation(rotation);
}

SoldierRig::Drivers SoldierRig::standing() {
    Drivers d;
    d.hip = {0.f, 0.9f, 0.f};
    d.head = {0.f, 1.66f, 0.f};
    d.rifle = {0.15f, 1.17f, 0.12f};
    d.rifleRotation = core::quatFromEulerDegrees({25.f, 0.f, 0.f});
    return d;
}

SoldierRig::Skeleton SoldierRig::solve(const Drivers& d) {
    const Measures& m = kBody;
    Skeleton s;
    // The hips turn half as far as the chest, so a lean or a bow bends at the waist.
    const Quat pelvis = glm::slerp(Quat(1.f, 0.f, 0.f, 0.f), d.upper, 0.5f);
    // Both turn about the hip point, so the upper body pivots there.
    s[at(RigBone::Pelvis)] = {d.hip, pelvis};
    s[at(RigBone::Chest)] = {d.hip, d.upper};
    s[at(RigBone::Head)] = {d.head, d.headRotation};
    s[at(RigBone::Rifle)] = {d.rifle, d.rifleRotation};

    // Kneeling: the right knee goes down behind, the left foot steps ahead.
    const float k = std::clamp(d.crouch, 0.f, 1.f);
    // Side 0 is the left, at negative x.
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? -1.f : 1.f;
        const Vec3 hipJoint = d.hip + pelvis * Vec3(sign * m.hipWidth, -m.hipDrop, 0.f);
        const Vec3 kneeling = side == 0 ? Vec3(-m.footApart, m.ankle, 0.32f) : Vec3(m.footApart, 0.2f, -0.42f);
        // Foot targets are measured from the figure's origin, not from the hip, so a hip that
        // drops or steps out leaves the feet planted and the knees take up the change. Half
        // kneeling, the left foot is 0.16 ahead and the right 0.21 behind.
        Vec3 foot = glm::mix(Vec3(sign * m.footApart, m.ankle, 0.f), kneeling, k);
        // Walking: one foot swings ahead as the other goes back, the one ahead lifted clear.
        const float swing = -sign * (m.thigh + m.shin) * std::sin(glm::radians(d.stride));
        // A positive stride takes the left foot forward and the right one back. Only a forward
        // swing lifts, by 0.3 of its length.
        foot += Vec3(0.f, 0.3f * std::max(swing, 0.f), swing);
        const RigBone thigh = side == 0 ? RigBone::ThighLeft : RigBone::ThighRight;
        const RigBone shin = side == 0 ? RigBone::ShinLeft : RigBone::ShinRight;
        limb(s, thigh, shin, hipJoint, foot, m.thigh, m.shin, Vec3(0.f, 0.f, 1.f));
        const BonePose& lower = s[at(shin)];
        // The boot goes where the shin really ends rather than at the foot target, so it stays
        // attached when the leg cannot reach.
        const Vec3 ankle = lower.position + lower.rotation * Vec3(0.f, -m.shin, 0.f);
        // The right boot tips onto its toes when that knee is down.
        s[at(side == 0 ? RigBone::FootLeft : RigBone::FootRight)] = {
            ankle, side == 0 ? pelvis * Quat(1.f, 0.f, 0.f, 0.f) : core::quatFromEulerDegrees({-50.f * k, 0.f, 0.f})};
    }

    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? -1.f : 1.f;
        const Vec3 shoulder = d.hip + d.upper * Vec3(sign * m.shoulderWidth, m.shoulderHeight, 0.f);
        Vec3 hand;
        Quat handRotation;
        Vec3 pole;
        // An armed soldier's hands are set by the rifle, left on the fore-end and right on the
        // grip, with elbows out and down. Otherwise they hang 0.56 below the shoulders with elbows
        // bending back.
        if (d.armed) {
            hand = d.rifle + d.rifleRotation * (side == 0 ? m.foreEnd : m.grip);
            handRotation = d.rifleRotation;
            pole = d.upper * Vec3(sign * 0.8f, -1.f, -0.2f);
        } else {
            hand = d.hip + d.upper * Vec3(sign * (m.shoulderWidth + 0.05f), m.shoulderHeight - 0.56f, 0.03f);
            handRotation = d.upper;
            pole = d.upper * Vec3(0.f, 0.f, -1.f);
        }
        const RigBone upperArm = side == 0 ? RigBone::UpperArmLeft : RigBone::UpperArmRight;
        const RigBone forearm = side == 0 ? RigBone::ForearmLeft : RigBone::ForearmRight;
        limb(s, upperArm, forearm, shoulder, hand, m.upperArm, m.forearm, pole);
        const BonePose& lower = s[at(forearm)];
        const Vec3 wrist = lower.position + lower.rotation * Vec3(0.f, -m.forearm, 0.f);
        // Holding the rifle, a hand turns with it; an empty hand carries on the line of its
        // forearm.
        s[at(side == 0 ? RigBone::HandLeft : RigBone::HandRight)] = {wrist, d.armed ? handRotation : lower.rotation};
    }
    return s;
}

void SoldierRig::bind(core::Transform& figure, const Drivers& rest) {
    // Clearing first lets a second bind replace the pieces instead of doubling them. A figure
    // without a "Model" child stays empty, which SoldierPose takes as the sign to use its plain
    // parts for the fallen body.
    pieces_.clear();
    core::Transform* model = figure.find("Model");
    if (!model) return;
    const Skeleton skeleton = solve(rest);
    for (core::Transform* child : model->children()) {
        const auto* piece = child->gameObject().getComponent<RigPiece>();
        if (!piece) continue;
        const BonePose& bone = skeleton[at(piece->bone)];
        // The offsets are in the bone's own frame. The last entry is the piece's place in the rest
        // pose, which leaveFallenBody() uses to lay out the body.
        pieces_.push_back({child,
                           piece->bone,
                           piece->offset,
                           piece->offsetRotation,
                           {bone.position + bone.rotation * piece->offset, bone.rotation * piece->offsetRotation}});
    }
}

void SoldierRig::pose(const Drivers& drivers) {
    if (pieces_.empty()) return;
    const Skeleton skeleton = solve(drivers);
    for (const Piece& piece : pieces_) {
        const BonePose& bone = skeleton[at(piece.bone)];
        place(piece.transform.get(), bone.position + bone.rotation * piece.offset,
              bone.rotation * piece.offsetRotation);
    }
}

}  // namespace characters
