#pragma once
// The schemas of the mission file, one per kind of record. Every default and limit of a mission
// lives in MissionSchema.cpp; readers elsewhere never repeat them.
//
//   content::ReadContext ctx("mission01.json");
//   content::MissionDefinition mission;
//   content::schemaFor(std::type_identity<content::MissionDefinition>{}).read(json, mission, ctx, "");
//   for (const content::SchemaDescription& s : content::missionSchemas()) print(s);  // reference
//
// Usually you want MissionLoader, which also resolves templates and checks the mission rules.
#include <type_traits>
#include <vector>

#include "content/MissionDefinition.h"
#include "content/RecordSchema.h"

namespace content {

const RecordSchema<MissionDefinition>& schemaFor(std::type_identity<MissionDefinition>);
const RecordSchema<LevelMeta>& schemaFor(std::type_identity<LevelMeta>);
const RecordSchema<LevelWithConditions>& schemaFor(std::type_identity<LevelWithConditions>);
const RecordSchema<PlantBombAndFindPathData>& schemaFor(std::type_identity<PlantBombAndFindPathData>);
const RecordSchema<ShootASniperData>& schemaFor(std::type_identity<ShootASniperData>);
const RecordSchema<KillAllEnemiesData>& schemaFor(std::type_identity<KillAllEnemiesData>);
const RecordSchema<PlantOneBombData>& schemaFor(std::type_identity<PlantOneBombData>);
const RecordSchema<Box>& schemaFor(std::type_identity<Box>);
const RecordSchema<TriggerVolume>& schemaFor(std::type_identity<TriggerVolume>);
const RecordSchema<BombSite>& schemaFor(std::type_identity<BombSite>);
const RecordSchema<EnemyPlacement>& schemaFor(std::type_identity<EnemyPlacement>);
const RecordSchema<Wave>& schemaFor(std::type_identity<Wave>);
const RecordSchema<GameControllerSettings>& schemaFor(std::type_identity<GameControllerSettings>);

// Every schema of the mission file, the mission first.
std::vector<SchemaDescription> missionSchemas();

}  // namespace content
