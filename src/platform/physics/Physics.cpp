/*
 * Forwards each call to the PhysicsWorld of the engine that is current at that moment. No world is
 * cached here, so a call made after the engine changes reaches the new one, and a call needs a
 * current engine. The spatial queries are not pure reads: the world first takes over transforms
 * changed since its last sync, which can rebuild bodies.
 */
#include "platform/physics/Physics.h"

namespace physics {

// Gives nullopt for a miss and also for a zero or non-finite direction or a distance that is not
// positive.
std::optional<RaycastHit> Physics::raycast(const core::Vec3& origin, const core::Vec3& direction, float maxDistance,
                                           LayerMask layerMask, QueryTriggers triggers) {
    return PhysicsWorld::instance().raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::raycastPast(const core::Transform& shooter, const core::Vec3& origin,
                                               const core::Vec3& direction, float maxDistance, LayerMask layerMask,
                                               QueryTriggers triggers) {
    return PhysicsWorld::instance().raycastPast(shooter, origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::raycastAll(const core::Vec3& origin, const core::Vec3& direction, float maxDistance,
                                            LayerMask layerMask, QueryTriggers triggers) {
    return PhysicsWorld::instance().raycastAll(origin, direction, maxDistance, layerMask, triggers);
}

// The world clears the list before searching, so results of an earlier query do not pile up.
std::size_t Physics::raycastAll(const core::Vec3& origin, const core::Vec3& direction, float maxDistance,
                                std::vector<RaycastHit>& out, LayerMask layerMask, QueryTriggers triggers) {
    return PhysicsWorld::instance().raycastAll(origin, direction, maxDistance, out, layerMask, triggers);
}

std::vector<Collider*> Physics::overlapSphere(const core::Vec3& center, float radius, LayerMask layerMask,
                                              QueryTriggers triggers) {
    return PhysicsWorld::instance().overlapSphere(center, radius, layerMask, triggers);
}

std::size_t Physics::overlapSphere(const core::Vec3& center, float radius, std::vector<Collider*>& out,
                                   LayerMask layerMask, QueryTriggers triggers) {
    return PhysicsWorld::instance().overlapSphere(center, radius, out, layerMask, triggers);
}

core::Vec3 Physics::gravity() {
    return PhysicsWorld::instance().gravity();
}

// Reaches sleeping bodies too, because the world reapplies gravity to its simulated colliders and
// wakes them.
void Physics::setGravity(const core::Vec3& gravity) {
    PhysicsWorld::instance().setGravity(gravity);
}

}  // namespace physics
