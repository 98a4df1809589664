/*
 * Turns a radius, a full length and an axis into one of Bullet's capsule shapes, and has the body
 * rebuilt through shapeChanged whenever a setter stores a new value.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/physics/BulletMath.h"

namespace physics {

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setAxis(Axis axis) {
    axis_ = axis;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const core::Vec3& scale) const {
    const int along = static_cast<int>(axis_);
    const float radial = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    // With radius 0.5 and height 2 at scale 1 the cap centres end up 1 apart; height 0.8 would
    // give -0.2, which is clamped to 0 and leaves a sphere.
    const float radius = std::max(std::abs(radius_) * radial, kMinRadius);
    // Bullet's capsule height is the distance between the cap centres.
    const float between = std::max(std::abs(height_) * scale[along] - 2.f * radius, 0.f);
    switch (axis_) {
        case Axis::X:
            return std::make_unique<btCapsuleShapeX>(radius, between);
        case Axis::Z:
            return std::make_unique<btCapsuleShapeZ>(radius, between);
        case Axis::Y:
            break;
    }
    return std::make_unique<btCapsuleShape>(radius, between);
}

}  // namespace physics
