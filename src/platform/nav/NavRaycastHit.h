#pragma once
// What a straight walk over the navmesh met: the first edge of the walkable area crossed, if any.
//
//   nav::NavRaycastHit ray = mesh->raycast(soldierFeet, playerFeet);
//   if (!ray.hit) walkStraightTo(playerFeet);       // nothing in the way on the ground
#include "platform/core/Math.h"

namespace nav {

struct NavRaycastHit {
    bool hit = false;          // true when an edge stopped the walk before its end
    core::Vec3 position{0.f};  // where the walk stopped (the end itself when nothing was hit)
    core::Vec3 normal{0.f};    // the hit edge's normal, horizontal; zero without a hit
    float distance = 0.f;      // horizontal distance walked from the start
};

}  // namespace nav
