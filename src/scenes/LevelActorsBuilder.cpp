/*
 * Adds the non-soldier actors of a mission to its level, grouping people under "Civilians" and
 * vehicles with dogs under "Vehicles". A group object is created only if one of its lists has an
 * entry, so a mission without them gets no empty parents.
 */
#include "scenes/LevelActorsBuilder.h"

#include "scenes/CivilianPrefab.h"
#include "scenes/HostageRoomBuilder.h"
#include "scenes/VehiclePrefab.h"

namespace scenes {

void LevelActorsBuilder::build(core::Scene& scene, core::GameObject& level, const content::MissionDefinition& mission) {
    const content::LevelActors& actors = mission.actors;
    core::Transform& root = level.transform();
    if (!actors.civilians.empty() || !actors.fleeingCivilians.empty() || !actors.audience.empty()) {
        core::Transform& people = scene.createObject("Civilians", &root)->transform();
        for (std::size_t i = 0; i < actors.civilians.size(); ++i)
            CivilianPrefab::buildWalker(scene, actors.civilians[i], &people,
                                        mission.sourceFile + ": /civilians/" + std::to_string(i));
        for (const content::FleeingCivilianPlacement& c : actors.fleeingCivilians)
            CivilianPrefab::buildFleeing(scene, c, &people);
        for (const content::AudiencePlacement& a : actors.audience) CivilianPrefab::buildAudience(scene, a, &people);
    }
    // The room gets the level object itself, not a group, because its controller is added to that
    // object.
    if (actors.hostageRoom) HostageRoomBuilder::build(scene, level, *actors.hostageRoom);
    if (!actors.vehicles.empty() || !actors.dogs.empty()) {
        core::Transform& traffic = scene.createObject("Vehicles", &root)->transform();
        for (const content::VehiclePlacement& v : actors.vehicles) VehiclePrefab::buildVehicle(scene, v, &traffic);
        for (const content::DogPlacement& d : actors.dogs) VehiclePrefab::buildDog(scene, d, &traffic);
    }
}

}  // namespace scenes
