#pragma once
// A soldier of the second kind (characters::EnemyController) as placed by a mission's "gunmen":
//
//   <name>          layer 8; EnemyController, Animator (content/animators/gunman.json), GunmanPose,
//                   EnemyLocator (health bar), and the movement parts the placement gives
//                   (EnemyMovementController, EnemyRunningController, EnemyTakePositionController)
//     Legs, Torso, Head   unseen zones where the body is; Torso and Head are hit colliders tagged
//                         "EnemyBody" and "EnemyHead", each with a GunmanHitZone (and a kinematic
//                         rigid body when the soldier falls as a ragdoll; Legs then has one too)
//     Rifle               unseen: where the rifle is held
//     Model               the shown body (SoldierModel, look Gunman): a navy uniform, a red-banded
//                         helmet and a pack, no vest, so he reads apart from the first kind
//     Muzzle              where his shots start; its child MuzzleFlash is the flash
//     Center              where a soldier above the ground fires from
//     Sight               (with a sight radius) trigger sphere with a GunmanSight
#include <string>

#include "content/GunmanRecords.h"
#include "platform/core/Scene.h"

namespace scenes {

class GunmanPrefab {
public:
    static constexpr int kLayer = 8;
    static constexpr float kHealthBarHeight = 2.15f;

    // `where` names the placement for error messages: "<file>: /gunmen/3".
    static core::GameObject* build(core::Scene& scene, const content::GunmanPlacement& placement,
                                   core::Transform* parent, const std::string& where = {});
};

}  // namespace scenes
