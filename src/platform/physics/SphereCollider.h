#pragma once
// A sphere collider around `center`. A non-uniform scale uses its largest axis for the radius.
//
//   auto* grenade = scene.createObject("Grenade");
//   grenade->addComponent<physics::SphereCollider>()->setRadius(0.05f);
//   grenade->addComponent<physics::RigidBody>()->setMass(0.4f);
#include "platform/physics/Collider.h"

namespace physics {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

private:
    std::unique_ptr<btCollisionShape> makeShape(const core::Vec3& scale) const override;

    float radius_ = 0.5f;
};

}  // namespace physics
