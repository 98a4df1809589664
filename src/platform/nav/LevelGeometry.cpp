/*
 * Turns box, sphere and capsule colliders into one shared vertex and index list, with a triangle
 * range recorded per shape. fromColliders() filters the colliders under a root and passes each
 * survivor to addCollider(), which works out its world pose and size and picks addBox() or
 * addCapsule(). Both build on addVertex(), which also grows the bounds, and addTriangle(), which
 * fixes the winding using a point inside the convex shape. Triangles refer to vertices by index,
 * so vertices must be added first.
 */
#include "platform/nav/LevelGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace nav {

namespace {
constexpr int kSegments = 12;  // around the axis
constexpr int kRings = 6;      // pole to pole, even so the equator is a ring
constexpr float kMinExtent = 1e-3f;

// Looks at each component rather than the first RigidBody found, so a disabled body can't hide an
// enabled one. The walk goes on past the level root to the top of the hierarchy.
bool hasLiveRigidBody(const core::GameObject& object) {
    for (const core::Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (auto* body = dynamic_cast<const physics::RigidBody*>(component.get()); body && body->enabled())
                return true;
    return false;
}

// The agent's enabled state is not consulted: a collider under a switched-off agent is still left
// out of the mesh.
bool belongsToAgent(const core::GameObject& object) {
    for (const core::Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().getComponent<NavAgent>()) return true;
    return false;
}

// Active once the root is: while a level is being switched on, its root's own enable call comes
// before its children are marked active.
bool activeBelow(const core::GameObject& object, const core::GameObject& root) {
    for (const core::Transform* t = &object.transform(); t; t = t->parent()) {
        if (&t->gameObject() == &root) return true;
        if (!t->gameObject().activeSelf()) return false;
    }
    return true;
}
}  // namespace

// The same rules as fromColliders() for a single collider, except that activity is judged over the
// whole hierarchy and layers are not looked at. A change to the trigger, body or agent rules has
// to be made in both places.
bool LevelGeometry::isStaticCollider(const physics::Collider& collider) {
    return collider.isActiveAndEnabled() && !collider.isDestroyRequested() && !collider.isTrigger() &&
           !hasLiveRigidBody(collider.gameObject()) && !belongsToAgent(collider.gameObject());
}

LevelGeometry LevelGeometry::fromColliders(const core::GameObject& root, physics::LayerMask layers) {
    LevelGeometry geometry;
    for (const physics::Collider* collider : root.getComponentsInChildren<physics::Collider>(true)) {
        if (!collider->enabled() || !activeBelow(collider->gameObject(), root)) continue;
        if (collider->isDestroyRequested() || collider->isTrigger() || hasLiveRigidBody(collider->gameObject()) ||
            belongsToAgent(collider->gameObject()))
            continue;
        if ((physics::layerBit(collider->layer()) & layers) == 0) continue;
        // The result is ignored, so a collider of another shape type adds no triangles and is not
        // counted.
        geometry.addCollider(*collider);
    }
    return geometry;
}

bool LevelGeometry::addCollider(const physics::Collider& collider) {
    // The same pose the physics library gives the shape: centre offset scaled, then rotated.
    const core::Transform& t = collider.transform();
    // Sizes use the absolute scale, since a mirrored object still has positive extents, but the
    // centre offset below keeps the sign so that mirroring moves the shape to the correct side.
    const core::Vec3 scale = glm::abs(t.lossyScale());
    const core::Quat rotation = t.rotation();
    const core::Vec3 center = t.position() + rotation * (collider.center() * t.lossyScale());

    if (auto* box = dynamic_cast<const physics::BoxCollider*>(&collider)) {
        // The floor on the half extents keeps a flat box from collapsing to zero thickness, which
        // would leave its large faces passing through the centre and addTriangle() unable to tell
        // outward from inward.
        addBox(center, rotation, glm::max(glm::abs(box->size() * scale) * 0.5f, core::Vec3(kMinExtent)));
    } else if (auto* sphere = dynamic_cast<const physics::SphereCollider*>(&collider)) {
        // A sphere stays round under uneven scale by taking the largest factor: radius 0.5 at
        // scale (1, 3, 2) becomes 1.5.
        const float largest = std::max({scale.x, scale.y, scale.z});
        addCapsule(center, rotation, 1, std::max(std::abs(sphere->radius()) * largest, kMinExtent), 0.f);
    } else if (auto* capsule = dynamic_cast<const physics::CapsuleCollider*>(&collider)) {
        const int along = static_cast<int>(capsule->axis());
        // The two axes across the capsule set its radius and the one along it sets its length; the
        // modulo picks the other two, so for axis 1 they are 2 and 0.
        const float radial = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
        const float radius = std::max(std::abs(capsule->radius()) * radial, kMinExtent);
        // The height includes both round ends. Height 1.8 with radius 0.4 leaves 1.0 between the
        // end centres, passed on as a half length of 0.5; a height under twice the radius is
        // clamped to 0 and gives a sphere.
        const float between = std::max(std::abs(capsule->height()) * scale[along] - 2.f * radius, 0.f);
        addCapsule(center, rotation, along, radius, between * 0.5f);
    } else {
        return false;
    }
    ++colliders_;
    return true;
}

int LevelGeometry::addVertex(const core::Vec3& v) {
    if (vertices_.empty()) {
        // The first vertex replaces the zero bounds, which would otherwise pull the box out to the
        // world origin.
        min_ = max_ = v;
    } else {
        min_ = glm::min(min_, v);
        max_ = glm::max(max_, v);
    }
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    return static_cast<int>(vertices_.size() / 3) - 1;
}

void LevelGeometry::addTriangle(int a, int b, int c, const core::Vec3& inside) {
    auto at = [this](int i) { return core::Vec3(vertices_[3 * i], vertices_[3 * i + 1], vertices_[3 * i + 2]); };
    const core::Vec3 p0 = at(a), p1 = at(b), p2 = at(c);
    const core::Vec3 normal = glm::cross(p1 - p0, p2 - p0);
    // Compares the normal with the direction from the inside point to the triangle's centroid and
    // swaps two corners when they disagree. This holds only for convex shapes, but lets callers
    // list corners in either winding.
    if (glm::dot(normal, (p0 + p1 + p2) / 3.f - inside) < 0.f) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
}

void LevelGeometry::addBox(const core::Vec3& center, const core::Quat& rotation, const core::Vec3& half) {
    const int first = triangleCount();
    int corner[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of the index choose the signs: corner 5 (binary 101) is +x, -y, +z.
        const core::Vec3 local((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
        corner[i] = addVertex(center + rotation * local);
    }
    // Each face as two triangles of corner indices (bit 0: +x, bit 1: +y, bit 2: +z).
    static constexpr std::array<std::array<int, 4>, 6> kFaces{{
        {0, 2, 6, 4},
        {1, 3, 7, 5},  // -x, +x
        {0, 1, 5, 4},
        {2, 3, 7, 6},  // -y, +y
        {0, 1, 3, 2},
        {4, 5, 7, 6},  // -z, +z
    }};
    for (const auto& f : kFaces) {
        // The four corners of a face run round its edge, so the first and third are opposite and
        // both triangles share that diagonal.
        addTriangle(corner[f[0]], corner[f[1]], corner[f[2]], center);
        addTriangle(corner[f[0]], corner[f[2]], corner[f[3]], center);
    }
    shapes_.push_back({first, triangleCount() - first});
}

void LevelGeometry::addCapsule(const core::Vec3& center, const core::Quat& rotation, int axis, float radius,
                               float halfLength) {
    const int first = triangleCount();
    // Local frame with u along the capsule's axis, v and w across it.
    core::Vec3 u(0.f), v(0.f), w(0.f);
    u[axis] = 1.f;
    v[(axis + 1) % 3] = 1.f;
    w[(axis + 2) % 3] = 1.f;
    u = rotation * u;
    v = rotation * v;
    w = rotation * w;
    // Vertices sit on the true surface; the flat facets in between then cut inside it, so grow the
    // radius until the facets clear it.
    const float grow =
        1.f / (std::cos(std::numbers::pi_v<float> / kSegments) * std::cos(std::numbers::pi_v<float> / kRings));
    // With 12 segments and 6 rings the factor is about 1.195, so a radius of 0.4 is built as
    // 0.478.
    const float r = radius * grow;

    struct Ring {
        float latitude;  // radians, +pi/2 at the top pole
        float offset;    // along u
    };
    // Rings run from top to bottom with the poles left out. Six latitude steps give rings at 60,
    // 30, 0, 0, -30 and -60 degrees: the equator is entered twice, once at each end of the
    // straight part, so the band between them forms the cylinder.
    std::array<Ring, kRings + 3> rings{};
    int ringCount = 0;
    for (int k = 1; k < kRings; ++k) {
        const float latitude = std::numbers::pi_v<float> * (0.5f - static_cast<float>(k) / kRings);
        if (2 * k < kRings) {
            rings[ringCount++] = {latitude, halfLength};
        } else if (2 * k == kRings) {
            rings[ringCount++] = {0.f, halfLength};
            rings[ringCount++] = {0.f, -halfLength};
        } else {
            rings[ringCount++] = {latitude, -halfLength};
        }
    }

    const int top = addVertex(center + u * (halfLength + r));
    const int firstRing = vertexCount();
    for (int i = 0; i < ringCount; ++i) {
        const float up = std::sin(rings[i].latitude) * r;
        const float across = std::cos(rings[i].latitude) * r;
        for (int s = 0; s < kSegments; ++s) {
            const float a = 2.f * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
            addVertex(center + u * (rings[i].offset + up) + (v * std::cos(a) + w * std::sin(a)) * across);
        }
    }
    const int bottom = addVertex(center - u * (halfLength + r));

    // The modulo closes each ring: segment 12 is segment 0 again. Vertices must stay contiguous,
    // ring after ring, for this index to hold.
    auto ringVertex = [&](int ring, int s) { return firstRing + ring * kSegments + (s % kSegments); };
    auto axisPoint = [&](int ring) { return center + u * rings[ring].offset; };
    for (int s = 0; s < kSegments; ++s) {
        addTriangle(top, ringVertex(0, s), ringVertex(0, s + 1), center + u * halfLength);
        addTriangle(bottom, ringVertex(ringCount - 1, s), ringVertex(ringCount - 1, s + 1), center - u * halfLength);
    }
    for (int i = 0; i + 1 < ringCount; ++i) {
        // For a band within a round end both rings share one offset, so this is that end's centre;
        // for the straight band it is the middle of the capsule. Either way it lies on the axis,
        // inside the shape.
        const core::Vec3 inside = (axisPoint(i) + axisPoint(i + 1)) * 0.5f;
        for (int s = 0; s < kSegments; ++s) {
            addTriangle(ringVertex(i, s), ringVertex(i + 1, s), ringVertex(i + 1, s + 1), inside);
            addTriangle(ringVertex(i, s), ringVertex(i + 1, s + 1), ringVertex(i, s + 1), inside);
        }
    }
    shapes_.push_back({first, triangleCount() - first});
}

}  // namespace nav
