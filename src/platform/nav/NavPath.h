#pragma once
// A path over the navmesh: its corners from start to end and whether it reaches the goal.
//
//   nav::NavPath path = mesh->findPath(soldierFeet, coverPoint);
//   if (path.status == nav::PathStatus::Complete) runTo(path.corners.back());
//   float metres = path.length();
#include <vector>

#include "platform/core/Math.h"

namespace nav {

enum class PathStatus {
    Complete,  // ends at the goal
    Partial,   // the goal cannot be reached: ends at the reachable point nearest to it
    Invalid,   // no path at all (start or goal off the mesh)
};

struct NavPath {
    PathStatus status = PathStatus::Invalid;
    // Start, turning points, end. Empty when the path is invalid.
    std::vector<core::Vec3> corners;

    float length() const {
        float sum = 0.f;
        for (std::size_t i = 1; i < corners.size(); ++i) sum += glm::distance(corners[i - 1], corners[i]);
        return sum;
    }
};

}  // namespace nav
