#include "scenes/SoldierPrefab.h"

#include "characters/BodyPartDamage.h"
#include "characters/TerroristController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/MaterialPalette.h"

namespace scenes {

namespace {
// Uniform colours by category, so a player can tell a chief from a rifleman through the scope.
const char* uniformFor(content::Enemies category) {
    switch (category) {
        case content::Enemies::Chief: return "#3c3a2e";
        case content::Enemies::Commandor: return "#4a4036";
        case content::Enemies::Ranger: return "#4f5d3a";
        case content::Enemies::Roof: return "#5a5248";
        case content::Enemies::Tactical:
        case content::Enemies::TacticalExpert: return "#2f3a44";
        default: return "#56603f";
    }
}

core::GameObject* zone(core::Scene& scene, core::GameObject& soldier, const char* name, const char* tag,
                       const core::Vec3& center, const core::Vec3& size, bool sphere, const char* material) {
    core::GameObject* part = scene.createObject(name, &soldier.transform());
    part->tag = tag;
    part->layer = SoldierPrefab::kLayer;
    part->transform().setLocalPosition(center);
    part->transform().setLocalScale(size);
    if (sphere) {
        part->addComponent<physics::SphereCollider>()->setRadius(0.5f);
    } else {
        part->addComponent<physics::BoxCollider>()->setSize(core::Vec3(1.f));
    }
    part->addComponent<characters::BodyPartDamage>();
    auto* mesh = part->addComponent<render::MeshRenderer>();
    mesh->shape = sphere ? render::MeshShape::Sphere : render::MeshShape::Box;
    mesh->sharedMaterial = MaterialPalette::resolve(material);
    return part;
}
}  // namespace

core::GameObject* SoldierPrefab::build(core::Scene& scene, const content::EnemyPlacement& placement,
                                       core::Transform* parent) {
    core::GameObject* soldier = scene.createObject(placement.name, parent);
    soldier->layer = kLayer;
    soldier->transform().setLocalPosition(placement.position);
    soldier->transform().setLocalEulerAngles({0.f, placement.rotationY, 0.f});
    auto* controller = soldier->addComponent<characters::TerroristController>();
    controller->Health = placement.Health;

    const char* uniform = uniformFor(placement.TypeOfEnemies);
    zone(scene, *soldier, "Legs", "Legs", {0.f, 0.45f, 0.f}, {0.36f, 0.9f, 0.28f}, false, uniform);
    zone(scene, *soldier, "Body", "Body", {0.f, 1.2f, 0.f}, {0.5f, 0.62f, 0.3f}, false, uniform);
    zone(scene, *soldier, "Head", "Head", {0.f, 1.66f, 0.f}, {0.28f, 0.28f, 0.28f}, true, "#c49a74");

    core::GameObject* muzzle = scene.createObject("Muzzle", &soldier->transform());
    muzzle->transform().setLocalPosition({0.18f, 1.35f, 0.55f});
    return soldier;
}

}  // namespace scenes
