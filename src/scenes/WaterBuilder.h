#pragma once
// Builds a level's water (content::LevelWater) under the level object:
//
//   Water                  the pickups, mines and balloons
//     <pickup>             trigger box with an InWaterPickups, a glowing satchel in it; only the
//                          first is active, each lights the next
//     PickupPointer        a LookAtPoint arrow over the agent's start, turned to the next pickup
//     <mine>               a spiked sphere tagged "Metal", bobbing on a Floater
//     <balloon>            Hang_Enemy rising to riseTo, a balloon and rope over its gunman
//                          (GunmanPrefab, in the balloon's space)
//     <balloon>Folded      with a launch box: Hang_Test holding the balloon folded on the ground
//     <balloon>Launch      trigger box whose HangLaunchTrigger sends it up when the agent enters
//   Swimmer (on the agent's body, the object tagged "Player")  trigger sphere with SwimmerDamage
//                          and its Floater, the splash, the blast a mine leaves
#include "content/MissionDefinition.h"
#include "platform/core/Scene.h"

namespace scenes {

class WaterBuilder {
public:
    static void build(core::Scene& scene, core::GameObject& level, const content::MissionDefinition& mission);
};

}  // namespace scenes
