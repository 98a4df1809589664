/*
 * Assembles cars, trucks, helicopters and dogs out of simple shapes and attaches the components
 * that drive them. A vehicle shares its shapes with its burnt-out wreck but not its physics: the
 * live one is kinematic and led along a path, the wreck is a falling body with a single hull. The
 * wreck builders go into the prefab registry by name and buildVehicle fetches the one for its
 * kind, so registration has to come first.
 */
#include "scenes/VehiclePrefab.h"

#include "characters/BossCar.h"
#include "characters/Dog_Behaviour.h"
#include "characters/Floater.h"
#include "characters/HeliController.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Prefab.h"
#include "platform/extras/WaypointMover.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/ActorParts.h"

namespace scenes {

namespace {

using render::MeshShape;

// The names returned here are the keys registerPrefabs uses. A name changed in one place has to
// change in the other, or buildVehicle asks for a prefab that was not registered. Car falls under
// default.
const char* wreckFor(content::VehicleKind kind) {
    switch (kind) {
        case content::VehicleKind::Truck:
            return "TruckWreck";
        case content::VehicleKind::Helicopter:
            return "HeliWreck";
        default:
            return "CarWreck";
    }
}

// Puts wheels at the four corners, x in the outer loop and z in the inner one. For a car, Wheel0
// is at x -0.95, z -1.35, Wheel1 at -0.95, 1.35, and Wheel2 and Wheel3 repeat this at x 0.95. The
// names carry no vehicle prefix, so they recur on each wheeled vehicle.
void wheels(core::Scene& scene, core::Transform* body, float halfWidth, float halfLength, const std::string& tyre) {
    int i = 0;
    for (float x : {-halfWidth, halfWidth})
        for (float z : {-halfLength, halfLength}) {
            core::GameObject* wheel = ActorParts::shape(scene, "Wheel" + std::to_string(i++), body, MeshShape::Cylinder,
                                                        {x, 0.4f, z}, {0.8f, 0.25f, 0.8f}, tyre);
            // The quarter turn about z lays the cylinder's upright axis along x, the direction of
            // the axle; without it the wheel would lie flat like a coin.
            wheel->transform().setLocalEulerAngles({0.f, 0.f, 90.f});
        }
}

// The parts of a vehicle, solid where it can be hit.
void body(core::Scene& scene, core::GameObject& root, content::VehicleKind kind, const std::string& paint,
          const std::string& prefix) {
    core::Transform* t = &root.transform();
    switch (kind) {
        case content::VehicleKind::Car:
            ActorParts::solid(scene, prefix + "Body", t, MeshShape::Box, {0.f, 0.8f, 0.f}, {1.9f, 0.8f, 4.2f}, paint,
                              "");
            ActorParts::solid(scene, prefix + "Cabin", t, MeshShape::Box, {0.f, 1.5f, -0.3f}, {1.7f, 0.65f, 2.2f},
                              "glass", "");
            wheels(scene, t, 0.95f, 1.35f, "#1c1c1c");
            break;
        case content::VehicleKind::Truck:
            ActorParts::solid(scene, prefix + "Body", t, MeshShape::Box, {0.f, 1.6f, -0.8f}, {2.4f, 2.2f, 4.6f}, paint,
                              "");
            ActorParts::solid(scene, prefix + "Cabin", t, MeshShape::Box, {0.f, 1.4f, 2.4f}, {2.3f, 1.8f, 1.8f}, paint,
                              "");
            wheels(scene, t, 1.15f, 2.f, "#1c1c1c");
            break;
        case content::VehicleKind::Helicopter: {
            ActorParts::solid(scene, prefix + "Body", t, MeshShape::Capsule, {0.f, 1.2f, 0.f}, {1.8f, 1.6f, 4.f}, paint,
                              "");
            ActorParts::solid(scene, prefix + "Tail", t, MeshShape::Box, {0.f, 1.5f, -4.f}, {0.3f, 0.4f, 4.5f}, paint,
                              "");
            ActorParts::shape(scene, prefix + "Skids", t, MeshShape::Box, {0.f, 0.15f, 0.f}, {1.8f, 0.1f, 3.f},
                              "#2b2b2b");
            // The end of this name matters to wreck(), which passes an empty prefix and then looks
            // for exactly "Rotor".
            core::GameObject* rotor = ActorParts::shape(scene, prefix + "Rotor", t, MeshShape::Box, {0.f, 2.3f, 0.f},
                                                        {9.f, 0.05f, 0.3f}, "#222222");
            // Floater is used here for its turning alone: 900 degrees per second is two and a half
            // turns a second, and a zero amplitude leaves out the bobbing.
            auto* spin = rotor->addComponent<characters::Floater>();
            spin->degreesPerSecond = 900.f;
            spin->amplitude = 0.f;
            break;
        }
    }
}

// Fire has its own numbers and a preset other than Fire gets the smoke ones. Rate times lifetime
// gives the steady load of an emitter: about 35 * 0.8 = 28 live particles for fire and 10 * 2.5 =
// 25 for smoke.
render::ParticleSystem* flames(core::Scene& scene, core::Transform& parent, const char* name,
                               render::ParticlePreset preset, const core::Vec3& at) {
    core::GameObject* fx = scene.createObject(name, &parent);
    fx->transform().setLocalPosition(at);
    auto* particles = fx->addComponent<render::ParticleSystem>();
    particles->preset = preset;
    particles->loop = true;
    particles->emissionRate = preset == render::ParticlePreset::Fire ? 35.f : 10.f;
    particles->startLifetime = preset == render::ParticlePreset::Fire ? 0.8f : 2.5f;
    particles->startSize = preset == render::ParticlePreset::Fire ? 0.6f : 0.9f;
    particles->color =
        preset == render::ParticlePreset::Fire ? core::Vec4{1.f, 0.5f, 0.12f, 1.f} : core::Vec4{0.2f, 0.2f, 0.2f, 0.8f};
    return particles;
}

// The hull a wreck falls and rests on, in the vehicle's space: from the wheels or skids up.
struct Hull {
    core::Vec3 center;
    core::Vec3 size;
    float mass;
};

// The boxes are fitted to the shapes in body() and start at y = 0, the ground the vehicle stood
// on. The truck's is centred at 1.35 and 2.7 high, so it ends at 2.7, the top of its Body (1.6 +
// 1.1); along z it runs from -3.1, the rear of the Body, to 3.3, the front of the Cabin. Change
// these numbers together with the parts.
Hull hullOf(content::VehicleKind kind) {
    switch (kind) {
        case content::VehicleKind::Truck:
            return {{0.f, 1.35f, 0.1f}, {2.4f, 2.7f, 6.4f}, 6000.f};
        case content::VehicleKind::Helicopter:
            return {{0.f, 1.f, -2.1f}, {1.8f, 2.f, 8.4f}, 2500.f};
        default:
            return {{0.f, 0.6f, 0.f}, {1.9f, 1.2f, 4.2f}, 1200.f};
    }
}

// A wreck is one falling body: a helicopter shot down in the air comes down instead of burning
// where it hung, and a car's wreck settles where the car stood.
core::GameObject* wreck(core::Scene& scene, const char* name, content::VehicleKind kind) {
    core::GameObject* root = scene.createObject(name);
    body(scene, *root, kind, "#2a2623", "");
    if (core::Transform* rotor = root->transform().find("Rotor")) rotor->gameObject().setActive(false);
    // The parts' own colliders would stay behind as static boxes inside the falling hull.
    for (core::Transform* part : root->transform().children())
        if (auto* collider = part->gameObject().getComponent<physics::BoxCollider>()) collider->setEnabled(false);
    // The hull goes on the root and not on a part, so that the shapes, the fire and the smoke,
    // which are children of the root, move with the body as it falls.
    const Hull hull = hullOf(kind);
    auto* box = root->addComponent<physics::BoxCollider>();
    box->setCenter(hull.center);
    box->setSize(hull.size);
    root->addComponent<physics::RigidBody>()->setMass(hull.mass);
    flames(scene, root->transform(), "WreckFire", render::ParticlePreset::Fire, {0.f, 1.5f, 0.f});
    flames(scene, root->transform(), "WreckSmoke", render::ParticlePreset::Smoke, {0.f, 2.5f, 0.f});
    return root;
}

core::GameObject* carWreck(core::Scene& scene) {
    return wreck(scene, "CarWreck", content::VehicleKind::Car);
}
core::GameObject* truckWreck(core::Scene& scene) {
    return wreck(scene, "TruckWreck", content::VehicleKind::Truck);
}
core::GameObject* heliWreck(core::Scene& scene) {
    return wreck(scene, "HeliWreck", content::VehicleKind::Helicopter);
}

}  // namespace

// Can be called repeatedly: a name already registered is passed over, which lets buildVehicle call
// it for each vehicle.
void VehiclePrefab::registerPrefabs() {
    const std::pair<const char*, core::GameObject* (*)(core::Scene&)> prefabs[] = {
        {"CarWreck", &carWreck}, {"TruckWreck", &truckWreck}, {"HeliWreck", &heliWreck}};
    for (const auto& [name, build] : prefabs)
        if (!core::PrefabRegistry::has(name)) core::PrefabRegistry::add({name, build});
}

core::GameObject* VehiclePrefab::buildVehicle(core::Scene& scene, const content::VehiclePlacement& placement,
                                              core::Transform* parent) {
    registerPrefabs();
    core::GameObject* root = scene.createObject(placement.name, parent);
    root->transform().setLocalPosition(placement.position);
    root->transform().setLocalEulerAngles({0.f, placement.rotationY, 0.f});
    root->addComponent<physics::RigidBody>()->setKinematic(true);
    body(scene, *root, placement.kind, placement.paint, placement.name);
    auto* mover = root->addComponent<extras::WaypointMover>();
    mover->points = placement.path;
    mover->speed = placement.pathSpeed;
    mover->loop = placement.loopPath;
    characters::VahicleController* vehicle = placement.kind == content::VehicleKind::Helicopter
                                                 ? root->addComponent<characters::HeliController>()
                                                 : root->addComponent<characters::VahicleController>();
    // The cast picks out the settings base of the controller, so the assignment copies just the
    // fields it shares with the placement and leaves the controller's other state alone.
    static_cast<content::VehicleSettings&>(*vehicle) = placement;
    vehicle->VahicleRagdollType = core::PrefabRegistry::get(wreckFor(placement.kind));
    if (!placement.boss.empty()) {
        auto* car = root->addComponent<characters::BossCar>();
        // The soldiers have to be in the scene before the car is built. Inactive ones are found
        // too, and a name that matches nothing is skipped without a message.
        for (const std::string& name : placement.boss)
            if (core::GameObject* soldier = scene.findIncludingInactive(name)) car->boss.push_back(soldier);
        // The callbacks sit on the mover and the controller and hold a Ref that is tested before
        // use, so they do nothing once the BossCar is gone. Path end and wreck lead to the same
        // Action.
        const core::Ref<characters::BossCar> ref = car;
        mover->onFinished = [ref] {
            if (ref) ref->Action();
        };
        vehicle->onWrecked = [ref] {
            if (ref) ref->Action();
        };
    }
    return root;
}

core::GameObject* VehiclePrefab::buildDog(core::Scene& scene, const content::DogPlacement& placement,
                                          core::Transform* parent) {
    core::GameObject* root = scene.createObject(placement.name, parent);
    root->transform().setLocalPosition(placement.position);
    root->transform().setLocalEulerAngles({0.f, placement.rotationY, 0.f});
    core::Transform* t = &root->transform();
    ActorParts::shape(scene, "Torso", t, MeshShape::Box, {0.f, 0.55f, 0.f}, {0.32f, 0.34f, 0.85f}, "#4a3626");
    ActorParts::shape(scene, "bone3", t, MeshShape::Box, {0.f, 0.8f, 0.5f}, {0.22f, 0.24f, 0.34f}, "#3a2a1e");
    ActorParts::shape(scene, "Tail", t, MeshShape::Box, {0.f, 0.7f, -0.5f}, {0.06f, 0.06f, 0.3f}, "#3a2a1e");
    // The legs are 0.4 tall and centred at 0.2, so they reach from the ground to 0.4 and overlap
    // the torso, whose underside is at 0.55 - 0.17 = 0.38.
    int leg = 0;
    for (float x : {-0.11f, 0.11f})
        for (float z : {-0.32f, 0.32f})
            ActorParts::shape(scene, "Leg" + std::to_string(leg++), t, MeshShape::Box, {x, 0.2f, z},
                              {0.08f, 0.4f, 0.08f}, "#3a2a1e");
    auto* agent = root->addComponent<nav::NavAgent>();
    agent->radius = 0.3f;
    agent->height = 0.9f;
    auto* clips = root->addComponent<anim::ClipPlayer>();
    clips->addClip("Walk", 1.f);
    clips->addClip("IdleA", 2.4f);
    clips->addClip("Run", 0.5f);
    clips->addClip("Graze", 1.8f);
    auto* dog = root->addComponent<characters::Dog_Behaviour>();
    static_cast<content::DogSettings&>(*dog) = placement;
    // The route hangs from the dog's parent and not from the dog, otherwise the post and patrol
    // points would move along with it. It is given no offset, so the points are read in the same
    // space as the dog's own position.
    core::GameObject* route = scene.createObject(placement.name + "Points", parent);
    core::GameObject* post = scene.createObject("Post", &route->transform());
    post->transform().setLocalPosition(placement.post);
    dog->Enemy = &post->transform();
    dog->PetrollingPoints = ActorParts::points(scene, route->transform(), "Patrol", placement.PetrollingPoints);
    return root;
}

}  // namespace scenes
