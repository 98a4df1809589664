#pragma once
// Exact geometry of the physics library's collider shapes (box, sphere, capsule), read from
// their public settings and transforms the way the physics library builds them. The walker
// uses it to push its body out of walls, the explosives to measure how far a collider is.
//
//   core::Vec3 nearest = fpskit::ColliderGeometry::closestPoint(*collider, blastCenter);
//   feet += fpskit::ColliderGeometry::capsulePush(*wall, bottom, top, 0.35f);
#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

namespace fpskit {

class ColliderGeometry {
public:
    // The point of the collider's shape nearest to p; p itself when p is inside. Other collider
    // kinds count as a point at their centre.
    static core::Vec3 closestPoint(const physics::Collider& collider, const core::Vec3& p);
    // The shortest move that takes a capsule (segment a..b swept by radius) out of the
    // collider's shape; zero when they do not overlap.
    static core::Vec3 capsulePush(const physics::Collider& collider, const core::Vec3& a, const core::Vec3& b,
                                  float radius);
    // The closest points of two segments p0..p1 and q0..q1.
    static void closestOnSegments(const core::Vec3& p0, const core::Vec3& p1, const core::Vec3& q0,
                                  const core::Vec3& q1, core::Vec3& onP, core::Vec3& onQ);
};

}  // namespace fpskit
