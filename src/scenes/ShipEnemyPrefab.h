#pragma once
// A ship-deck enemy (characters::ShipEnemy) as placed by a mission's "shipEnemies":
//
//   <name>          layer 8; ShipEnemy, NavAgent, Animator (content/animators/ship_enemy.json),
//                   ShipEnemyPose, AudioSource
//     Legs, Torso, Head   unseen hit colliders tagged "EnemyBody", "EnemyBody", "EnemyHead", each
//                         with a HitPoint and a kinematic rigid body (the ragdoll)
//     Rifle               unseen: the gun dropped at death
//     Model               the shown body (SoldierModel, look Deckhand: whites and a white cap),
//                         posed with the zones and carried by them once they fall
//     Muzzle              the flash and the origin of the firing ray
//     Detector            trigger sphere tagged "NPC" with a kinematic rigid body and a HitPoint
//   <name>Waypoints beside the enemy: its waypoints
//
// A WALKER needs a waypoint; `currentIndex` must name one of them. Either fault, or an unknown
// sound, fails the build with the file and field named.
#include <string>

#include "content/ShipEnemyRecords.h"
#include "platform/core/Scene.h"

namespace scenes {

class ShipEnemyPrefab {
public:
    static constexpr int kLayer = 8;

    static core::GameObject* build(core::Scene& scene, const content::ShipEnemyPlacement& placement,
                                   core::Transform* parent, const std::string& where = {});
};

}  // namespace scenes
