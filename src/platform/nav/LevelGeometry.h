#pragma once
// The triangles of a level's static colliders, one convex shape per collider, as Recast rasterizes
// them (each shape filled solid, so no floor is found inside a crate). A collider counts when it
// is enabled on an object active beneath the root (the root itself may be switching on), is not a
// trigger, has no enabled RigidBody on its object or above it (those move), does not belong to a
// navigation agent (a soldier's own body would carve a hole under him) and sits on one of the
// wanted layers. Spheres and capsules are tessellated slightly larger than their true shape so
// agents keep clear of the real surface.
//
//   nav::LevelGeometry geometry = nav::LevelGeometry::fromColliders(*level, physics::kAllLayers);
//   if (geometry.empty()) spdlog::error("nothing to walk on");
#include <cstddef>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/QueryFilter.h"

namespace physics {
class Collider;
}

namespace nav {

class LevelGeometry {
public:
    static LevelGeometry fromColliders(const core::GameObject& root, physics::LayerMask layers);
    static bool isStaticCollider(const physics::Collider& collider);

    // A box along `rotation`'s axes with the given half extents.
    void addBox(const core::Vec3& center, const core::Quat& rotation, const core::Vec3& halfExtents);
    // A capsule around the segment center ± axis * halfLength; halfLength 0 is a sphere.
    void addCapsule(const core::Vec3& center, const core::Quat& rotation, int axis, float radius, float halfLength);
    bool addCollider(const physics::Collider& collider);

    bool empty() const { return indices_.empty(); }
    std::size_t colliderCount() const { return colliders_; }
    int vertexCount() const { return static_cast<int>(vertices_.size() / 3); }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
    const float* vertices() const { return vertices_.data(); }
    const int* indices() const { return indices_.data(); }
    // Each collider's triangles: [first, first + count) of the triangle list.
    struct Shape {
        int firstTriangle;
        int triangleCount;
    };
    const std::vector<Shape>& shapes() const { return shapes_; }
    core::Vec3 boundsMin() const { return min_; }
    core::Vec3 boundsMax() const { return max_; }

private:
    int addVertex(const core::Vec3& v);
    // Adds the triangle with its normal pointing away from `inside`, which Recast's walkable test needs.
    void addTriangle(int a, int b, int c, const core::Vec3& inside);

    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::vector<Shape> shapes_;
    std::size_t colliders_ = 0;
    core::Vec3 min_{0.f}, max_{0.f};
};

}  // namespace nav
