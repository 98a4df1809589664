#pragma once
// The physics world of the running game (an engine system on Bullet). Each fixed step it follows
// colliders that game code moved, steps the simulation once, writes simulated poses back, then
// sends trigger enter/exit and collision-enter call-backs. Queries see poses moved by game code
// in the same frame. Game code usually goes through the static helpers in Physics.h.
//
//   auto& world = physics::PhysicsWorld::instance();  // core::Engine::current().system<PhysicsWorld>()
//   world.setGravity({0.f, -9.81f, 0.f});
//   if (auto hit = world.raycast(eye, forward, 500.f, physics::layerBit(kLayerWorld))) ...
//
// Call-backs go to every Behaviour (enabled or not) of an object that is active, not being
// destroyed and not in a scene being unloaded. A collider that is disabled, deactivated or
// destroyed while inside a trigger sends the exit at once. Triggers need one side to be moving
// (kinematic or simulated): two colliders that never move never meet.
//
// Colliders hear of their transforms' moves and queue themselves; before each step and before a
// query the world syncs only the queued ones, so a batch of queries in a frame pays for the moves
// once and a still scene costs nothing. The vector-filling query overloads allocate nothing.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"
#include "platform/physics/QueryFilter.h"
#include "platform/physics/RaycastHit.h"

namespace core {
class Engine;
class Transform;
}  // namespace core

class btDiscreteDynamicsWorld;
class btVector3;

namespace physics {

class Collider;

class PhysicsWorld : public core::EngineSystem {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(core::Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& instance();

    core::Vec3 gravity() const { return gravity_; }
    void setGravity(const core::Vec3& gravity);

    void fixedStep(float dt) override;
    // Objects of a scene being unloaded get no more call-backs (kept objects still hear the exits).
    void beforeSceneUnload(core::Scene& scene) override { unloading_ = &scene; }

    // The closest hit along the ray within maxDistance.
    std::optional<RaycastHit> raycast(const core::Vec3& origin, const core::Vec3& direction,
                                      float maxDistance = kInfinity, LayerMask layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Ignore);
    // The closest hit on anything but the shooter and its children: a character's shot past its
    // own hit zones, without gathering every hit.
    std::optional<RaycastHit> raycastPast(const core::Transform& shooter, const core::Vec3& origin,
                                          const core::Vec3& direction, float maxDistance = kInfinity,
                                          LayerMask layerMask = kAllLayers,
                                          QueryTriggers triggers = QueryTriggers::Ignore);
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> raycastAll(const core::Vec3& origin, const core::Vec3& direction,
                                       float maxDistance = kInfinity, LayerMask layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore);
    // Same, into a caller's vector (cleared first) so per-frame queries need not allocate.
    std::size_t raycastAll(const core::Vec3& origin, const core::Vec3& direction, float maxDistance,
                           std::vector<RaycastHit>& out, LayerMask layerMask = kAllLayers,
                           QueryTriggers triggers = QueryTriggers::Ignore);
    // Colliders that overlap the sphere, each once.
    std::vector<Collider*> overlapSphere(const core::Vec3& center, float radius, LayerMask layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Ignore);
    std::size_t overlapSphere(const core::Vec3& center, float radius, std::vector<Collider*>& out,
                              LayerMask layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);

    std::size_t colliderCount() const { return colliders_.size(); }

private:
    friend class Collider;
    friend class RigidBody;
    struct Bullet;
    struct Dispatcher;
    struct PairFilter;

    struct Overlap {
        Collider* a;  // lower serial first
        Collider* b;
        bool entered;  // enter sent, so an exit is owed
    };
    struct Touch {
        Collider* a;
        Collider* b;
    };
    struct Contact {
        Collider* a;
        Collider* b;
        bool trigger;
        core::Vec3 point, normal, relativeVelocity;  // normal and velocity as seen from a
    };
    enum class EventKind : std::uint8_t { TriggerEnter, TriggerExit, CollisionEnter };
    struct Event {
        EventKind kind;
        core::Ref<Collider> a, b;
        core::Vec3 point, normal, relativeVelocity;
    };
    struct PairRefs {
        core::Ref<Collider> a, b;
    };

    // Only moving colliders may pair with each other; triggers need a moving partner.
    static bool canPair(const Collider& a, const Collider& b);
    static bool pairLess(const Collider* a0, const Collider* b0, const Collider* a1, const Collider* b1);

    btDiscreteDynamicsWorld& dynamicsWorld();
    void add(Collider& collider);
    // Forgets the collider and every pair with it; returns the trigger exits it owes.
    std::vector<PairRefs> unlist(Collider& collider);
    void sendExits(const std::vector<PairRefs>& exits);
    void wakeBodiesIn(const btVector3& aabbMin, const btVector3& aabbMax);
    void syncMoved();
    std::optional<RaycastHit> closestHit(const core::Transform* past, const core::Vec3& origin,
                                         const core::Vec3& direction, float maxDistance, LayerMask layerMask,
                                         QueryTriggers triggers);
    void reserveForPairs();
    void collectContacts();
    void mergeOverlaps();
    void mergeTouches();
    void deliverEvents();
    bool hasOverlap(const Collider* a, const Collider* b) const;
    Overlap* findOverlap(const Collider* a, const Collider* b);
    bool hasTouch(const Collider* a, const Collider* b) const;
    void sendTrigger(EventKind kind, const core::Ref<Collider>& self, const core::Ref<Collider>& other);
    void sendCollision(const core::Ref<Collider>& self, const core::Ref<Collider>& other, const core::Vec3& point,
                       const core::Vec3& normal, const core::Vec3& relativeVelocity);

    std::unique_ptr<Bullet> bullet_;
    core::Vec3 gravity_{0.f, -9.81f, 0.f};
    std::vector<Collider*> colliders_;
    std::vector<Collider*> moved_, syncing_;  // moved since the last sync / being synced now
    std::vector<Overlap> overlaps_, overlapsNext_;
    std::vector<Touch> touches_, touchesNext_;
    std::vector<Contact> found_;
    std::vector<Event> events_;
    const core::Scene* unloading_ = nullptr;  // until the next collider or step: the scene is gone by then
};

}  // namespace physics
