#pragma once
// The schemas of the mission file, one per kind of record. Every default and limit of a mission
// lives in MissionSchema.cpp; readers elsewhere never repeat them.
//
//   schema::ReadContext ctx("mission01.json");
//   content::MissionDefinition mission;
//   content::schemaFor(std::type_identity<content::MissionDefinition>{}).read(json, mission, ctx, "");
//   for (const schema::SchemaDescription& s : content::missionSchemas()) print(s);  // reference
//
// Usually you want MissionLoader, which also resolves templates and checks the mission rules.
#include <type_traits>
#include <vector>

#include "content/MissionDefinition.h"
#include "platform/schema/RecordSchema.h"

namespace content {

const schema::RecordSchema<LevelSettings>& schemaFor(std::type_identity<LevelSettings>);
const schema::RecordSchema<MissionDefinition>& schemaFor(std::type_identity<MissionDefinition>);
const schema::RecordSchema<LevelMeta>& schemaFor(std::type_identity<LevelMeta>);
const schema::RecordSchema<LevelWithConditions>& schemaFor(std::type_identity<LevelWithConditions>);
const schema::RecordSchema<PlantBombAndFindPathData>& schemaFor(std::type_identity<PlantBombAndFindPathData>);
const schema::RecordSchema<ShootASniperData>& schemaFor(std::type_identity<ShootASniperData>);
const schema::RecordSchema<KillAllEnemiesData>& schemaFor(std::type_identity<KillAllEnemiesData>);
const schema::RecordSchema<PlantOneBombData>& schemaFor(std::type_identity<PlantOneBombData>);
const schema::RecordSchema<Box>& schemaFor(std::type_identity<Box>);
const schema::RecordSchema<TriggerVolume>& schemaFor(std::type_identity<TriggerVolume>);
const schema::RecordSchema<BombSite>& schemaFor(std::type_identity<BombSite>);
const schema::RecordSchema<SoldierSettings>& schemaFor(std::type_identity<SoldierSettings>);
const schema::RecordSchema<EnemyPlacement>& schemaFor(std::type_identity<EnemyPlacement>);
const schema::RecordSchema<Wave>& schemaFor(std::type_identity<Wave>);
const schema::RecordSchema<GameControllerSettings>& schemaFor(std::type_identity<GameControllerSettings>);

// Every schema of the mission file, the mission first.
std::vector<schema::SchemaDescription> missionSchemas();

}  // namespace content
