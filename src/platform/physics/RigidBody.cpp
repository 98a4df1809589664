/*
 * Keeps a body's settings and velocities in the component and passes them on to the Bullet body
 * that its primary collider owns. Two lookups gate that access: collider() needs the collider to
 * be in Bullet, and simulated() also needs it to be dynamic. Setters store their value first, so
 * it is kept even when there is no Bullet body to receive it. Forces and torques have no such
 * store and are dropped without a simulated body.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"

namespace physics {

void RigidBody::onEnable() {
    live_ = true;
    refreshColliders();
}

void RigidBody::onDisable() {
    // The velocities are copied out before the refresh below, because velocity() and
    // angularVelocity() fall back to these fields once collider() returns null.
    if (btRigidBody* body = simulated()) {
        velocity_ = toVec3(body->getLinearVelocity());
        angularVelocity_ = toVec3(body->getAngularVelocity());
    }
    live_ = false;
    // When the whole object goes, its colliders leave the world by themselves.
    const core::GameObject& object = gameObject();
    if (object.activeInHierarchy() && !object.isDestroyRequested()) refreshColliders();
}

void RigidBody::refreshColliders() {
    for (Collider* collider : getComponentsInChildren<Collider>())
        if (collider->world_) collider->refreshAttachment();
}

// Null covers both an empty reference and a collider that is outside Bullet, so callers use body_
// after this one check.
Collider* RigidBody::collider() const {
    Collider* c = primary_.get();
    return c && c->inBullet_ ? c : nullptr;
}

btRigidBody* RigidBody::simulated() const {
    Collider* c = collider();
    return c && c->mode_ == Collider::Mode::Dynamic ? c->body_.get() : nullptr;
}

// Unlike setKinematic, this has no check for an equal value, so each call on a body in the world
// rebuilds it.
void RigidBody::setMass(float mass) {
    mass_ = mass;
    if (Collider* c = collider()) c->rebuild();
}

void RigidBody::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (Collider* c = collider()) c->rebuild();
}

void RigidBody::setUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (simulated()) collider()->applyDynamics();
}

void RigidBody::setDrag(float drag) {
    drag_ = drag;
    if (simulated()) collider()->applyDynamics();
}

void RigidBody::setAngularDrag(float angularDrag) {
    angularDrag_ = angularDrag;
    if (simulated()) collider()->applyDynamics();
}

// Reads Bullet for kinematic bodies too, whereas setVelocity reaches Bullet only for simulated
// ones.
core::Vec3 RigidBody::velocity() const {
    if (Collider* c = collider()) return toVec3(c->body_->getLinearVelocity());
    return velocity_;
}

void RigidBody::setVelocity(const core::Vec3& velocity) {
    velocity_ = velocity;
    if (btRigidBody* body = simulated()) {
        body->setLinearVelocity(toBt(velocity));
        // Bullet does not integrate a sleeping body, so without this the new velocity would have
        // no effect until something else woke it.
        body->activate(true);
    }
}

core::Vec3 RigidBody::angularVelocity() const {
    if (Collider* c = collider()) return toVec3(c->body_->getAngularVelocity());
    return angularVelocity_;
}

void RigidBody::setAngularVelocity(const core::Vec3& angularVelocity) {
    angularVelocity_ = angularVelocity;
    if (btRigidBody* body = simulated()) {
        body->setAngularVelocity(toBt(angularVelocity));
        body->activate(true);
    }
}

void RigidBody::addForce(const core::Vec3& force, ForceMode mode) {
    btRigidBody* body = simulated();
    if (!body) return;
    body->activate(true);
    const btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet multiplies force by the inverse mass, so dividing by it first cancels the
            // mass. With an inverse mass of 0.05, an acceleration of 3 becomes a force of 60, and
            // 60 * 0.05 gives 3 again.
            body->applyCentralForce(f / body->getInvMass());
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body->setLinearVelocity(body->getLinearVelocity() + f);
            break;
    }
}

void RigidBody::addForceAtPosition(const core::Vec3& force, const core::Vec3& position, ForceMode mode) {
    btRigidBody* body = simulated();
    if (!body) return;
    body->activate(true);
    // Bullet takes the point of application relative to the centre of mass; a raw world position
    // would make the spin depend on the distance from the world origin.
    const btVector3 arm = toBt(position) - body->getCenterOfMassPosition();
    const btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            body->applyForce(f / body->getInvMass(), arm);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            // Goes through an impulse, not setLinearVelocity as in addForce, so that the arm adds
            // spin as well. Only the linear part is free of mass; the spin still depends on the
            // inertia.
            body->applyImpulse(f / body->getInvMass(), arm);
            break;
    }
}

void RigidBody::addTorque(const core::Vec3& torque, ForceMode mode) {
    btRigidBody* body = simulated();
    if (!body) return;
    body->activate(true);
    const btVector3 t = toBt(torque);
    // The mass-free modes scale by the inertia, as the linear ones scale by the mass.
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Inverting the inverse world inertia gives the inertia itself, which cancels when
            // Bullet integrates. With an inertia of 5 about an axis, a request of 2 becomes a
            // torque of 10 and turns the body at 2 radians per second squared.
            body->applyTorque(body->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + t);
            break;
    }
}

bool RigidBody::isSleeping() const {
    Collider* c = collider();
    // A body that is kinematic or outside the world reports false, as does one that is only about
    // to fall asleep.
    return c && c->mode_ == Collider::Mode::Dynamic && c->body_->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::wakeUp() {
    if (btRigidBody* body = simulated()) body->activate(true);
}

}  // namespace physics
