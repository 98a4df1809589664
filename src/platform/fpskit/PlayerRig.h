#pragma once
// Builds the whole first-person player in a scene and returns its root:
//
//   Player            tag "Player"; Walker, CapsuleCollider (feet at the origin), InputState
//     Eye             at eyeHeight; render::Camera, fpskit::Player
//       Weapons       WeaponManager (firstWeapon = 1: weaponsOrder[1])
//         (one object per entry of options.weapons, named after it; with the shipped
//         content/weapons.json: Knife, M1911, M4, Sniper in weaponsOrder, then the throwables
//         Grenade and FlashBang in grenadeOrder, the first of them the grenadeWeapon)
//       (each weapon that needs ammunition has a child "Muzzle" with its muzzle-flash ParticleSystem)
//     BulletPoint     tag "BulletPoint", at bulletPointHeight: where enemies aim
//
// No weapon is owned: the game marks weapons owned (haveWeapon) and selects them. The kit's
// "Grenade" and "FlashBang" prefabs are registered if no prefab of that name exists yet.
//
//   core::GameObject* rig = fpskit::buildPlayerRig(scene, {.position = start, .weapons = *readWeaponFile(path, ctx)});
//   auto* weapons = rig->getComponentInChildren<fpskit::WeaponManager>(true);
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/fpskit/WeaponSettings.h"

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
    // Copied into the weapons in this order; the throwables go to grenadeOrder, the rest to
    // weaponsOrder. The magazines start full, the reserve unlimited (-1).
    std::vector<WeaponSettings> weapons;
};

core::GameObject* buildPlayerRig(core::Scene& scene, const RigOptions& options = {});

// The kit's explosive prefabs a throwable may name.
inline constexpr std::string_view kGrenadePrefab = "Grenade";
inline constexpr std::string_view kFlashBangPrefab = "FlashBang";

// Adds the kit's "Grenade" and "FlashBang" prefabs unless prefabs of those names exist.
void registerKitPrefabs();

}  // namespace fpskit
