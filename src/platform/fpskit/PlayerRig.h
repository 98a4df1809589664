#pragma once
// Builds the whole first-person player in a scene and returns its root:
//
//   Player            tag "Player"; Walker, CapsuleCollider (feet at the origin), InputState
//     Eye             at eyeHeight; render::Camera, fpskit::Player
//       Weapons       WeaponManager (firstWeapon = 1, the M1911)
//         Knife       weapon number 1 (weaponsOrder[0]), melee
//         M1911       weapon number 2, gunId 1 (weaponsOrder[1])
//         M4          weapon number 3, gunId 2 (weaponsOrder[2])
//         Sniper      weapon number 4, gunId 3 (weaponsOrder[3])
//         Grenade     weapon number 8, throwable "Grenade" (grenadeOrder[0], the grenadeWeapon)
//         FlashBang   weapon number 8, throwable "FlashBang" (grenadeOrder[1])
//       (each gun has a child "Muzzle" with its muzzle-flash ParticleSystem)
//     BulletPoint     tag "BulletPoint", at bulletPointHeight: where enemies aim
//
// No weapon is owned: the game marks weapons owned (haveWeapon) and selects them. The kit's
// "Grenade" and "FlashBang" prefabs are registered if no prefab of that name exists yet.
//
//   core::GameObject* rig = fpskit::buildPlayerRig(scene, {.position = start});
//   auto* weapons = rig->getComponentInChildren<fpskit::WeaponManager>(true);
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace fpskit {

struct RigOptions {
    std::string name = "Player";
    core::Vec3 position{0.f};
    core::Quat rotation{1.f, 0.f, 0.f, 0.f};
    float radius = 0.35f;
    float height = 1.8f;
    float eyeHeight = 1.6f;
    float bulletPointHeight = 1.3f;
    int firstWeapon = 1;
};

core::GameObject* buildPlayerRig(core::Scene& scene, const RigOptions& options = {});

// Adds the kit's "Grenade" and "FlashBang" prefabs unless prefabs of those names exist.
void registerKitPrefabs();

}  // namespace fpskit
