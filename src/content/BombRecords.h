#pragma once
// The bomb records of a mission file: how long the plant control is held, what a planted bomb's
// blast does, each site's hurdle and the bombs lying in the level for the player to pick up.
// Their defaults and limits live in BombSchema.cpp only; mechanics::PlantBomb and
// mechanics::PlantedBombBehaviour embed the two settings records and get a copy when the level
// they belong to is built or opened.
//
//   "plantBomb": { "bombPlantTime": 5 },
//   "bombSites": [ { "name": "GateSite", ..., "sphereRadiusForBlast": 6,
//                    "hurdle": { "center": [0, 1.2, 30], "size": [4, 2.4, 0.6], "material": "wood" } } ],
//   "bombPickups": [ { "name": "BombCase", "position": [3, 0, 12] } ]
#include <string>
#include <type_traits>

#include <glm/vec3.hpp>

#include "platform/schema/RecordSchema.h"

namespace content {

// The plant control: held for more than bombPlantTime seconds, it throws the bomb into place. The
// timer reads whole seconds as one digit, so the time stays below ten seconds.
struct PlantBombSettings {
    float bombPlantTime{};

    static const PlantBombSettings& defaults();
};

// A planted bomb's blast: the camera shake it starts, the sphere in which hurdles break and
// soldiers are hit, and what a soldier inside takes.
struct PlantedBombSettings {
    float shakeCameraAmount{};
    float shakeCameraTime{};
    float sphereRadiusForBlast{};
    float blastDamage{};

    static const PlantedBombSettings& defaults();
};

// The blocked passage of a bomb site: a solid box tagged "Hurdle" that the site's blast removes.
struct BombHurdle {
    glm::vec3 center{};
    glm::vec3 size{};
    float rotationY{};
    std::string material;
};

// A bomb lying in the level: the player picks it up by walking into it.
struct BombPickup {
    std::string name;
    glm::vec3 position{};  // on the ground
};

const schema::RecordSchema<PlantBombSettings>& schemaFor(std::type_identity<PlantBombSettings>);
const schema::RecordSchema<PlantedBombSettings>& schemaFor(std::type_identity<PlantedBombSettings>);
const schema::RecordSchema<BombHurdle>& schemaFor(std::type_identity<BombHurdle>);
const schema::RecordSchema<BombPickup>& schemaFor(std::type_identity<BombPickup>);

}  // namespace content
