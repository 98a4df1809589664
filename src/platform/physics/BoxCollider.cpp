#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include "platform/physics/BulletMath.h"

namespace physics {

namespace {
constexpr float kMinHalfExtent = 1e-3f;
}  // namespace

void BoxCollider::setSize(const core::Vec3& size) {
    size_ = size;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const core::Vec3& scale) const {
    const core::Vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, core::Vec3(kMinHalfExtent));
    auto box = std::make_unique<btBoxShape>(toBt(half));
    // Bullet keeps the margin inside the box; thin boxes (planks, railings) need a smaller one.
    const float smallest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(box->getMargin(), 0.2f * smallest));
    return box;
}

}  // namespace physics
