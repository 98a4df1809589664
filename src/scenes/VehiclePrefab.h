#pragma once
// A level's vehicles and guard dogs as a mission file places them:
//
//   <name>         car, truck or helicopter: VahicleController (HeliController), WaypointMover on
//                  its path, a kinematic body so it moves its solid parts; a boss car also has a
//                  BossCar that lets its soldiers out at the path's end or when it is wrecked
//     <name>Body, <name>Cabin, Wheel<i>; a helicopter <name>Tail, <name>Rotor (spinning)
//   "CarWreck", "TruckWreck", "HeliWreck"  burnt-out shells with fire and smoke
//   <name>         dog: Dog_Behaviour, NavAgent, ClipPlayer ("Walk", "IdleA", "Run", "Graze"),
//                  its head "bone3"
//   <name>Points   beside each dog: its post and patrol points
#include <string>
#include <vector>

#include "content/VehicleRecords.h"
#include "platform/core/Scene.h"

namespace scenes {

class VehiclePrefab {
public:
    // A boss car's soldiers are found by name among those already built (the validator makes sure
    // they are placed).
    static core::GameObject* buildVehicle(core::Scene& scene, const content::VehiclePlacement& placement,
                                          core::Transform* parent);
    static core::GameObject* buildDog(core::Scene& scene, const content::DogPlacement& placement,
                                      core::Transform* parent);
    static void registerPrefabs();
};

}  // namespace scenes
