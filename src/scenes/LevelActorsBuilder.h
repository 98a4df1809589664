#pragma once
// Places a mission's civilians, background characters, hostage room, vehicles and dogs under its
// level object (LevelBuilder calls it once the level's soldiers are built, so boss cars find the
// soldiers they carry).
#include "content/MissionDefinition.h"
#include "platform/core/Scene.h"

namespace scenes {

class LevelActorsBuilder {
public:
    static void build(core::Scene& scene, core::GameObject& level, const content::MissionDefinition& mission);
};

}  // namespace scenes
