/*
 * Turns one gunman placement into a root object with its components, and hangs the body zones,
 * shown model, muzzle, centre point and optional sight sphere under it. The EnemyController is the
 * hub: it is given the animator, health bar, sound and aiming points, while the hit zones and the
 * sight point back to it through their owner field. It therefore has to be added before any zone
 * is built. The placement's hasRagdoll flag decides how the zones are set up: with kinematic rigid
 * bodies, or with plain colliders that the controller lists.
 */
#include "scenes/GunmanPrefab.h"

#include "characters/EnemyController.h"
#include "characters/EnemyGunMuzzelController.h"
#include "characters/EnemyLocator.h"
#include "characters/EnemyMovementController.h"
#include "characters/EnemyRunningController.h"
#include "characters/EnemyTakePositionController.h"
#include "characters/GunmanHitZone.h"
#include "characters/GunmanPose.h"
#include "characters/GunmanSight.h"
#include "mission/LevelController.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "scenes/ActorParts.h"
#include "scenes/ClipLookup.h"
#include "scenes/SoldierModel.h"
#include "scenes/SoldierPrefab.h"

namespace scenes {

namespace {

// A part that catches shots (or only carries a rifle) while the model shows the body.
core::GameObject* unseenZone(core::Scene& scene, core::GameObject& soldier, const char* name, render::MeshShape mesh,
                             const core::Vec3& at, const core::Vec3& size) {
    // The colour is never seen, because the renderer is switched off straight after; shape() has
    // to return an object that carries a MeshRenderer, as the next line uses it unchecked.
    core::GameObject* part = ActorParts::shape(scene, name, &soldier.transform(), mesh, at, size, "#000000");
    part->getComponent<render::MeshRenderer>()->setEnabled(false);
    return part;
}

// Adds one zone that passes hits to the given controller. The head flag picks three things
// together: the sphere shape, the "EnemyHead" tag and the zone's own head mark, so they cannot
// disagree. The zone keeps a plain pointer to owner, which must live as long as the zone does.
core::GameObject* hitZone(core::Scene& scene, core::GameObject& soldier, characters::EnemyController& owner,
                          const char* name, const core::Vec3& at, const core::Vec3& size, bool head, bool ragdoll,
                          float mass) {
    core::GameObject* part =
        unseenZone(scene, soldier, name, head ? render::MeshShape::Sphere : render::MeshShape::Box, at, size);
    part->tag = head ? "EnemyHead" : "EnemyBody";
    part->layer = GunmanPrefab::kLayer;
    physics::Collider* collider = nullptr;
    if (head) {
        auto* sphere = part->addComponent<physics::SphereCollider>();
        sphere->setRadius(0.5f);
        collider = sphere;
    } else {
        collider = part->addComponent<physics::BoxCollider>();
    }
    auto* zone = part->addComponent<characters::GunmanHitZone>();
    zone->owner = &owner;
    zone->head = head;
    // A ragdoll part gets a kinematic body, which forces and gravity do not move until that
    // setting is cleared. Only the other kind is entered in owner.colliders, so this builder puts
    // two entries there for a plain soldier (Torso, Head) and none for a ragdoll.
    if (ragdoll) {
        auto* body = part->addComponent<physics::RigidBody>();
        body->setMass(mass);
        body->setKinematic(true);
    } else {
        owner.colliders.emplace_back(collider);
    }
    return part;
}

}  // namespace

core::GameObject* GunmanPrefab::build(core::Scene& scene, const content::GunmanPlacement& placement,
                                      core::Transform* parent, const std::string& where) {
    // Must run before the registry is asked for "EnemyHealthBar" below. It runs again for every
    // gunman built, so the registration has to bear repeating.
    SoldierPrefab::registerPrefabs();  // the health bar's panel
    core::GameObject* root = scene.createObject(placement.name, parent);
    root->layer = kLayer;
    root->transform().setLocalPosition(placement.position);
    root->transform().setLocalEulerAngles({0.f, placement.rotationY, 0.f});

    auto* animator = root->addComponent<anim::Animator>();
    animator->setController(ActorParts::animator("gunman.json"));
    // Each movement component exists only if the placement has its record. The cast to the
    // settings base copies just those settings and leaves the component's other fields as
    // constructed.
    if (placement.sideStep)
        static_cast<content::SideStepSettings&>(*root->addComponent<characters::EnemyMovementController>()) =
            *placement.sideStep;
    if (placement.run)
        static_cast<content::RunSettings&>(*root->addComponent<characters::EnemyRunningController>()) = *placement.run;
    if (placement.takePosition)
        static_cast<content::TakePositionSettings&>(*root->addComponent<characters::EnemyTakePositionController>()) =
            *placement.takePosition;
    auto* bar = root->addComponent<characters::EnemyLocator>();
    bar->healthPanel = core::PrefabRegistry::get("EnemyHealthBar");
    // The head zone is centred at 1.67 and 0.27 high, so it ends near 1.805; a bar at 2.15 floats
    // about 0.35 above it.
    bar->healthPanelOffset = kHealthBarHeight;

    auto* soldier = root->addComponent<characters::EnemyController>();
    static_cast<content::EnemyControllerSettings&>(*soldier) = placement;
    soldier->animator = animator;
    soldier->healthBar = bar;
    soldier->fireSound = ClipLookup::clip(placement.fireSound, where, "fireSound");
    // The search goes up from the parent, so the LevelController must already be on the level and
    // the parent already placed under it. Without a parent the pointer is not set here.
    if (parent) soldier->levelController = parent->gameObject().getComponentInParent<mission::LevelController>();

    const bool ragdoll = placement.hasRagdoll;
    core::GameObject* legs =
        unseenZone(scene, *root, "Legs", render::MeshShape::Box, {0.f, 0.45f, 0.f}, {0.34f, 0.88f, 0.26f});
    // Legs become a hit zone only for a ragdoll; otherwise they stay an unseen shape that gets no
    // zone here. The three ragdoll masses, 15, 25 and 5, add up to 45.
    if (ragdoll) {
        legs->addComponent<physics::BoxCollider>();
        legs->tag = "EnemyBody";
        legs->addComponent<characters::GunmanHitZone>()->owner = soldier;
        auto* body = legs->addComponent<physics::RigidBody>();
        body->setMass(15.f);
        body->setKinematic(true);
    }
    hitZone(scene, *root, *soldier, "Torso", {0.f, 1.2f, 0.f}, {0.54f, 0.6f, 0.32f}, false, ragdoll, 25.f);
    hitZone(scene, *root, *soldier, "Head", {0.f, 1.67f, 0.f}, {0.27f, 0.27f, 0.27f}, true, ragdoll, 5.f);
    unseenZone(scene, *root, "Rifle", render::MeshShape::Box, {0.18f, 1.3f, 0.36f}, {0.06f, 0.08f, 0.86f});
    SoldierModel::build(scene, *root, characters::CharacterLook::preset(characters::LookPreset::Gunman));

    core::GameObject* muzzle = scene.createObject("Muzzle", &root->transform());
    // Just past the front of the rifle: its centre is at z 0.36 and it is 0.86 long, so it ends at
    // 0.79, and the muzzle sits at 0.82.
    muzzle->transform().setLocalPosition({0.18f, 1.32f, 0.82f});
    core::GameObject* flash = ActorParts::shape(scene, "MuzzleFlash", &muzzle->transform(), render::MeshShape::Sphere,
                                                core::Vec3(0.f), core::Vec3(0.16f), "#ffd27a");
    flash->getComponent<render::MeshRenderer>()->castShadows = false;
    flash->addComponent<characters::EnemyGunMuzzelController>();
    // Only the flash is switched off; the muzzle above it stays active because the controller uses
    // its transform as the bullet point.
    flash->setActive(false);
    soldier->bulletPoint = &muzzle->transform();
    core::GameObject* center = scene.createObject("Center", &root->transform());
    center->transform().setLocalPosition({0.f, 1.32f, 0.3f});
    soldier->centerPoint = &center->transform();
    root->addComponent<characters::GunmanPose>();

    // A radius of zero or less means no Sight object at all. The sphere is a trigger, so it
    // reports overlaps without blocking anyone, and no offset is given, so it is centred on the
    // root and not on the head.
    if (placement.sightRadius > 0.f) {
        core::GameObject* sight = scene.createObject("Sight", &root->transform());
        auto* sphere = sight->addComponent<physics::SphereCollider>();
        sphere->setRadius(placement.sightRadius);
        sphere->setTrigger(true);
        sight->addComponent<characters::GunmanSight>()->owner = soldier;
    }
    return root;
}

}  // namespace scenes
