#pragma once
// Turns one mission file into its level object in the mission scene: the level controller and its
// definition, static geometry, the start point, trigger volumes, bomb sites and the soldiers of
// the level and of its waves. The level object starts inactive; the game controller opens it.
#include "content/MissionDefinition.h"
#include "platform/core/Scene.h"

namespace scenes {

class LevelBuilder {
public:
    static constexpr int kGeometryLayer = 0;
    static core::GameObject* build(core::Scene& scene, const content::MissionDefinition& mission);
};

}  // namespace scenes
