/*
 * Turns one enemy placement from a mission into a complete soldier: the root with its components
 * and settings, three unseen hit zones, the shown model, helper points, an optional detection
 * sphere and his route. Objects he needs later, such as tracer, health bar, replacement bodies and
 * dropped rifle, are registered once by name as prefabs and handed to him as references. The
 * waypoints are built beside the soldier and not under him, so they stay put while he walks. A
 * sound name that cannot be found stops the build with an exception naming the field.
 */
#include "scenes/SoldierPrefab.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "characters/BodyPartDamage.h"
#include "characters/CharacterLook.h"
#include "characters/EnemyLocator.h"
#include "characters/EnemyTrigger.h"
#include "characters/FallenSoldier.h"
#include "characters/SoldierPose.h"
#include "characters/SoldierRig.h"
#include "characters/TerroristController.h"
#include "characters/bulletNormal.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ActorParts.h"
#include "scenes/ContentPaths.h"
#include "scenes/MaterialPalette.h"
#include "scenes/SoldierModel.h"

namespace scenes {

namespace {

// Looks by category, so a player can tell a chief from a rifleman through the scope by his
// outline as well as his colours.
characters::CharacterLook lookFor(content::Enemies category) {
    using characters::CharacterLook;
    using characters::LookPreset;
    // Two categories change a local copy of the Rifleman preset, and those without a case of their
    // own get that preset as it is. A new category therefore builds without an edit here, but
    // looks like a rifleman.
    switch (category) {
        case content::Enemies::Chief:
        case content::Enemies::Commandor:
            return CharacterLook::preset(LookPreset::Officer);
        case content::Enemies::Ranger:
            return CharacterLook::preset(LookPreset::Ranger);
        case content::Enemies::Roof: {
            CharacterLook look = CharacterLook::preset(LookPreset::Rifleman);
            look.jacket = "#5a5248";
            look.headgear = characters::Headgear::Cap;
            return look;
        }
        case content::Enemies::rocketLauncher:
            return CharacterLook::preset(LookPreset::Heavy);
        case content::Enemies::Tactical:
        case content::Enemies::TacticalExpert:
            return CharacterLook::preset(LookPreset::Tactical);
        case content::Enemies::CustomCover: {
            CharacterLook look = CharacterLook::preset(LookPreset::Rifleman);
            look.jacket = "#3a4a3e";
            return look;
        }
        default:
            return CharacterLook::preset(LookPreset::Rifleman);
    }
}

// Adds no collider: an object that should be hit or fall gets one from its caller.
core::GameObject* shape(core::Scene& scene, const char* name, core::Transform* parent, render::MeshShape mesh,
                        const core::Vec3& at, const core::Vec3& size, const char* material) {
    core::GameObject* object = scene.createObject(name, parent);
    object->transform().setLocalPosition(at);
    object->transform().setLocalScale(size);
    auto* renderer = object->addComponent<render::MeshRenderer>();
    renderer->shape = mesh;
    renderer->sharedMaterial = MaterialPalette::resolve(material);
    return object;
}

// A hit zone: seen through the model, never drawn itself.
core::GameObject* zone(core::Scene& scene, core::GameObject& soldier, const char* name, const core::Vec3& center,
                       const core::Vec3& size, bool sphere) {
    // The zone's name is also its tag, so renaming a zone changes what code that compares tags
    // will see.
    core::GameObject* part = scene.createObject(name, &soldier.transform());
    part->transform().setLocalPosition(center);
    part->transform().setLocalScale(size);
    part->tag = name;
    part->layer = SoldierPrefab::kLayer;
    // Both colliders are one unit across and sized by the object's scale. The head, scaled by
    // 0.28, ends up with a radius of 0.14.
    if (sphere) {
        part->addComponent<physics::SphereCollider>()->setRadius(0.5f);
    } else {
        part->addComponent<physics::BoxCollider>()->setSize(core::Vec3(1.f));
    }
    part->addComponent<characters::BodyPartDamage>();
    return part;
}

// Keeps the order of the names and gives an empty list for an empty one. The first unknown name
// throws, with its position in the list: a bad second fire sound is reported as `where` followed
// by "/FireSound/1".
std::vector<audio::ClipRef> clips(const std::vector<std::string>& names, const std::string& where, const char* field) {
    std::vector<audio::ClipRef> out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        audio::ClipRef clip = audio::AudioClips::get(names[i]);
        if (!clip) {
            throw std::runtime_error("broken content:\n  " + where + "/" + field + "/" + std::to_string(i) +
                                     ": unknown sound \"" + names[i] + "\"");
        }
        out.push_back(std::move(clip));
    }
    return out;
}

// Creates one child for each position, named by kind and index from zero ("Walk0", "Walk1"), and
// returns them in the mission's order. The positions are local to `parent`.
std::vector<core::Ref<core::Transform>> points(core::Scene& scene, core::Transform& parent, const char* kind,
                                               const std::vector<glm::vec3>& at) {
    std::vector<core::Ref<core::Transform>> out;
    for (std::size_t i = 0; i < at.size(); ++i) {
        core::GameObject* point = scene.createObject(kind + std::to_string(i), &parent);
        point->transform().setLocalPosition(at[i]);
        out.push_back(&point->transform());
    }
    return out;
}

core::GameObject* buildTracer(core::Scene& scene) {
    core::GameObject* tracer = shape(scene, "SoldierTracer", nullptr, render::MeshShape::Capsule, core::Vec3(0.f),
                                     {0.025f, 0.025f, 0.35f}, "#ffd27a");
    tracer->getComponent<render::MeshRenderer>()->castShadows = false;
    tracer->addComponent<characters::bulletNormal>();
    return tracer;
}

// The panel and its images take no part in raycasts, so a bar drawn over the screen cannot swallow
// a touch meant for a control.
core::GameObject* buildHealthBar(core::Scene& scene) {
    core::GameObject* panel = ui::RectTransform::createObject(scene, "EnemyHealthBar");
    ui::RectTransform::of(*panel).sizeDelta = {64.f, 8.f};
    auto* group = panel->addComponent<ui::CanvasGroup>();
    group->interactable = false;
    group->blocksRaycasts = false;
    const auto layer = [&](const char* name, ui::Color colour, float inset) {
        core::GameObject* object = ui::RectTransform::createObject(scene, name, &panel->transform());
        ui::RectTransform::of(*object).stretch({inset, inset}, {inset, inset});
        auto* image = object->addComponent<ui::Image>();
        image->color = colour;
        image->raycastTarget = false;
        return image;
    };
    layer("Back", ui::Color{0.f, 0.f, 0.f, 0.6f}, 0.f);
    // An inset of 1 on each side leaves 62 by 6 of the panel's 64 by 8, so a dark rim of "Back"
    // stays visible around the bar.
    ui::Image* bar = layer("Bar", ui::Color{0.85f, 0.12f, 0.1f, 1.f}, 1.f);
    // A filled image shows only a fraction of itself, so the bar can shorten sideways without its
    // rectangle being resized.
    bar->type = ui::Image::Type::Filled;
    bar->fillMethod = ui::Image::FillMethod::Horizontal;
    return panel;
}

// A single capsule for the replacement bodies. It has no bones or RigPiece, so it stays rigid in
// the angle given here.
core::GameObject* buildFigure(core::Scene& scene, const char* name, core::Transform* parent, const core::Vec3& at,
                              const core::Vec3& euler) {
    core::GameObject* figure =
        shape(scene, name, parent, render::MeshShape::Capsule, at, {0.45f, 0.85f, 0.35f}, "#56603f");
    figure->transform().setLocalEulerAngles(euler);
    return figure;
}

// The bubble is 2.2 across and centred on the root like the figure, which is tilted as if floating
// inside it.
core::GameObject* buildBubble(core::Scene& scene) {
    core::GameObject* root = scene.createObject("BubbleRagdoll");
    shape(scene, "Bubble", &root->transform(), render::MeshShape::Sphere, core::Vec3(0.f), core::Vec3(2.2f), "#9fd6ff");
    buildFigure(scene, "Figure", &root->transform(), core::Vec3(0.f), {20.f, 0.f, 35.f});
    return root;
}

// The quarter turn about x lays the figure down. The net spans y 0.05 to 0.55 and is 2 long,
// enough to cover him lying.
core::GameObject* buildNet(core::Scene& scene) {
    core::GameObject* root = scene.createObject("NetRagdoll");
    buildFigure(scene, "Figure", &root->transform(), {0.f, 0.25f, 0.f}, {90.f, 0.f, 0.f});
    shape(scene, "Net", &root->transform(), render::MeshShape::Box, {0.f, 0.3f, 0.f}, {1.2f, 0.5f, 2.f}, "#c8b68a");
    return root;
}

// The root is at the middle of the figure and not at his feet; the rope goes up from there.
core::GameObject* buildHang(core::Scene& scene) {
    core::GameObject* root = scene.createObject("HangRagdoll");
    shape(scene, "Rope", &root->transform(), render::MeshShape::Cylinder, {0.f, 1.6f, 0.f}, {0.04f, 1.2f, 0.04f},
          "#8a6a3a");
    buildFigure(scene, "Figure", &root->transform(), core::Vec3(0.f), core::Vec3(0.f));
    return root;
}

// Only a root and a pivot, with no mesh of its own; the FallenSoldier component is given the pivot
// to work with.
core::GameObject* buildFallen(core::Scene& scene) {
    core::GameObject* root = scene.createObject(characters::SoldierPose::kFallenPrefab);
    core::GameObject* pivot = scene.createObject("Pivot", &root->transform());
    root->addComponent<characters::FallenSoldier>()->pivot = &pivot->transform();
    return root;
}

// The box collider takes its size from the object's scale, so it matches the mesh, and the rigid
// body lets the rifle fall on its own.
core::GameObject* buildDroppedRifle(core::Scene& scene) {
    core::GameObject* rifle =
        shape(scene, "DroppedRifle", nullptr, render::MeshShape::Box, core::Vec3(0.f), {0.08f, 0.12f, 0.9f}, "#222222");
    rifle->addComponent<physics::BoxCollider>();
    rifle->addComponent<physics::RigidBody>()->setMass(3.5f);
    return rifle;
}

}  // namespace

// Runs again for each soldier built, so names already present are skipped. A prefab registered
// earlier under one of these names is kept and not replaced.
void SoldierPrefab::registerPrefabs() {
    const std::pair<const char*, core::GameObject* (*)(core::Scene&)> prefabs[] = {
        {"SoldierTracer", &buildTracer},
        {"EnemyHealthBar", &buildHealthBar},
        {"BubbleRagdoll", &buildBubble},
        {"NetRagdoll", &buildNet},
        {"HangRagdoll", &buildHang},
        {"DroppedRifle", &buildDroppedRifle},
        {characters::SoldierPose::kFallenPrefab, &buildFallen}};
    for (const auto& [name, build] : prefabs)
        if (!core::PrefabRegistry::has(name)) core::PrefabRegistry::add({name, build});
}

// The position and the turn about y are local to `parent`. The clips are looked up after the
// soldier object has been created, so when a sound is unknown and this throws, that object is
// already in the scene.
core::GameObject* SoldierPrefab::build(core::Scene& scene, const content::EnemyPlacement& placement,
                                       core::Transform* parent, const std::string& where) {
    // Has to run before the lookups by name further down, which need these prefabs to be
    // registered.
    registerPrefabs();
    core::GameObject* soldier = scene.createObject(placement.name, parent);
    soldier->layer = kLayer;
    soldier->transform().setLocalPosition(placement.position);
    soldier->transform().setLocalEulerAngles({0.f, placement.rotationY, 0.f});

    auto* fireSource = soldier->addComponent<audio::AudioSource>();
    fireSource->playOnAwake = false;
    fireSource->spatial = true;
    soldier->addComponent<anim::Animator>()->setController(ActorParts::animator("soldier.json"));
    auto* agent = soldier->addComponent<nav::NavAgent>();
    agent->speed = placement.walkSpeed;
    agent->radius = 0.35f;
    agent->stoppingDistance = 0.25f;
    auto* bar = soldier->addComponent<characters::EnemyLocator>();
    bar->healthPanel = core::PrefabRegistry::get("EnemyHealthBar");
    bar->healthPanelOffset = kHealthBarHeight;

    auto* controller = soldier->addComponent<characters::TerroristController>();
    // Copies just the SoldierSettings part of the placement and leaves the controller's other
    // members alone. The sounds are only names in the placement, so they are turned into clips one
    // list at a time below.
    static_cast<content::SoldierSettings&>(*controller) = placement;
    controller->FireSound = clips(placement.FireSound, where, "FireSound");
    controller->AlertSounds = clips(placement.AlertSounds, where, "AlertSounds");
    controller->HitSound = clips(placement.HitSound, where, "HitSound");
    controller->ReloadSound = clips(placement.ReloadSound, where, "ReloadSound");
    controller->flashSound = clips(placement.flashSound, where, "flashSound");
    controller->DeadSound = clips(placement.DeadSound, where, "DeadSound");
    controller->bullet = core::PrefabRegistry::get("SoldierTracer");
    // Three replacement bodies, for a death in a bubble, in a net or on a rope.
    controller->deadReplacementBubble = core::PrefabRegistry::get("BubbleRagdoll");
    controller->deadReplacementNet = core::PrefabRegistry::get("NetRagdoll");
    controller->deadReplacementHang = core::PrefabRegistry::get("HangRagdoll");
    controller->gunDropOnDeath = core::PrefabRegistry::get("DroppedRifle");

    // The zones are stacked from the feet up: legs from 0 to 0.9, body from 0.89 to 1.51, head
    // from 1.52 to 1.80. They are separate from the model's pieces, so a change to the figure's
    // proportions has to be made here as well.
    zone(scene, *soldier, "Legs", {0.f, 0.45f, 0.f}, {0.36f, 0.9f, 0.28f}, false);
    zone(scene, *soldier, "Body", {0.f, 1.2f, 0.f}, {0.5f, 0.62f, 0.3f}, false);
    zone(scene, *soldier, "Head", {0.f, 1.66f, 0.f}, {0.28f, 0.28f, 0.28f}, true);

    // Seen, never hit: the rifle has no collider; the model's rifle follows it.
    core::GameObject* rifle = scene.createObject("Rifle", &soldier->transform());
    // Taken from the rig's standing pose, the source the model is built from as well, so this
    // object and the visible rifle start from the same measures.
    rifle->transform().setLocalPosition(characters::SoldierRig::standing().rifle);
    SoldierModel::build(scene, *soldier, lookFor(placement.TypeOfEnemies));
    soldier->addComponent<characters::SoldierPose>();

    core::GameObject* muzzle = scene.createObject("Muzzle", &soldier->transform());
    // The muzzle is 0.55 ahead of the soldier's middle, while the front of his body zone is at
    // 0.15, so a shot fired forward starts outside his own hit zones.
    muzzle->transform().setLocalPosition({0.18f, 1.35f, 0.55f});
    controller->bulletSpawnPoint = &muzzle->transform();
    core::GameObject* placementPoint = scene.createObject("DeathPlacement", &soldier->transform());
    // Mid-body height, which suits the bubble and the rope: their figures are centred on the root,
    // and at foot level half of each would be below the ground.
    placementPoint->transform().setLocalPosition({0.f, 0.9f, 0.f});
    controller->deathPlacementPos = &placementPoint->transform();

    // A radius of zero or less means no detection object at all, so code that looks for one must
    // cope with its absence.
    if (placement.detectionRadius > 0.f) {
        core::GameObject* detection = scene.createObject("Detection", &soldier->transform());
        auto* sphere = detection->addComponent<physics::SphereCollider>();
        sphere->setRadius(placement.detectionRadius);
        sphere->setTrigger(true);
        sphere->setEnabled(false);  // the trigger arms it
        detection->addComponent<characters::EnemyTrigger>();
    }

    // The route shares the soldier's parent and has no offset of its own, so waypoints use the
    // same coordinates as `placement.position`. Under the soldier they would move along with him
    // and he could never reach one. The four lists share this object and are told apart by their
    // name prefix.
    core::GameObject* route = scene.createObject(placement.name + "Points", parent);
    controller->WalkingPoints = points(scene, route->transform(), "Walk", placement.WalkingPoints);
    controller->AlertPoints = points(scene, route->transform(), "Alert", placement.AlertPoints);
    controller->CoverPoints = points(scene, route->transform(), "Cover", placement.CoverPoints);
    controller->MoveWhileFire = points(scene, route->transform(), "MoveWhileFire", placement.MoveWhileFire);
    return soldier;
}

}  // namespace scenes
