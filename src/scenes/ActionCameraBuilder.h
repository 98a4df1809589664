#pragma once
// Builds the mission scene's bullet camera from the opened mission's settings: the second camera,
// the muzzle point and the camera's start point on the player's eye, the bullet of each shooting
// mode (a glowing slug with a trail) and the trapped figure it leaves in the soldier's place.
//
//   ActionCameraBuilder::build(scene, mission, *player, *canvas);   // null: the mission has none
#include "content/MissionDefinition.h"
#include "mechanics/ActionCamera.h"
#include "platform/core/Scene.h"
#include "platform/fpskit/Player.h"

namespace scenes {

class ActionCameraBuilder {
public:
    static mechanics::ActionCamera* build(core::Scene& scene, const content::MissionDefinition& mission,
                                          fpskit::Player& player, core::GameObject& canvas);
    // The templates by name, registered once: "BubbleBullet", "NetBullet", "HangerBullet",
    // "TrappedInBubble", "TrappedInNet", "TrappedHanging", "BulletMuzzleBurst".
    static void registerPrefabs();
};

}  // namespace scenes
