/*
 * Builds the objects of a hostage room under the level and hands each group to a
 * HostageLevelController that it adds to the level itself. Nothing is animated or thrown here: the
 * code only sets up the starting state and fills the controller's lists. Those lists follow the
 * order of the room's records, so entry i belongs to record i. Room fires, water and smoke start
 * inactive, while the hostages, the pipe pieces and the flame on the molotov start active.
 */
#include "scenes/HostageRoomBuilder.h"

#include "characters/HostageLevelController.h"
#include "characters/PlayerTriggerController.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/ActorParts.h"

namespace scenes {

namespace {

// The molotov flies from the guards' impulse: heavy enough that it arcs a few metres, not a hundred.
constexpr float kMolotovMass = 30.f;

// Returns the effect switched off, so a caller that wants it burning from the start has to
// activate it, as the molotov's flame does.
core::GameObject* particles(core::Scene& scene, const std::string& name, core::Transform& parent, const glm::vec3& at,
                            render::ParticlePreset preset) {
    core::GameObject* object = scene.createObject(name, &parent);
    object->transform().setLocalPosition(at);
    auto* system = object->addComponent<render::ParticleSystem>();
    system->preset = preset;
    system->loop = true;
    // Every preset other than Fire takes the grey smoke values in the else branch, so a further
    // preset would need a branch of its own. Smoke emits 12 a second with a lifetime of 2 seconds,
    // which keeps about 24 particles alive.
    if (preset == render::ParticlePreset::Fire) {
        system->emissionRate = 40.f;
        system->startSpeed = 1.2f;
        system->startSize = 0.45f;
        system->color = {1.f, 0.55f, 0.15f, 1.f};
    } else {
        system->emissionRate = 12.f;
        system->startSpeed = 0.8f;
        system->startLifetime = 2.f;
        system->startSize = 0.6f;
        system->color = {0.75f, 0.75f, 0.78f, 0.7f};
    }
    object->setActive(false);
    return object;
}

}  // namespace

void HostageRoomBuilder::build(core::Scene& scene, core::GameObject& level, const content::HostageRoom& room) {
    core::Transform& root = level.transform();
    auto* controller = level.addComponent<characters::HostageLevelController>();

    core::GameObject* trigger = scene.createObject("HostageTrigger", &root);
    trigger->transform().setLocalPosition(room.triggerCenter);
    // The size is carried by the scale and the collider stays a unit cube: a triggerSize of 4, 3,
    // 2 gives a volume of 4 by 3 by 2. Putting the size in the collider as well would multiply it
    // twice.
    trigger->transform().setLocalScale(room.triggerSize);
    auto* volume = trigger->addComponent<physics::BoxCollider>();
    volume->setSize(core::Vec3(1.f));
    volume->setTrigger(true);
    // This flag is what sets the room's trigger apart from the level's activation trigger, which
    // uses the same component and leaves the flag alone.
    trigger->addComponent<characters::PlayerTriggerController>()->isHostageLevel = true;

    for (std::size_t i = 0; i < room.hostages.size(); ++i) {
        const std::string name = "Hostage" + std::to_string(i);
        core::GameObject* hostage = scene.createObject(name, &root);
        hostage->transform().setLocalPosition(room.hostages[i]);
        auto* animator = hostage->addComponent<anim::Animator>();
        animator->setController(ActorParts::animator("hostage.json"));
        // Centred at 0.25 and 0.5 high, the chair reaches from the hostage's origin up to 0.5. As
        // a child of the hostage it moves along with him, and so does the rope.
        ActorParts::shape(scene, name + "Chair", &hostage->transform(), render::MeshShape::Box, {0.f, 0.25f, -0.1f},
                          {0.5f, 0.5f, 0.5f}, "wood");
        // The last argument alternates along the row: false for hostage 0, true for 1, false for
        // 2.
        ActorParts::person(scene, *hostage, name, "#e8e2d0", "NPC", i % 2 == 1);
        ActorParts::shape(scene, name + "Rope", &hostage->transform(), render::MeshShape::Cylinder, {0.f, 1.1f, 0.f},
                          {0.52f, 0.08f, 0.32f}, "#b89a5e");
        // The controller keeps the animator, not the object, so it can drive the hostage's
        // animation directly.
        controller->hostages.push_back(animator);
    }

    core::GameObject* molotov = ActorParts::solid(scene, "Molotov", &root, render::MeshShape::Capsule,
                                                  room.molotovPosition, {0.09f, 0.14f, 0.09f}, "#3f6b2a", "");
    auto* body = molotov->addComponent<physics::RigidBody>();
    body->setMass(kMolotovMass);
    // Kinematic keeps the bottle where the room places it; the mass has no effect on its motion
    // until this is cleared.
    body->setKinematic(true);
    particles(scene, "MolotovFlame", molotov->transform(), {0.f, 1.2f, 0.f}, render::ParticlePreset::Fire)
        ->setActive(true);
    controller->molotovObj = molotov;

    for (std::size_t i = 0; i < room.fires.size(); ++i)
        controller->fireObjs.push_back(
            particles(scene, "Fire" + std::to_string(i), root, room.fires[i], render::ParticlePreset::Fire));
    // Unlike the effects, the pieces stay active, since they have to be there to be shot.
    for (std::size_t i = 0; i < room.pipePieces.size(); ++i)
        controller->breakablePipObjs.push_back(ActorParts::solid(scene, "Pipe" + std::to_string(i), &root,
                                                                 render::MeshShape::Box, room.pipePieces[i].center,
                                                                 room.pipePieces[i].size, "metal", "Pipe"));
    for (std::size_t i = 0; i < room.waterStreams.size(); ++i) {
        core::GameObject* stream =
            ActorParts::shape(scene, "WaterStream" + std::to_string(i), &root, render::MeshShape::Cylinder,
                              room.waterStreams[i], {0.12f, 1.2f, 0.12f}, "#4f8fd0");
        stream->getComponent<render::MeshRenderer>()->castShadows = false;
        // shape() is not followed by a switch-off as particles() is, so the stream is made
        // inactive here; the smoke below needs no such line.
        stream->setActive(false);
        controller->waterStreams.push_back(stream);
    }
    for (std::size_t i = 0; i < room.smoke.size(); ++i)
        controller->smokeObjs.push_back(
            particles(scene, "PipeSmoke" + std::to_string(i), root, room.smoke[i], render::ParticlePreset::Smoke));
}

}  // namespace scenes
