#pragma once
// Turns one mission file into its level object in the mission scene: the level controller and its
// definition, static geometry, the start point, trigger volumes, bomb sites and the soldiers of
// the level and of its waves. The level object starts inactive; the game controller opens it, and
// it then loads its navmesh baked ahead (content/navmesh/) or bakes it.
#include <string>

#include "content/MissionDefinition.h"
#include "platform/core/Scene.h"
#include "platform/nav/BakeSettings.h"

namespace scenes {

class LevelBuilder {
public:
    static constexpr int kGeometryLayer = 0;
    // Places in the level's crowd beyond its soldiers, for the other walkers a level may hold.
    static constexpr int kCrowdHeadroom = 16;
    static core::GameObject* build(core::Scene& scene, const content::MissionDefinition& mission);

    // The file a mission's navmesh baked ahead goes by, in content/navmesh/: the mission number and
    // a key of everything that shapes the mesh (its boxes and the bake settings), so a level whose
    // geometry changed never loads a stale mesh. "mission01-3f2a9c0d11e4b7a5.nav"
    static std::string bakedNavMeshName(const content::MissionDefinition& mission, const nav::BakeSettings& settings);
};

}  // namespace scenes
