#pragma once
// What onCollisionEnter receives: the other collider and the first contact, seen from the
// receiving object. Sent when two solid colliders start touching and at least one of them is
// simulated by a RigidBody; every Behaviour of both objects gets it.
//
//   void onCollisionEnter(const physics::Collision& c) override {
//       if (glm::length(c.relativeVelocity) > 6.f) audio->play("crate_impact", c.point);
//   }
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace physics {

struct Collision {
    Collider* collider = nullptr;  // the other collider
    core::Vec3 point{0.f};
    core::Vec3 normal{0.f};            // away from the other collider, towards the receiver
    core::Vec3 relativeVelocity{0.f};  // receiver's velocity minus the other's, before the impact

    core::GameObject& gameObject() const { return collider->gameObject(); }
    core::Transform& transform() const { return collider->transform(); }
    RigidBody* rigidBody() const { return collider->attachedRigidBody(); }
};

}  // namespace physics
