/*
 * Casts a ray that can pass through one object's own colliders. Without an object to ignore, a
 * single raycast answers; otherwise all hits are gathered and filtered.
 */
#include "platform/fpskit/KitQuery.h"

#include "platform/physics/PhysicsWorld.h"

namespace fpskit {

std::optional<physics::RaycastHit> KitQuery::firstHit(const core::Vec3& origin, const core::Vec3& direction,
                                                      float maxDistance, physics::LayerMask mask,
                                                      const core::Transform* ignore,
                                                      std::vector<physics::RaycastHit>& scratch) {
    auto& world = physics::PhysicsWorld::instance();
    if (!ignore) return world.raycast(origin, direction, maxDistance, mask);
    world.raycastAll(origin, direction, maxDistance, scratch, mask);
    // Distances are not compared here, so the result is nearest only because the list runs nearest
    // first.
    for (const physics::RaycastHit& hit : scratch)
        if (hit.collider && !belongsTo(*hit.collider, ignore)) return hit;
    return std::nullopt;
}

}  // namespace fpskit
