#pragma once
// An enemy soldier as placed by a mission file:
//
//   <name>            layer 8; TerroristController, NavAgent, Animator (content/animators/soldier.json),
//                     EnemyLocator (health bar), AudioSource for fire sounds (the controller adds a
//                     second one for the rest)
//     Legs, Body, Head  colliders tagged "Legs", "Body", "Head", each with a BodyPartDamage; posed
//                       with the Rifle by the soldier's SoldierPose
//     Muzzle            where the firing ray and the tracer start
//     DeathPlacement    where a bubble or hanging figure replaces the soldier
//     Detection         (with a detection radius) trigger sphere with an EnemyTrigger
//   <name>Points      beside the soldier: its walking, alert, cover and move-while-fire points,
//                     which stay put while the soldier walks
//
// Sound names are looked up in the clip registry; an unknown one fails the build with the file
// and field named.
#include <string>

#include "content/MissionDefinition.h"
#include "platform/core/Scene.h"

namespace scenes {

class SoldierPrefab {
public:
    static constexpr int kLayer = 8;
    static constexpr float kHealthBarHeight = 2.1f;

    // `where` names the placement for error messages: "<file>: /enemies/3".
    static core::GameObject* build(core::Scene& scene, const content::EnemyPlacement& placement,
                                   core::Transform* parent, const std::string& where = {});
    // The templates soldiers use: "SoldierTracer", "EnemyHealthBar", "BubbleRagdoll", "NetRagdoll",
    // "HangRagdoll", "DroppedRifle" and "FallenSoldier" (each added unless a prefab of that name
    // exists).
    static void registerPrefabs();
};

}  // namespace scenes
