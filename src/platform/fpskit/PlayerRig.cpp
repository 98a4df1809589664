/*
 * Assembles the player hierarchy from the root down and wires its components to each other. The
 * prefabs are registered first, then come the body, the eye, the weapon manager and one inactive
 * object per weapon setting. The same InputState is handed to the walker, the player and the
 * weapon manager, which is how one set of controls drives them all. References are assigned
 * explicitly, so these links do not depend on hierarchy searches.
 */
#include "platform/fpskit/PlayerRig.h"

#include "platform/core/Prefab.h"
#include "platform/fpskit/Explosive.h"
#include "platform/fpskit/InputState.h"
#include "platform/fpskit/Kit.h"
#include "platform/fpskit/Player.h"
#include "platform/fpskit/Walker.h"
#include "platform/fpskit/Weapon.h"
#include "platform/fpskit/WeaponManager.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

namespace fpskit {

namespace {

// Creates the weapon's object inactive and leaves it so; nothing in the rig code switches it on.
Weapon* addWeapon(core::Scene& scene, core::Transform& parent, const WeaponSettings& settings) {
    core::GameObject* object = scene.createObject(settings.weaponName, &parent);
    object->setActive(false);
    auto* weapon = object->addComponent<Weapon>();
    // Assigns just the WeaponSettings part of the Weapon; what Weapon declares itself is
    // untouched. The magazine is filled after this so that it uses the copied size.
    static_cast<WeaponSettings&>(*weapon) = settings;
    weapon->bulletsLeft = weapon->bulletsPerMag;
    // Clip names by weapon: "M4_fire", "M4_reload"; the game registers and synthesises them.
    if (!settings.isThrowable) {
        weapon->fireSound = settings.weaponName + "_fire";
        weapon->reloadSound = settings.needsAmmo ? settings.weaponName + "_reload" : std::string();
        weapon->emptySound = settings.needsAmmo ? "empty_click" : "";
    }
    if (settings.needsAmmo && !settings.isThrowable) {
        core::GameObject* muzzle = scene.createObject("Muzzle", &object->transform());
        muzzle->transform().setLocalPosition({0.f, -0.08f, 0.5f});
        auto* flash = muzzle->addComponent<render::ParticleSystem>();
        flash->preset = render::ParticlePreset::MuzzleFlash;
        // The flash must wait for a shot instead of playing when its object wakes. At 200
        // particles a second for 0.05 seconds, one burst is about 10 particles.
        flash->playOnAwake = false;
        flash->duration = 0.05f;
        flash->emissionRate = 200.f;
        flash->startLifetime = 0.05f;
        flash->startSpeed = 1.f;
        flash->startSize = 0.15f;
        weapon->muzzleFlash = flash;
    }
    return weapon;
}

}  // namespace

// Runs for every rig built, so the checks also keep a second rig from adding the same names again.
void registerKitPrefabs() {
    if (!core::PrefabRegistry::has(kGrenadePrefab))
        core::PrefabRegistry::add({std::string(kGrenadePrefab), [](core::Scene& s) {
                                       return buildExplosive(s, std::string(kGrenadePrefab), false);
                                   }});
    if (!core::PrefabRegistry::has(kFlashBangPrefab))
        core::PrefabRegistry::add({std::string(kFlashBangPrefab), [](core::Scene& s) {
                                       return buildExplosive(s, std::string(kFlashBangPrefab), true);
                                   }});
}

core::GameObject* buildPlayerRig(core::Scene& scene, const RigOptions& options) {
    registerKitPrefabs();

    core::GameObject* root = scene.createObject(options.name);
    root->tag = std::string(Kit::kTagPlayer);
    root->transform().setPositionAndRotation(options.position, options.rotation);
    auto* input = root->addComponent<InputState>();
    // Added before the Walker, whose awake() creates a capsule of its own when it finds none.
    auto* capsule = root->addComponent<physics::CapsuleCollider>();
    capsule->setRadius(options.radius);
    capsule->setHeight(options.height);
    // Half the height puts the capsule's lowest point at the root's origin: height 1.8 gives a
    // centre at 0.9 and a span from 0 to 1.8.
    capsule->setCenter({0.f, 0.5f * options.height, 0.f});
    auto* walker = root->addComponent<Walker>();
    walker->radius = options.radius;
    walker->height = options.height;
    walker->input = input;

    core::GameObject* eye = scene.createObject("Eye", &root->transform());
    eye->transform().setLocalPosition({0.f, options.eyeHeight, 0.f});
    auto* camera = eye->addComponent<render::Camera>();
    camera->fieldOfView = 60.f;
    auto* held = eye->addComponent<render::HeldWeapon>();
    auto* player = eye->addComponent<Player>();
    player->heldWeapon = held;
    player->camera = camera;
    player->input = input;
    player->walker = walker;
    // The eye did not exist when the Walker was added, so a search for a head at that moment would
    // have found nothing.
    walker->head = &eye->transform();

    core::GameObject* weaponsObject = scene.createObject("Weapons", &eye->transform());
    auto* weapons = weaponsObject->addComponent<WeaponManager>();
    weapons->input = input;
    weapons->camera = camera;
    weapons->player = player;
    weapons->bodyRoot = &root->transform();
    weapons->firstWeapon = options.firstWeapon;
    player->weaponManager = weapons;

    core::Transform& hand = weaponsObject->transform();
    for (const WeaponSettings& settings : options.weapons) {
        Weapon* w = addWeapon(scene, hand, settings);
        w->manager = weapons;
        (settings.isThrowable ? weapons->grenadeOrder : weapons->weaponsOrder).emplace_back(&w->gameObject());
    }
    weapons->currentGrenade = 0;
    // Without throwables, front() would be invalid, so the grenade fields keep their defaults.
    if (!weapons->grenadeOrder.empty()) {
        weapons->grenadeWeapon = weapons->grenadeOrder.front()->getComponent<Weapon>();
        weapons->grenadeWeaponNumber = weapons->grenadeWeapon->weaponNumber;
    }

    // Hung from the root, not the eye, so its height above the feet does not follow the view.
    core::GameObject* bulletPoint = scene.createObject("BulletPoint", &root->transform());
    bulletPoint->tag = std::string(Kit::kTagBulletPoint);
    bulletPoint->transform().setLocalPosition({0.f, options.bulletPointHeight, 0.f});
    return root;
}

}  // namespace fpskit
