#pragma once
// Recast's bake: level triangles in, a Detour navmesh out. NavMeshSystem::bake runs it on the
// colliders of a level; tools and benchmarks can run it on any geometry.
//
//   nav::LevelGeometry geometry;
//   geometry.addBox({0.f, -0.5f, 0.f}, core::Quat{1.f, 0.f, 0.f, 0.f}, {20.f, 0.5f, 20.f});
//   std::unique_ptr<nav::NavMesh> mesh = nav::NavMeshBuilder::build(geometry, nav::BakeSettings{});
//
// A failed bake returns nothing and logs why (no geometry, settings out of range, nothing walkable,
// a mesh too large for one tile).
#include <memory>

#include "platform/nav/BakeSettings.h"
#include "platform/nav/LevelGeometry.h"
#include "platform/nav/NavMesh.h"

namespace nav {

class NavMeshBuilder {
public:
    static std::unique_ptr<NavMesh> build(const LevelGeometry& geometry, const BakeSettings& settings);
    // Settings Recast can work with; logs the first one that is not.
    static bool validSettings(const BakeSettings& settings);
};

}  // namespace nav
