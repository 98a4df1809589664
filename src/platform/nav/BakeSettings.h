#pragma once
// How a level's navmesh is baked: the size of the soldiers who walk it and the grid that samples
// the level. The defaults suit a soldier on foot; a finer cell size gives tighter corners at the
// cost of bake time.
//
//   nav::BakeSettings settings;
//   settings.agentRadius = 0.5f;          // keep agents half a metre off walls
//   settings.agentMaxClimb = 0.3f;        // steps higher than this are walls
//   nav::NavMeshSystem::instance().bake(*level, settings);
#include "platform/physics/QueryFilter.h"

namespace nav {

struct BakeSettings {
    // The walkable area keeps this far from walls and edges, in metres.
    float agentRadius = 0.4f;
    // Overhangs lower than this are not walkable under.
    float agentHeight = 1.8f;
    // Ledges up to this height are stepped over (kerbs, stairs).
    float agentMaxClimb = 0.4f;
    // Steepest walkable slope, in degrees.
    float agentMaxSlope = 45.f;
    // Horizontal and vertical sampling of the level, in metres.
    float cellSize = 0.2f;
    float cellHeight = 0.05f;
    // Walkable islands smaller than this (square metres) are dropped: tops of crates and posts.
    float minRegionArea = 2.f;
    // How many agents the mesh's crowd can hold at once.
    int maxAgents = 64;
    // Only colliders on these layers shape the mesh.
    physics::LayerMask layers = physics::kAllLayers;
};

}  // namespace nav
