#pragma once
// The water of a level: the agent swims there (a metal object touching him is his end, a lost
// mission), a chain of underwater pickups that count as kills with a pointer to the next one,
// floating metal mines, and lookouts lifted on balloons. Read at the mission's top level:
//
//   "swimmer": true,
//   "waterPickups": [ { "name": "Satchel1", "position": [0, 0.5, 8] }, ... ],   // taken in this order
//   "mines": [ { "name": "Mine1", "position": [3, 0.4, 12] } ],
//   "hangingEnemies": [ { "name": "NorthBalloon", "position": [10, 1, 30], "riseTo": [10, 9, 30],
//                         "gunman": { "name": "NorthLookout", "position": [0, 0, 0], "HP": 40 } } ]
//
// A hanging lookout is a gunman (see GunmanRecords.h) placed under his balloon, in its space. With
// a `launchSize`, the balloon lies folded at `position` until the agent enters the box of that
// size around `launchCenter`; only then is it swapped for the lookout, who starts to rise.
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

#include "content/GunmanRecords.h"
#include "platform/schema/RecordSchema.h"

namespace content {

struct WaterPickupPlacement {
    std::string name;
    glm::vec3 position{};
    glm::vec3 size{};  // of the volume the agent swims through
};

// A mine floating on the water (characters::Floater: spin and bob), tagged "Metal".
struct MinePlacement {
    std::string name;
    glm::vec3 position{};
    float amplitude{};
    float frequency{};
    float degreesPerSecond{};
};

// characters::Hang_Enemy rising from `position` to `riseTo` at hangTime units a second.
struct HangingEnemyPlacement {
    std::string name;
    glm::vec3 position{};
    glm::vec3 riseTo{};
    float hangTime{};
    GunmanPlacement gunman;
    glm::vec3 launchCenter{};
    glm::vec3 launchSize{};  // all zero: up from the start
};

struct LevelWater {
    bool swimmer{};
    std::vector<WaterPickupPlacement> waterPickups;
    std::vector<MinePlacement> mines;
    std::vector<HangingEnemyPlacement> hangingEnemies;
};

const schema::RecordSchema<WaterPickupPlacement>& schemaFor(std::type_identity<WaterPickupPlacement>);
const schema::RecordSchema<MinePlacement>& schemaFor(std::type_identity<MinePlacement>);
const schema::RecordSchema<HangingEnemyPlacement>& schemaFor(std::type_identity<HangingEnemyPlacement>);
const schema::RecordSchema<LevelWater>& schemaFor(std::type_identity<LevelWater>);

// The schemas above, for content_check --schema.
std::vector<schema::SchemaDescription> waterSchemas();

}  // namespace content
