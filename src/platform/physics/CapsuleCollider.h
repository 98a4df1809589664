#pragma once
// A capsule collider: `height` is the full length along `axis`, caps included, so a height
// below twice the radius gives a sphere. The radius follows the larger scale of the other two
// axes.
//
//   auto* soldier = scene.createObject("Soldier");
//   auto* body = soldier->addComponent<physics::CapsuleCollider>();
//   body->setRadius(0.35f);
//   body->setHeight(1.8f);
//   body->setCenter({0.f, 0.9f, 0.f});  // the transform sits at the feet
#include "platform/physics/Collider.h"

namespace physics {

class CapsuleCollider : public Collider {
public:
    enum class Axis { X, Y, Z };

    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    Axis axis() const { return axis_; }
    void setAxis(Axis axis);

private:
    std::unique_ptr<btCollisionShape> makeShape(const core::Vec3& scale) const override;

    float radius_ = 0.5f;
    float height_ = 2.f;
    Axis axis_ = Axis::Y;
};

}  // namespace physics
