#pragma once
// Physics queries of the kit that look past the player's own body: the eye, the weapons and a
// thrown grenade start inside or next to the player's capsule, which must not stop them.
//
//   std::vector<physics::RaycastHit> scratch;   // kept by the caller, so no allocation per query
//   auto hit = fpskit::KitQuery::firstHit(eye, aim, 100.f, physics::kAllLayers, &playerRoot, scratch);
#include <optional>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/physics/QueryFilter.h"
#include "platform/physics/RaycastHit.h"

namespace fpskit {

class KitQuery {
public:
    // The nearest solid hit whose collider is not `ignore` or below it (ignore may be null).
    static std::optional<physics::RaycastHit> firstHit(const core::Vec3& origin, const core::Vec3& direction,
                                                       float maxDistance, physics::LayerMask mask,
                                                       const core::Transform* ignore,
                                                       std::vector<physics::RaycastHit>& scratch);
    static bool belongsTo(const physics::Collider& collider, const core::Transform* root) {
        return root && collider.transform().isChildOf(*root);
    }
};

}  // namespace fpskit
