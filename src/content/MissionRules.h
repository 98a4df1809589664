#pragma once
// The rules a mission must follow beyond the kinds and limits of its schema: it must have a main
// task and be winnable (enough enemies, bomb sites and wave kills), its side tasks must be
// countable, its waves must start in order, its boxes must stay in the playable world and its
// soldiers must fit the level's crowd (LevelLimits). Each rule reports its own message at the field
// to fix. Run it on a record that read without errors.
//
//   content::MissionRules::check(mission, ctx);
//   // /levelConditions/totalEnemies: asks for 6 kills but the mission places only 5 enemies
#include "content/MissionDefinition.h"
#include "platform/schema/ReadContext.h"

namespace content {

class MissionRules {
public:
    // A random wave-start sound is drawn from the first this many clips.
    static constexpr std::size_t kWaveSoundCount = 10;

    static void check(const MissionDefinition& mission, schema::ReadContext& ctx);
};

}  // namespace content
