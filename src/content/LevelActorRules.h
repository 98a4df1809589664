#pragma once
// The rules over a level's civilians, hostage room, vehicles and dogs that no single field can
// state: a boss car's soldiers must be placed, and the hostage room needs a water stream and a
// smoke for each pipe piece.
#include "content/MissionDefinition.h"
#include "platform/schema/ReadContext.h"

namespace content {

class LevelActorRules {
public:
    static void check(const MissionDefinition& mission, schema::ReadContext& ctx);
};

}  // namespace content
