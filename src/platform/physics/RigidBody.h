#pragma once
// A rigid body: puts the collider on the same object under simulation (gravity, forces, contacts)
// and writes the simulated pose back into the transform after every fixed step. A kinematic body
// is not simulated; it follows its transform, pushes simulated bodies and takes part in triggers.
//
//   auto* crate = scene.createObject("Crate");
//   crate->addComponent<physics::BoxCollider>();
//   auto* body = crate->addComponent<physics::RigidBody>();
//   body->setMass(20.f);
//   ...
//   // A shot knocks it over:
//   if (auto hit = physics::Physics::raycast(muzzle, aim, 600.f); hit && hit->rigidBody())
//       hit->rigidBody()->addForceAtPosition(aim * 40.f, hit->point, physics::ForceMode::Impulse);
//
// Forces act on simulated bodies only: kinematic bodies and bodies not in the world ignore them.
// A velocity set before the body is in the world is applied when it enters.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class btRigidBody;

namespace physics {

class Collider;

enum class ForceMode {
    Force,          // newtons, spread over the next fixed step
    Acceleration,   // like Force, ignoring mass
    Impulse,        // newton-seconds, at once
    VelocityChange  // like Impulse, ignoring mass
};

class RigidBody : public core::Behaviour {
public:
    float mass() const { return mass_; }
    void setMass(float mass);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool useGravity);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    // Per-second slow-down of linear (drag) and angular motion; 0 is none.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float angularDrag);

    core::Vec3 velocity() const;
    void setVelocity(const core::Vec3& velocity);
    // Radians per second about each world axis.
    core::Vec3 angularVelocity() const;
    void setAngularVelocity(const core::Vec3& angularVelocity);

    void addForce(const core::Vec3& force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const core::Vec3& force, const core::Vec3& position, ForceMode mode = ForceMode::Force);
    void addTorque(const core::Vec3& torque, ForceMode mode = ForceMode::Force);

    bool isSleeping() const;
    void wakeUp();

    // The collider this body drives, if it is in the world.
    Collider* collider() const;

private:
    friend class Collider;

    void onEnable() final;
    void onDisable() final;
    // The Bullet body, when this body is simulated (not kinematic) and in the world.
    btRigidBody* simulated() const;
    void refreshColliders();

    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool live_ = false;  // between onEnable and onDisable
    core::Vec3 velocity_{0.f};
    core::Vec3 angularVelocity_{0.f};
    core::Ref<Collider> primary_;
};

}  // namespace physics
