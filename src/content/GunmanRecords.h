#pragma once
// The records of the second soldier kind (characters::EnemyController) as a mission file places
// it under "gunmen": its settings, read by the schema in GunmanRecords.cpp (where every default
// and limit lives), and the optional movement parts a placement may give it. Field names are the
// components' own, so the prefab copies each record in one assignment.
//
//   "gunmen": [ { "name": "Lookout", "position": [4, 0, 30], "rotationY": 180, "HP": 60,
//                 "fireSpeed": 1.2, "bulletDamage": 4, "sightRadius": 40,
//                 "sideStep": { "maxMoveTo": [7, 0, 30], "movementSpeed": 1.5 } } ]
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/schema/RecordSchema.h"

namespace content {

// Side-stepping between where the soldier stands and maxMoveTo (a level position).
struct SideStepSettings {
    glm::vec3 maxMoveTo{};
    float movementSpeed{};
    float startWait{};
    bool isMoveRight{};
};

// Running between level positions, one run each time the soldier is shown its target.
struct RunSettings {
    std::vector<glm::vec3> moveToPoints;
    float firstRunDelay{};
};

// Walking into a firing position, started by the soldier's sight volume.
struct TakePositionSettings {
    glm::vec3 positionToTake{};
    bool moveRight{};
    float movementSpeed{};
    float startWaitTime{};
};

struct EnemyControllerSettings {
    int HP{};
    float fireSpeed{};
    int bulletDamage{};
    bool hasRagdoll{};
    float fireDurationMin{};
    float fireDurationMax{};
    float moveDurationMin{};
    float moveDurationMax{};
    bool cantMove{};
    bool isAboveGround{};

    static const EnemyControllerSettings& defaults();
};

struct GunmanPlacement : EnemyControllerSettings {
    std::string name;
    glm::vec3 position{};  // feet
    float rotationY{};
    // The sphere in which the soldier sees the player once the mission has started; 0: none (only
    // a hit shows it its target).
    float sightRadius{};
    std::optional<SideStepSettings> sideStep;
    std::optional<RunSettings> run;
    std::optional<TakePositionSettings> takePosition;
    std::string fireSound;
};

const schema::RecordSchema<SideStepSettings>& schemaFor(std::type_identity<SideStepSettings>);
const schema::RecordSchema<RunSettings>& schemaFor(std::type_identity<RunSettings>);
const schema::RecordSchema<TakePositionSettings>& schemaFor(std::type_identity<TakePositionSettings>);
const schema::RecordSchema<EnemyControllerSettings>& schemaFor(std::type_identity<EnemyControllerSettings>);
const schema::RecordSchema<GunmanPlacement>& schemaFor(std::type_identity<GunmanPlacement>);

std::vector<schema::SchemaDescription> gunmanSchemas();

}  // namespace content
