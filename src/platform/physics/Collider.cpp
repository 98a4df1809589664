/*
 * Keeps one Bullet body in step with an engine transform, in the direction its mode asks for.
 * Enabling lists the collider in the world and ends in rebuild, which takes the body out, applies
 * shape, mass, flags and pose, and puts it back. The world calls syncFromTransform for colliders
 * whose transform changed, then recordBeforeStep and writeBack around the simulation.
 * syncedVersion_ ties both directions together, so a pose written by physics is not read back as a
 * move by game code. A RigidBody's primary_ names the one collider it simulates.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace physics {

namespace {

// Bullet treats mass 0 as immovable, so a simulated body needs a mass above it.
constexpr float kMinMass = 1e-3f;

// Engine drag means "this much slower per second"; Bullet wants the fraction of velocity lost per
// second, applied as (1 - d)^dt. Matching one fixed step of v / (1 + drag * dt) gives this.
float dampingFor(float drag) {
    if (drag <= 0.f) return 0.f;
    const float dt = core::Time::fixedDeltaTime();
    // Drag 1 at a step of 0.02 gives 1 - 1.02^-50, about 0.63; raised over one step, (1 -
    // 0.63)^0.02 is 1 / 1.02 again.
    return std::clamp(1.f - std::pow(1.f + drag * dt, -1.f / dt), 0.f, 1.f);
}

}  // namespace

Collider::Collider() : serial_(nextSerial_++) {}

// Searches the object itself first and then its parents, passing over bodies that are not live, so
// an outer body can take over from a disabled inner one.
RigidBody* Collider::nearestLiveBody(const core::GameObject& object) {
    for (const core::Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (auto* body = dynamic_cast<RigidBody*>(component.get()); body && body->live_) return body;
    return nullptr;
}

RigidBody* Collider::attachedRigidBody() const {
    return attached_.get();
}

Collider::~Collider() {
    // Normally gone in onDisable; this covers a world torn down out of order, without call-backs.
    if (world_) leaveWorld(false);
}

// An unchanged value returns early because a rebuild also wakes the neighbours. A real change
// needs one: the pair filter has to judge this body's pairs afresh.
void Collider::setTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    if (world_) rebuild();
}

void Collider::setCenter(const core::Vec3& center) {
    center_ = center;
    if (world_) rebuild();
}

void Collider::shapeChanged() {
    shapeDirty_ = true;
    if (world_) rebuild();
}

// world_ has to be set before refreshAttachment, whose rebuild adds the body through it.
void Collider::onEnable() {
    PhysicsWorld& world = PhysicsWorld::instance();
    world_ = &world;
    world.add(*this);
    transform().addObserver(*this);
    refreshAttachment();
}

void Collider::transformChanged() {
    if (queuedMove_ || !world_) return;
    queuedMove_ = true;
    world_->moved_.push_back(this);
}

void Collider::onDisable() {
    if (world_) leaveWorld(true);
}

// The world is kept in a local because world_ is cleared before the exits go out. Both destructors
// pass notify as false, which skips the hand-over to siblings and the call-backs.
void Collider::leaveWorld(bool notify) {
    PhysicsWorld* world = world_;
    if (inBullet_) removeFromBullet();
    transform().removeObserver(*this);
    std::vector<PhysicsWorld::PairRefs> exits = world->unlist(*this);
    world_ = nullptr;
    RigidBody* body = attached_.get();
    if (body && body->primary_ == this) {
        body->primary_ = nullptr;
        // Hand the body to another collider of the object, unless the whole object is going.
        const core::GameObject& object = gameObject();
        // primary_ is already empty here, so the first sibling able to claim it becomes the
        // simulated one and later siblings find it taken.
        if (notify && object.activeInHierarchy() && !object.isDestroyRequested())
            for (Collider* sibling : object.getComponents<Collider>())
                if (sibling != this && sibling->world_) sibling->refreshAttachment();
    }
    attached_.reset();
    // Last, once this collider is out of every list: a call-back may enable it again.
    if (notify) world->sendExits(exits);
}

// Attachment is tested before movedByCode_, so a primary collider stays dynamic even after game
// code moved it, while the body's other colliders follow as kinematic.
Collider::Mode Collider::desiredMode() const {
    const RigidBody* body = attached_.get();
    if (body && body->primary_ == this) return body->isKinematic() ? Mode::Kinematic : Mode::Dynamic;
    if (body || movedByCode_) return Mode::Kinematic;
    return Mode::Static;
}

// The old body is released before the new one is claimed. A collider on a child object attaches to
// the body but cannot become primary, since the body must sit on the same object.
void Collider::refreshAttachment() {
    RigidBody* body = nearestLiveBody(gameObject());
    RigidBody* old = attached_.get();
    if (old && old != body && old->primary_ == this) old->primary_ = nullptr;
    attached_ = body;
    if (body && &body->gameObject() == &gameObject() && !body->primary_) body->primary_ = this;
    rebuild();
}

// The bounds are read while the body is still in the world, as they mark the region to wake
// afterwards.
void Collider::removeFromBullet() {
    btVector3 lo, hi;
    body_->getAabb(lo, hi);
    world_->dynamicsWorld().removeRigidBody(body_.get());
    inBullet_ = false;
    // Bodies asleep on this one would otherwise hang in the air.
    world_->wakeBodiesIn(lo, hi);
}

void Collider::rebuild() {
    RigidBody* body = attached_.get();
    const bool drives = body && body->primary_ == this;
    if (inBullet_) {
        // Velocities are saved in the RigidBody before removal and set again below, so changing a
        // shape in mid-flight does not stop the object.
        if (mode_ == Mode::Dynamic && drives) {
            body->velocity_ = toVec3(body_->getLinearVelocity());
            body->angularVelocity_ = toVec3(body_->getAngularVelocity());
        }
        removeFromBullet();
    }

    const core::Transform& t = transform();
    const core::Vec3 scale = t.lossyScale();
    if (shapeDirty_ || !shape_ || glm::abs(scale) != shapeScale_) {
        shapeScale_ = glm::abs(scale);
        std::unique_ptr<btCollisionShape> fresh = makeShape(shapeScale_);
        // The body is pointed at the new shape before the move assignment frees the old one.
        if (body_) body_->setCollisionShape(fresh.get());
        shape_ = std::move(fresh);
        shapeDirty_ = false;
    }
    if (!body_) {
        btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, shape_.get());
        body_ = std::make_unique<btRigidBody>(info);
        body_->setUserPointer(this);
    }

    mode_ = desiredMode();
    const float mass = mode_ == Mode::Dynamic ? std::max(body->mass(), kMinMass) : 0.f;
    btVector3 inertia(0.f, 0.f, 0.f);
    // Inertia depends on the shape, so this follows the shape update; mass 0 keeps zero inertia.
    if (mass > 0.f) shape_->calculateLocalInertia(mass, inertia);
    body_->setMassProps(mass, inertia);
    body_->updateInertiaTensor();

    int flags =
        body_->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                       btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (mode_ == Mode::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (mode_ == Mode::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body_->setCollisionFlags(flags);

    const core::Quat rotation = t.rotation();
    // The offset uses the signed scale although the shape uses the absolute one, so a negative
    // scale mirrors the centre. A centre of (0, 0.9, 0) at scale 2 lies 1.8 along the object's up
    // axis.
    const btTransform pose(toBt(rotation), toBt(t.position() + rotation * (center_ * scale)));
    body_->setWorldTransform(pose);
    body_->setInterpolationWorldTransform(pose);
    if (mode_ == Mode::Dynamic) {
        body_->setLinearVelocity(toBt(body->velocity_));
        body_->setAngularVelocity(toBt(body->angularVelocity_));
        applyDynamics();
    } else {
        body_->setLinearVelocity(btVector3(0.f, 0.f, 0.f));
        body_->setAngularVelocity(btVector3(0.f, 0.f, 0.f));
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    }
    body_->setInterpolationLinearVelocity(body_->getLinearVelocity());
    body_->setInterpolationAngularVelocity(body_->getAngularVelocity());
    velocityBefore_ = core::Vec3(0.f);

    // Group and mask stay wide open: PhysicsWorld's pair filter decides who meets whom.
    world_->dynamicsWorld().addRigidBody(body_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (mode_ == Mode::Kinematic) body_->forceActivationState(DISABLE_DEACTIVATION);
    if (mode_ == Mode::Dynamic) {
        // Forced, because a plain state change is ignored on a body that was kinematic and still
        // has deactivation disabled.
        body_->forceActivationState(ACTIVE_TAG);
        body_->setDeactivationTime(0.f);
    }
    inBullet_ = true;
    syncedVersion_ = t.worldVersion();
}

void Collider::applyDynamics() {
    const RigidBody* body = attached_.get();
    if (!body || !body_) return;
    if (body->useGravity()) {
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(toBt(world_->gravity()));
    } else {
        // With this flag set before the body is added, addRigidBody does not give it the world's
        // gravity.
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0.f, 0.f, 0.f));
    }
    body_->setDamping(dampingFor(body->drag()), dampingFor(body->angularDrag()));
    body_->activate(true);
}

void Collider::syncFromTransform() {
    const core::Transform& t = transform();
    // rebuild and writeBack store the version they leave behind, so a collider queued by such a
    // change ends here.
    if (t.worldVersion() == syncedVersion_) return;
    const core::Vec3 scale = t.lossyScale();
    const core::Quat rotation = t.rotation();
    const btTransform pose(toBt(rotation), toBt(t.position() + rotation * (center_ * scale)));
    if (glm::abs(scale) != shapeScale_) {
        if (mode_ == Mode::Static) movedByCode_ = true;
        rebuild();
        return;
    }
    syncedVersion_ = t.worldVersion();
    const btTransform& current = body_->getWorldTransform();
    // A version can change while the pose stays equal; returning here keeps a static collider from
    // turning kinematic for nothing.
    if (pose.getOrigin() == current.getOrigin() && pose.getBasis() == current.getBasis()) return;
    if (mode_ == Mode::Static) {
        // Moved once, so it may move again: kinematic bodies wake what they touch and meet triggers.
        movedByCode_ = true;
        rebuild();
        return;
    }
    body_->setWorldTransform(pose);
    if (mode_ == Mode::Dynamic) {
        // A teleport: no sweep from the old place.
        body_->setInterpolationWorldTransform(pose);
        body_->activate(true);
    }
    // Kinematic bodies keep their interpolation pose: Bullet derives their velocity from the move.
    world_->dynamicsWorld().updateSingleAabb(body_.get());
}

// Taken before the solver changes velocities, so a collision can report the speed of the impact.
// Static colliders keep the zero set in rebuild.
void Collider::recordBeforeStep() {
    if (mode_ == Mode::Static) return;
    velocityBefore_ = toVec3(body_->getLinearVelocity());
    awakeBeforeStep_ = body_->isActive();
}

// A body that fell asleep during this step still gets its last pose written; one asleep before and
// after has nothing new to write.
void Collider::writeBack() {
    if (mode_ != Mode::Dynamic || !(awakeBeforeStep_ || body_->isActive())) return;
    core::Transform& t = transform();
    const btTransform& pose = body_->getWorldTransform();
    const core::Quat rotation = toQuat(pose.getRotation());
    // Undoes the centre offset that rebuild added, so the transform gets the object's origin and
    // not the shape's centre.
    t.setPositionAndRotation(toVec3(pose.getOrigin()) - rotation * (center_ * t.lossyScale()), rotation);
    syncedVersion_ = t.worldVersion();
}

}  // namespace physics
