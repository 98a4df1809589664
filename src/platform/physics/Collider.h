#pragma once
// Base of the collider components (BoxCollider, SphereCollider, CapsuleCollider). While enabled and
// active, a collider is part of the physics world: static by default, kinematic once game code
// moves its transform (soldiers walking, doors), simulated when a RigidBody on its object drives it.
// A trigger blocks nothing; it reports overlaps to every Behaviour of both objects through
// onTriggerEnter / onTriggerExit.
//
//   GameObject* zone = scene.createObject("AlarmZone");
//   auto* box = zone->addComponent<physics::BoxCollider>();
//   box->setSize({10.f, 3.f, 10.f});
//   box->setTrigger(true);
//   zone->addComponent<AlarmZone>();  // overrides onTriggerEnter(physics::Collider& other)
//
// Tag and layer are read from the object when asked, so a later tag change is seen. The
// transform's lossy scale scales the shape. Colliders under the same RigidBody (on its object or
// below it) never touch each other. With several colliders on a rigid body's object, the first
// one is simulated and the others follow it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TransformObserver.h"

class btCollisionShape;
class btRigidBody;

namespace physics {

class PhysicsWorld;
class RigidBody;

class Collider : public core::Behaviour, private core::TransformObserver {
public:
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    // Offset of the shape in the object's local space.
    core::Vec3 center() const { return center_; }
    void setCenter(const core::Vec3& center);

    const std::string& tag() const { return gameObject().tag; }
    bool compareTag(std::string_view tag) const { return gameObject().tag == tag; }
    int layer() const { return gameObject().layer; }

    // The nearest enabled RigidBody on this object or above it, if any.
    RigidBody* attachedRigidBody() const;
    bool isInWorld() const { return world_ != nullptr; }
    // Colliders follow their transform from the physics step, not from per-frame call-backs.
    bool usesFrameCallbacks() const override { return false; }

protected:
    // Rounded shapes never shrink below this radius, however small the collider or its scale.
    static constexpr float kMinRadius = 1e-3f;

    Collider();
    // The shape centred on the collider, sized for the given (absolute) world scale.
    virtual std::unique_ptr<btCollisionShape> makeShape(const core::Vec3& scale) const = 0;
    // Subclasses call this after changing a dimension.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend class RigidBody;

    enum class Mode : std::uint8_t { Static, Kinematic, Dynamic };

    void onEnable() final;
    void onDisable() final;
    // Queues this collider on its world's moved list, once until the next sync.
    void transformChanged() override;

    // Puts the Bullet body into the world again with current settings: mode, shape, flags, pose.
    void rebuild();
    void removeFromBullet();
    // Re-reads which RigidBody owns this collider, then rebuilds.
    void refreshAttachment();
    // Gravity and damping of a simulated body.
    void applyDynamics();
    Mode desiredMode() const;
    static RigidBody* nearestLiveBody(const core::GameObject& object);
    // Follows a transform changed by game code since the last sync.
    void syncFromTransform();
    void recordBeforeStep();
    // Simulated bodies only: the new pose goes back into the transform.
    void writeBack();
    void leaveWorld(bool notify);

    PhysicsWorld* world_ = nullptr;
    std::size_t index_ = 0;     // place in the world's collider list
    std::uint64_t serial_ = 0;  // stable order of contact pairs and call-backs
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btRigidBody> body_;
    core::Ref<RigidBody> attached_;
    std::uint64_t syncedVersion_ = 0;
    core::Vec3 shapeScale_{0.f};
    core::Vec3 center_{0.f};
    core::Vec3 velocityBefore_{0.f};  // linear velocity before the current step
    Mode mode_ = Mode::Static;
    bool trigger_ = false;
    bool movedByCode_ = false;
    bool inBullet_ = false;
    bool shapeDirty_ = true;
    bool awakeBeforeStep_ = false;
    bool queuedMove_ = false;

    static inline std::uint64_t nextSerial_ = 1;
};

}  // namespace physics
