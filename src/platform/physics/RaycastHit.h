#pragma once
// The result of a ray query: where the ray met which collider. The collider pointer is good for
// the current frame; keep a core::Ref<physics::Collider> to hold on to it longer.
//
//   if (auto hit = physics::Physics::raycast(eye, aim, 800.f, kShootable)) {
//       if (hit->collider->compareTag("Enemy")) hit->gameObject().getComponent<Soldier>()->takeHit(hit->point);
//       spawnDecal(hit->point, hit->normal);
//   }
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace physics {

struct RaycastHit {
    Collider* collider = nullptr;
    core::Vec3 point{0.f};
    core::Vec3 normal{0.f};  // surface normal at the point, facing the ray's origin side
    float distance = 0.f;    // from the ray's origin

    core::GameObject& gameObject() const { return collider->gameObject(); }
    core::Transform& transform() const { return collider->transform(); }
    RigidBody* rigidBody() const { return collider->attachedRigidBody(); }
};

}  // namespace physics
