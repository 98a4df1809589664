/*
 * Gives the signed gap between two collision objects by working from a sphere's centre wherever
 * one side is a sphere. between() tries each object as that sphere and passes its centre and
 * radius to sphereTo(), which picks a formula by the other shape's type and reports through
 * `solved` whether it had one. Pairs left unsolved go to gjkDistance(). No state is kept between
 * calls.
 */
#include "platform/physics/ShapeDistance.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>

#include "platform/physics/BulletMath.h"

namespace physics {

namespace {

// The point of the segment from -half to +half along `axis` (local) nearest to `p`.
btVector3 nearestOnAxisSegment(const btVector3& p, int axis, float half) {
    btVector3 q(0.f, 0.f, 0.f);
    q[axis] = std::clamp(p[axis], -half, half);
    return q;
}

// Distance from the sphere's surface to the box's, negative inside by the shallower depth.
float sphereToBox(const btVector3& center, float radius, const btBoxShape& box, const btTransform& pose) {
    const btVector3 p = pose.invXform(center);
    const btVector3 half = box.getHalfExtentsWithMargin();
    btVector3 outside(0.f, 0.f, 0.f);
    float depth = SIMD_INFINITY;
    for (int i = 0; i < 3; ++i) {
        // Positive beyond the face pair on this axis, negative between them. With half extents of
        // 1, p = (4, 5, 0) gives outside (3, 4, 0) and gap 5; p = (0.9, 0, 0) gives gap 0 and
        // depth 0.1, so -0.1 before the radius comes off.
        const float excess = std::abs(p[i]) - half[i];
        outside[i] = std::max(excess, 0.f);
        depth = std::min(depth, -excess);
    }
    const float gap = outside.length();
    return (gap > 0.f ? gap : -depth) - radius;
}

float sphereToCapsule(const btVector3& center, float radius, const btCapsuleShape& capsule, const btTransform& pose) {
    const btVector3 p = pose.invXform(center);
    const int axis = capsule.getUpAxis();
    // The half height reaches only to the cap centres, so the capsule's radius is subtracted
    // separately.
    return (p - nearestOnAxisSegment(p, axis, capsule.getHalfHeight())).length() - capsule.getRadius() - radius;
}

float sphereTo(const btVector3& center, float radius, const btCollisionObject& other, bool& solved) {
    const btCollisionShape* shape = other.getCollisionShape();
    const btTransform& pose = other.getWorldTransform();
    solved = true;
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return (pose.getOrigin() - center).length() - static_cast<const btSphereShape*>(shape)->getRadius() -
                   radius;
        case BOX_SHAPE_PROXYTYPE:
            return sphereToBox(center, radius, *static_cast<const btBoxShape*>(shape), pose);
        case CAPSULE_SHAPE_PROXYTYPE:
            return sphereToCapsule(center, radius, *static_cast<const btCapsuleShape*>(shape), pose);
        default:
            // The 0 is no distance: callers must check `solved` first, or it would read as
            // touching.
            solved = false;
            return 0.f;
    }
}

// Both shapes must be convex, as the casts are unchecked. A failed core query yields a flat -1,
// which is not a measured depth.
float gjkDistance(const btCollisionObject& a, const btCollisionObject& b) {
    const auto* sa = static_cast<const btConvexShape*>(a.getCollisionShape());
    const auto* sb = static_cast<const btConvexShape*>(b.getCollisionShape());
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin();
    // The distance between the shapes' cores; their margins are the rest of them.
    if (!btGjkEpaSolver2::Distance(sa, a.getWorldTransform(), sb, b.getWorldTransform(), guess, result)) return -1.f;
    return result.distance - sa->getMargin() - sb->getMargin();
}

}  // namespace

float ShapeDistance::between(const btCollisionObject& a, const btCollisionObject& b) {
    bool solved = false;
    for (const auto& [sphere, other] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        // A sphere paired with an unsupported shape leaves `solved` false and falls through to
        // GJK.
        if (sphere->getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE) continue;
        const float radius = static_cast<const btSphereShape*>(sphere->getCollisionShape())->getRadius();
        const float d = sphereTo(sphere->getWorldTransform().getOrigin(), radius, *other, solved);
        if (solved) return d;
    }
    return gjkDistance(a, b);
}

}  // namespace physics
