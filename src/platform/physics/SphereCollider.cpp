/*
 * Builds the Bullet sphere from radius and scale; setRadius() reports changes through
 * shapeChanged().
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/physics/BulletMath.h"

namespace physics {

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const core::Vec3& scale) const {
    const float largest = std::max({scale.x, scale.y, scale.z});
    // A negative radius counts by its magnitude; kMinRadius catches zero results.
    return std::make_unique<btSphereShape>(std::max(std::abs(radius_) * largest, kMinRadius));
}

}  // namespace physics
