/*
 * Answers nearest-point and overlap questions about box, sphere and capsule colliders. Each query
 * finds the shape by dynamic_cast and takes its world placement from poseOf(). Spheres and
 * capsules are reduced to a core, a point or a segment, plus a radius, so their overlaps come down
 * to one distance test in roundPush(). Boxes are handled in their own rotated frame, and the
 * result is turned back to world space. Nothing is cached, so the answers follow the collider's
 * transform and settings at the time of the call.
 */
#include "platform/fpskit/ColliderGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace fpskit {

namespace {

// Compared with squared lengths in the segment code, where it stands for a length of 0.001, and
// with plain lengths in the push code.
constexpr float kTiny = 1e-6f;

struct Pose {
    core::Vec3 center;
    core::Quat rotation;
    core::Vec3 scale;  // absolute
};

// The same placement the physics library gives a shape: centre offset scaled, then rotated.
Pose poseOf(const physics::Collider& c) {
    const core::Transform& t = c.transform();
    const core::Quat rotation = t.rotation();
    const core::Vec3 scale = t.lossyScale();
    // The offset uses the signed scale, so a mirrored object moves its centre to the other side,
    // while sizes use the absolute scale and cannot turn negative.
    return {t.position() + rotation * (c.center() * scale), rotation, glm::abs(scale)};
}

core::Vec3 closestOnSegment(const core::Vec3& a, const core::Vec3& b, const core::Vec3& p) {
    const core::Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 < kTiny) return a;
    // Projects p on the line and clamps to the ends. From (0,0,0) to (4,0,0) with p at (5,1,0), 20
    // / 16 = 1.25 is clamped to 1, which gives b.
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
}

struct Segment {
    core::Vec3 a, b;
    float radius;
};

Segment capsuleSegment(const physics::CapsuleCollider& c) {
    const Pose pose = poseOf(c);
    const int along = static_cast<int>(c.axis());
    // The radius follows the larger of the two scales across the axis, so the cross-section stays
    // round under uneven scaling.
    const float radial = std::max(pose.scale[(along + 1) % 3], pose.scale[(along + 2) % 3]);
    const float radius = std::max(std::abs(c.radius()) * radial, 1e-3f);
    // The height includes both round caps. With height 2, radius 0.5 and scale 1.5 along the axis,
    // 3 - 1 leaves a segment of length 2. A height of at most two radii gives zero, and the
    // capsule becomes a sphere.
    const float between = std::max(std::abs(c.height()) * pose.scale[along] - 2.f * radius, 0.f);
    core::Vec3 axis{0.f};
    axis[along] = 1.f;
    const core::Vec3 half = pose.rotation * axis * (0.5f * between);
    return {pose.center - half, pose.center + half, radius};
}

float sphereRadius(const physics::SphereCollider& c, const Pose& pose) {
    return std::max(std::abs(c.radius()) * std::max({pose.scale.x, pose.scale.y, pose.scale.z}), 1e-3f);
}

core::Vec3 boxHalf(const physics::BoxCollider& c, const Pose& pose) {
    // The lower limit keeps a flat box, with a size of 0 on some axis, from losing its thickness
    // altogether.
    return glm::max(glm::abs(c.size() * pose.scale) * 0.5f, core::Vec3(1e-3f));
}

// Push for two round shapes whose cores are the points p (capsule) and q (other), radii summed.
core::Vec3 roundPush(const core::Vec3& p, const core::Vec3& q, float reach) {
    const core::Vec3 d = p - q;
    const float dist = glm::length(d);
    if (dist >= reach) return core::Vec3(0.f);
    if (dist < kTiny) return core::kUp * reach;  // cores coincide: out the top
    // Cores 0.3 apart with a reach of 0.5 give a push of 0.2, directed from q towards p.
    return d / dist * (reach - dist);
}

core::Vec3 boxCapsulePush(const physics::BoxCollider& box, const core::Vec3& a, const core::Vec3& b, float radius) {
    const Pose pose = poseOf(box);
    const core::Vec3 half = boxHalf(box, pose);
    // Only the rotation and centre are undone. Scale is already in the half extents, so lengths in
    // this frame equal world lengths and can be compared with radius.
    const core::Quat toLocal = glm::inverse(pose.rotation);
    const core::Vec3 la = toLocal * (a - pose.center);
    const core::Vec3 lb = toLocal * (b - pose.center);
    auto pointAt = [&](float t) { return la + (lb - la) * t; };
    auto gap2 = [&](float t) {
        const core::Vec3 p = pointAt(t);
        const core::Vec3 d = p - glm::clamp(p, -half, half);
        return glm::dot(d, d);
    };
    // The squared distance from a moving point to a box is convex along the segment.
    float lo = 0.f, hi = 1.f;
    // Ternary search: each round drops a third of the range that cannot be the sole home of the
    // minimum. After 40 rounds the range is (2/3)^40, about 1e-7 of the segment, near the limit of
    // float.
    for (int i = 0; i < 40; ++i) {
        const float m1 = lo + (hi - lo) / 3.f, m2 = hi - (hi - lo) / 3.f;
        if (gap2(m1) <= gap2(m2)) {
            hi = m2;
        } else {
            lo = m1;
        }
    }
    const core::Vec3 p = pointAt(0.5f * (lo + hi));
    const core::Vec3 q = glm::clamp(p, -half, half);
    const core::Vec3 d = p - q;
    const float dist = glm::length(d);
    if (dist >= radius) return core::Vec3(0.f);
    if (dist > kTiny) return pose.rotation * (d / dist * (radius - dist));
    // The core is inside: leave through the nearest face.
    int axis = 0;
    float depth = half.x - std::abs(p.x);
    for (int i = 1; i < 3; ++i)
        if (half[i] - std::abs(p[i]) < depth) {
            depth = half[i] - std::abs(p[i]);
            axis = i;
        }
    core::Vec3 out{0.f};
    // Moves p out through that face and a radius beyond. With half extents of 1, p at (0.2, 0.9,
    // 0) and radius 0.3, the y face is 0.1 away, so the push is +0.4 along y.
    out[axis] = (p[axis] >= 0.f ? 1.f : -1.f) * (depth + radius);
    return pose.rotation * out;
}

}  // namespace

void ColliderGeometry::closestOnSegments(const core::Vec3& p0, const core::Vec3& p1, const core::Vec3& q0,
                                         const core::Vec3& q1, core::Vec3& onP, core::Vec3& onQ) {
    const core::Vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.f, t = 0.f;
    if (a < kTiny && e < kTiny) {
        onP = p0;
        onQ = q0;
        return;
    }
    if (a < kTiny) {
        t = std::clamp(f / e, 0.f, 1.f);
    } else {
        const float c = glm::dot(d1, r);
        if (e < kTiny) {
            s = std::clamp(-c / a, 0.f, 1.f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // denom is zero for parallel segments, where many pairs are equally close; s then
            // starts at 0 and t follows from it.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
            t = (b * s + f) / e;
            // Clamping t moves the point on Q, so s has to be solved again for that end. For P
            // from (0,0,0) to (2,0,0) and Q from (3,1,0) to (3,3,0), t comes out as -0.5 and
            // becomes 0, then s = 6 / 4 is clamped to 1.
            if (t < 0.f) {
                t = 0.f;
                s = std::clamp(-c / a, 0.f, 1.f);
            } else if (t > 1.f) {
                t = 1.f;
                s = std::clamp((b - c) / a, 0.f, 1.f);
            }
        }
    }
    onP = p0 + d1 * s;
    onQ = q0 + d2 * t;
}

core::Vec3 ColliderGeometry::closestPoint(const physics::Collider& collider, const core::Vec3& p) {
    if (const auto* box = dynamic_cast<const physics::BoxCollider*>(&collider)) {
        const Pose pose = poseOf(*box);
        const core::Vec3 half = boxHalf(*box, pose);
        const core::Vec3 local = glm::inverse(pose.rotation) * (p - pose.center);
        return pose.center + pose.rotation * glm::clamp(local, -half, half);
    }
    if (const auto* sphere = dynamic_cast<const physics::SphereCollider*>(&collider)) {
        const Pose pose = poseOf(*sphere);
        const float r = sphereRadius(*sphere, pose);
        const core::Vec3 d = p - pose.center;
        const float dist = glm::length(d);
        // The inside test also protects the division: the radius is at least 0.001, so dist is
        // above zero when it is used.
        return dist <= r ? p : pose.center + d / dist * r;
    }
    if (const auto* capsule = dynamic_cast<const physics::CapsuleCollider*>(&collider)) {
        const Segment s = capsuleSegment(*capsule);
        const core::Vec3 core = closestOnSegment(s.a, s.b, p);
        const core::Vec3 d = p - core;
        const float dist = glm::length(d);
        return dist <= s.radius ? p : core + d / dist * s.radius;
    }
    return poseOf(collider).center;
}

core::Vec3 ColliderGeometry::capsulePush(const physics::Collider& collider, const core::Vec3& a, const core::Vec3& b,
                                         float radius) {
    if (const auto* box = dynamic_cast<const physics::BoxCollider*>(&collider))
        return boxCapsulePush(*box, a, b, radius);
    if (const auto* sphere = dynamic_cast<const physics::SphereCollider*>(&collider)) {
        const Pose pose = poseOf(*sphere);
        return roundPush(closestOnSegment(a, b, pose.center), pose.center, radius + sphereRadius(*sphere, pose));
    }
    if (const auto* capsule = dynamic_cast<const physics::CapsuleCollider*>(&collider)) {
        const Segment s = capsuleSegment(*capsule);
        core::Vec3 onMine, onTheirs;
        closestOnSegments(a, b, s.a, s.b, onMine, onTheirs);
        return roundPush(onMine, onTheirs, radius + s.radius);
    }
    // Other collider kinds give no push, so they do not hold a capsule back.
    return core::Vec3(0.f);
}

}  // namespace fpskit
