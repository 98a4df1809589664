#pragma once
// A box collider: a box along the object's local axes, `size` edge lengths around `center`,
// scaled by the transform.
//
//   auto* wall = scene.createObject("Wall");
//   wall->transform().setPosition({0.f, 1.5f, 20.f});
//   wall->addComponent<physics::BoxCollider>()->setSize({8.f, 3.f, 0.5f});
#include "platform/physics/Collider.h"

namespace physics {

class BoxCollider : public Collider {
public:
    core::Vec3 size() const { return size_; }
    void setSize(const core::Vec3& size);

private:
    std::unique_ptr<btCollisionShape> makeShape(const core::Vec3& scale) const override;

    core::Vec3 size_{1.f};
};

}  // namespace physics
