#include "platform/fpskit/PlayerRig.h"

#include "platform/core/Prefab.h"
#include "platform/fpskit/Explosive.h"
#include "platform/fpskit/InputState.h"
#include "platform/fpskit/Kit.h"
#include "platform/fpskit/Player.h"
#include "platform/fpskit/Walker.h"
#include "platform/fpskit/Weapon.h"
#include "platform/fpskit/WeaponManager.h"
#include "platform/fpskit/WeaponPreset.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

namespace fpskit {

namespace {

Weapon* addWeapon(core::Scene& scene, core::Transform& parent, WeaponPreset preset, bool withMuzzle) {
    core::GameObject* object = scene.createObject(std::string(presetName(preset)), &parent);
    object->setActive(false);
    auto* weapon = object->addComponent<Weapon>();
    applyPreset(*weapon, preset);
    if (withMuzzle) {
        core::GameObject* muzzle = scene.createObject("Muzzle", &object->transform());
        muzzle->transform().setLocalPosition({0.f, -0.08f, 0.5f});
        auto* flash = muzzle->addComponent<render::ParticleSystem>();
        flash->preset = render::ParticlePreset::MuzzleFlash;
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
    auto* capsule = root->addComponent<physics::CapsuleCollider>();
    capsule->setRadius(options.radius);
    capsule->setHeight(options.height);
    capsule->setCenter({0.f, 0.5f * options.height, 0.f});
    auto* walker = root->addComponent<Walker>();
    walker->radius = options.radius;
    walker->height = options.height;
    walker->input = input;

    core::GameObject* eye = scene.createObject("Eye", &root->transform());
    eye->transform().setLocalPosition({0.f, options.eyeHeight, 0.f});
    auto* camera = eye->addComponent<render::Camera>();
    camera->fieldOfView = 60.f;
    auto* player = eye->addComponent<Player>();
    player->camera = camera;
    player->input = input;
    player->walker = walker;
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
    for (WeaponPreset preset : {WeaponPreset::Knife, WeaponPreset::M1911, WeaponPreset::M4, WeaponPreset::Sniper}) {
        Weapon* w = addWeapon(scene, hand, preset, preset != WeaponPreset::Knife);
        w->manager = weapons;
        weapons->weaponsOrder.emplace_back(&w->gameObject());
    }
    for (WeaponPreset preset : {WeaponPreset::Grenade, WeaponPreset::FlashBang}) {
        Weapon* w = addWeapon(scene, hand, preset, false);
        w->manager = weapons;
        weapons->grenadeOrder.emplace_back(&w->gameObject());
    }
    weapons->currentGrenade = 0;
    weapons->grenadeWeapon = weapons->grenadeOrder.front()->getComponent<Weapon>();
    weapons->grenadeWeaponNumber = weapons->grenadeWeapon->weaponNumber;

    core::GameObject* bulletPoint = scene.createObject("BulletPoint", &root->transform());
    bulletPoint->tag = std::string(Kit::kTagBulletPoint);
    bulletPoint->transform().setLocalPosition({0.f, options.bulletPointHeight, 0.f});
    return root;
}

}  // namespace fpskit
