#pragma once
// Everything of a level besides its soldiers, geometry and bombs that the level builder places:
// civilians, background characters, the hostage room, vehicles and dogs. Read at the mission's
// top level (the mission schema embeds it), so a mission file writes "civilians": [...] beside
// "enemies".
#include <optional>
#include <type_traits>
#include <vector>

#include "content/CivilianRecords.h"
#include "content/HostageRecords.h"
#include "content/VehicleRecords.h"
#include "platform/schema/RecordSchema.h"

namespace content {

struct LevelActors {
    std::vector<CivilianPlacement> civilians;
    std::vector<FleeingCivilianPlacement> fleeingCivilians;
    std::vector<AudiencePlacement> audience;
    std::optional<HostageRoom> hostageRoom;
    std::vector<VehiclePlacement> vehicles;
    std::vector<DogPlacement> dogs;

    // How many of them walk with a navigation agent, and so need a place in the level's crowd.
    std::size_t walkerCount() const { return civilians.size() + fleeingCivilians.size() + dogs.size(); }
};

const schema::RecordSchema<CivilianSettings>& schemaFor(std::type_identity<CivilianSettings>);
const schema::RecordSchema<CivilianPlacement>& schemaFor(std::type_identity<CivilianPlacement>);
const schema::RecordSchema<FleeingCivilianPlacement>& schemaFor(std::type_identity<FleeingCivilianPlacement>);
const schema::RecordSchema<AudiencePlacement>& schemaFor(std::type_identity<AudiencePlacement>);
const schema::RecordSchema<PipePiece>& schemaFor(std::type_identity<PipePiece>);
const schema::RecordSchema<HostageRoom>& schemaFor(std::type_identity<HostageRoom>);
const schema::RecordSchema<VehicleSettings>& schemaFor(std::type_identity<VehicleSettings>);
const schema::RecordSchema<VehiclePlacement>& schemaFor(std::type_identity<VehiclePlacement>);
const schema::RecordSchema<DogSettings>& schemaFor(std::type_identity<DogSettings>);
const schema::RecordSchema<DogPlacement>& schemaFor(std::type_identity<DogPlacement>);
const schema::RecordSchema<LevelActors>& schemaFor(std::type_identity<LevelActors>);

// The schemas above, for content_check --schema.
std::vector<schema::SchemaDescription> levelActorSchemas();

}  // namespace content
