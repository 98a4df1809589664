/*
 * Gives game code a static front to the world, with defaults that make a plain ray run through all
 * layers and pass through triggers. Queries for several results come in two forms: one returns a
 * fresh vector, the other fills a list owned by the caller, whose storage can be reused from frame
 * to frame.
 */
#pragma once
// Physics queries and settings for game code, on the running engine's PhysicsWorld.
//
//   using physics::Physics;
//   if (auto hit = Physics::raycast(camera.position(), camera.forward(), 800.f, kShootable)) fireAt(*hit);
//   for (physics::Collider* c : Physics::overlapSphere(blast, 6.f, physics::layerBit(kLayerEnemy)))
//       if (auto* soldier = c->getComponent<Soldier>()) soldier->knockDown();
#include <optional>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace physics {

// Holds no state of its own, so settings made here last as long as the world behind it.
class Physics {
public:
    Physics() = delete;

    // The direction need not have unit length; it is normalised, and maxDistance counts in world
    // units along it.
    static std::optional<RaycastHit> raycast(const core::Vec3& origin, const core::Vec3& direction,
                                             float maxDistance = PhysicsWorld::kInfinity,
                                             LayerMask layerMask = kAllLayers,
                                             QueryTriggers triggers = QueryTriggers::Ignore);
    // The closest hit on anything but the shooter and its children.
    static std::optional<RaycastHit> raycastPast(const core::Transform& shooter, const core::Vec3& origin,
                                                 const core::Vec3& direction,
                                                 float maxDistance = PhysicsWorld::kInfinity,
                                                 LayerMask layerMask = kAllLayers,
                                                 QueryTriggers triggers = QueryTriggers::Ignore);
    // Hits come back sorted from nearest to farthest, and are not cut off at the first solid
    // collider.
    static std::vector<RaycastHit> raycastAll(const core::Vec3& origin, const core::Vec3& direction,
                                              float maxDistance = PhysicsWorld::kInfinity,
                                              LayerMask layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::Ignore);
    // Returns the number of hits, equal to out.size(); an invalid ray leaves the list empty.
    static std::size_t raycastAll(const core::Vec3& origin, const core::Vec3& direction, float maxDistance,
                                  std::vector<RaycastHit>& out, LayerMask layerMask = kAllLayers,
                                  QueryTriggers triggers = QueryTriggers::Ignore);
    // Each collider appears once however many contact points it has, in no promised order.
    static std::vector<Collider*> overlapSphere(const core::Vec3& center, float radius,
                                                LayerMask layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Ignore);
    // A radius of zero or less finds nothing and still empties the list.
    static std::size_t overlapSphere(const core::Vec3& center, float radius, std::vector<Collider*>& out,
                                     LayerMask layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);

    static core::Vec3 gravity();
    static void setGravity(const core::Vec3& gravity);
};

}  // namespace physics
