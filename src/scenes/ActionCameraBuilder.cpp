/*
 * Assembles what a mission's bullet camera needs out of simple shapes. registerPrefabs() puts
 * builders for the bullets, the trapped figures and the muzzle burst into the prefab registry;
 * build() then fetches those prefabs by name, creates the helper objects in the scene and connects
 * them all to one ActionCamera component. The bullet prefabs refer to the figures by name, so both
 * must be registered before a bullet is built.
 */
#include "scenes/ActionCameraBuilder.h"

#include <charconv>
#include <string>

#include "mechanics/BulletTravel.h"
#include "platform/core/Engine.h"
#include "platform/core/Prefab.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Trail.h"
#include "scenes/MaterialPalette.h"

namespace scenes {

namespace {

// A colour with its alpha ("#rrggbbaa") is a see-through material of its own.
std::shared_ptr<render::Material> materialOf(std::string_view colour) {
    // "#9fd6ff80" is read as one 32-bit number and split into bytes: red 0x9f gives 159/255, about
    // 0.62, and alpha 0x80 gives about 0.5. A colour without alpha, such as "#56603f", has 7
    // characters and goes to the palette.
    unsigned value = 0;
    if (colour.size() == 9 && colour[0] == '#' &&
        std::from_chars(colour.data() + 1, colour.data() + 9, value, 16).ec == std::errc{}) {
        const core::Vec4 rgba{((value >> 24) & 0xff) / 255.f, ((value >> 16) & 0xff) / 255.f,
                              ((value >> 8) & 0xff) / 255.f, (value & 0xff) / 255.f};
        return render::Material::define(std::string(colour), rgba);
    }
    return MaterialPalette::resolve(colour);
}

// Position and size are local, so they are multiplied by the parent's scale. With a null parent
// the part has no object above it to follow.
core::GameObject* part(core::Scene& scene, const char* name, core::Transform* parent, render::MeshShape shape,
                       const core::Vec3& at, const core::Vec3& size, const char* material) {
    core::GameObject* object = scene.createObject(name, parent);
    object->transform().setLocalPosition(at);
    object->transform().setLocalScale(size);
    auto* mesh = object->addComponent<render::MeshRenderer>();
    mesh->shape = shape;
    mesh->sharedMaterial = materialOf(material);
    mesh->castShadows = false;
    return object;
}

// A soldier's shape, standing, curled up or lying, for the figures.
void soldier(core::Scene& scene, core::Transform& root, const core::Vec3& at, const core::Vec3& euler) {
    core::GameObject* body =
        part(scene, "Figure", &root, render::MeshShape::Capsule, at, {0.45f, 0.85f, 0.35f}, "#56603f");
    body->transform().setLocalEulerAngles(euler);
    // The head is a child of the stretched body, so its numbers undo that stretch: 0.6 x 0.45,
    // 0.33 x 0.85 and 0.8 x 0.35 all come to about 0.28, a nearly round head. It sits 1.15 x 0.85,
    // about 0.98, from the body's centre and turns with the body.
    part(scene, "FigureHead", &body->transform(), render::MeshShape::Sphere, {0.f, 1.15f, 0.f}, {0.6f, 0.33f, 0.8f},
         "#c9a27e");
}

// The figures stand where the bullet puts them: a bubble 3 above the zone struck, floating with
// the soldier curled up inside; a net 1 below it, on the ground; a hanger at it, on a rope.
core::GameObject* buildTrappedInBubble(core::Scene& scene) {
    // The root is an empty object without a scale of its own, so whoever places the figure moves
    // the root and the parts keep their offsets and proportions.
    core::GameObject* root = scene.createObject("TrappedInBubble");
    soldier(scene, root->transform(), core::Vec3(0.f), {25.f, 0.f, 40.f});
    part(scene, "Bubble", &root->transform(), render::MeshShape::Sphere, core::Vec3(0.f), core::Vec3(2.4f),
         "#9fd6ff80");
    return root;
}

core::GameObject* buildTrappedInNet(core::Scene& scene) {
    core::GameObject* root = scene.createObject("TrappedInNet");
    // A quarter turn about x lays the body flat; the 0.3 lifts its centre off the root's level.
    soldier(scene, root->transform(), {0.f, 0.3f, 0.f}, {90.f, 0.f, 0.f});
    part(scene, "Net", &root->transform(), render::MeshShape::Box, {0.f, 0.35f, 0.f}, {1.3f, 0.6f, 2.1f}, "#c8b68acc");
    return root;
}

core::GameObject* buildTrappedHanging(core::Scene& scene) {
    core::GameObject* root = scene.createObject("TrappedHanging");
    part(scene, "Rope", &root->transform(), render::MeshShape::Cylinder, {0.f, 2.2f, 0.f}, {0.05f, 1.6f, 0.05f},
         "#8a6a3a");
    // The half turn about z hangs the soldier upside down: the head, about 0.98 from the body's
    // centre, ends up near -1.18.
    soldier(scene, root->transform(), {0.f, -0.2f, 0.f}, {0.f, 0.f, 180.f});
    return root;
}

core::GameObject* buildBullet(core::Scene& scene, const char* name, const char* material, const core::Vec4& streak,
                              const char* figure) {
    // A sphere: the step table's scale stretches it along its flight (z).
    core::GameObject* bullet =
        part(scene, name, nullptr, render::MeshShape::Sphere, core::Vec3(0.f), core::Vec3(1.f), material);
    // It glows: lit from within, whatever the sun does.
    auto glow = render::Material::define(std::string(name) + "Glow", materialOf(material)->color);
    // Set on a material named after the bullet, so the one shared through the colour keeps its
    // lighting.
    glow->unlit = true;
    bullet->getComponent<render::MeshRenderer>()->sharedMaterial = glow;
    auto* trigger = bullet->addComponent<physics::SphereCollider>();
    trigger->setRadius(0.5f);
    trigger->setTrigger(true);
    auto* travel = bullet->addComponent<mechanics::BulletTravel>();
    // Each kind of bullet stores its figure in this field, the net and the hanger too. The lookup
    // runs when the bullet is built, so the figure must be registered by then.
    travel->enemyInBubble = core::PrefabRegistry::get(figure);
    auto* trail = bullet->addComponent<render::Trail>();
    trail->color = streak;
    trail->width = 0.06f;
    trail->lifetime = 0.6f;
    return bullet;
}

core::GameObject* buildMuzzleBurst(core::Scene& scene) {
    core::GameObject* burst = scene.createObject("BulletMuzzleBurst");
    auto* flash = burst->addComponent<render::ParticleSystem>();
    flash->preset = render::ParticlePreset::MuzzleFlash;
    flash->duration = 0.1f;
    flash->emissionRate = 200.f;
    flash->startLifetime = 0.25f;
    flash->startSize = 0.25f;
    // The burst schedules its own removal, so whoever spawns it need not clean up. The delay of 2
    // leaves ample room for 0.1 of emission and particles that live 0.25.
    core::Engine::current().destroy(burst, 2.f);
    return burst;
}

// The point is a child of the eye, so it moves and turns with the player while keeping its offset.
// The returned reference belongs to the new object and lasts only as long as that does.
core::Transform& pointOn(core::Scene& scene, const char* name, core::Transform& eye, const core::Vec3& offset) {
    core::GameObject* point = scene.createObject(name, &eye);
    point->transform().setLocalPosition(offset);
    return point->transform();
}

}  // namespace

void ActionCameraBuilder::registerPrefabs() {
    const std::pair<const char*, core::GameObject* (*)(core::Scene&)> figures[] = {
        {"TrappedInBubble", &buildTrappedInBubble},
        {"TrappedInNet", &buildTrappedInNet},
        {"TrappedHanging", &buildTrappedHanging},
        {"BulletMuzzleBurst", &buildMuzzleBurst}};
    // Names already registered are skipped, so build() can call this for each mission and a prefab
    // registered earlier under the same name stays in place.
    for (const auto& [name, build] : figures)
        if (!core::PrefabRegistry::has(name)) core::PrefabRegistry::add({name, build});
    // One row per bullet kind; the figure is the name of a prefab from the table above.
    struct Bullet {
        const char* name;
        const char* material;
        core::Vec4 streak;
        const char* figure;
    };
    const Bullet bullets[] = {{"BubbleBullet", "#bfe8ff", {0.6f, 0.85f, 1.f, 0.85f}, "TrappedInBubble"},
                              {"NetBullet", "#e8d9a8", {1.f, 0.9f, 0.55f, 0.85f}, "TrappedInNet"},
                              {"HangerBullet", "#ffb27a", {1.f, 0.6f, 0.35f, 0.85f}, "TrappedHanging"}};
    // The builder captures its row by value because the table is gone once this function returns.
    // Copying the pointers is enough, as they point to string literals.
    for (const Bullet& b : bullets)
        if (!core::PrefabRegistry::has(b.name))
            core::PrefabRegistry::add({b.name, [b](core::Scene& scene) {
                                           return buildBullet(scene, b.name, b.material, b.streak, b.figure);
                                       }});
}

// Returns null, with nothing created or registered, when the mission has no action camera, so
// callers must test the result. Otherwise the component belongs to the new "ActionCamera" object
// and the pointer is only borrowed.
mechanics::ActionCamera* ActionCameraBuilder::build(core::Scene& scene, const content::MissionDefinition& mission,
                                                    fpskit::Player& player, core::GameObject& canvas) {
    if (!mission.actionCamera) return nullptr;
    registerPrefabs();
    const content::ActionCameraSettings& settings = *mission.actionCamera;
    core::Transform& eye = player.transform();

    core::GameObject* owner = scene.createObject("ActionCamera");
    auto* camera = owner->addComponent<mechanics::ActionCamera>();
    // Assigns just the settings part of the component, all fields at once. The mission's own copy
    // stays untouched, and a field added to the settings is carried over without a change here.
    static_cast<content::ActionCameraSettings&>(*camera) = settings;
    camera->bubbleBullet = core::PrefabRegistry::get("BubbleBullet");
    camera->netBullet = core::PrefabRegistry::get("NetBullet");
    camera->hangonBullet = core::PrefabRegistry::get("HangerBullet");
    camera->BulletParticles = core::PrefabRegistry::get("BulletMuzzleBurst");
    // This point and the next hang from the player's transform, so bullet and camera start
    // relative to where the player is and looks at that moment.
    camera->BulletInstTransform = &pointOn(scene, "BulletInstTransform", eye, settings.muzzleOffset);
    camera->cameraInstTransform = &pointOn(scene, "cameraInstTransform", eye, settings.cameraStartOffset);
    camera->MainCamera = &player.gameObject();
    camera->CanvasObj = &canvas;

    // Created without a parent, unlike the points and the gun, so it does not follow the player's
    // movements.
    core::GameObject* view = scene.createObject("BulletCamera");
    auto* lens = view->addComponent<render::Camera>();
    lens->depth = 10;  // over the player's camera while it runs
    lens->fieldOfView = 60.f;
    lens->nearClip = 0.02f;
    // Starts switched off, so the player's own camera keeps the picture until this object is
    // activated.
    view->setActive(false);
    camera->Camera = view;

    // The rifle that fired, seen from behind while the bullet leaves it.
    core::GameObject* gun = part(scene, "ActionGun", &eye, render::MeshShape::Box,
                                 settings.muzzleOffset - core::Vec3(0.f, 0.f, 0.45f), {0.07f, 0.1f, 0.9f}, "#2b2b2b");
    // The gun's scale applies to the scope as well: 0.9 up becomes 0.9 x 0.1 = 0.09. The quarter
    // turn about x lays the cylinder along the barrel, so its length factor 0.5 meets the gun's
    // 0.9 and comes to 0.45, while the other two shrink to about 0.04.
    part(scene, "ActionGunScope", &gun->transform(), render::MeshShape::Cylinder, {0.f, 0.9f, 0.05f},
         {0.6f, 0.5f, 0.35f}, "#1a1a1a")
        ->transform()
        .setLocalEulerAngles({90.f, 0.f, 0.f});
    // Hidden until needed; the scope is its child and is hidden with it.
    gun->setActive(false);
    camera->ActionGun = gun;
    return camera;
}

}  // namespace scenes
