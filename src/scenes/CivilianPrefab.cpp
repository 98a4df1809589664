/*
 * Builds three kinds of civilian on a common base: a root with layer, placement and animator, over
 * which ActorParts lays the hit zones and the visible body. Walkers and fleeing civilians also get
 * a navigation agent and a route, while the audience stays in place. The fleeing kind refers to a
 * ragdoll prefab whose parts carry the same names as its own. Unknown sounds and broken animator
 * files end the build with an exception.
 */
#include "scenes/CivilianPrefab.h"

#include <stdexcept>

#include "characters/AudienceController.h"
#include "characters/BodyPartDamage.h"
#include "characters/Civilian.h"
#include "characters/CivilianBehavior.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Prefab.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/RigidBody.h"
#include "scenes/ActorParts.h"

namespace scenes {

namespace {

// Makes the root alone, without a body; ActorParts::person adds that later. Position and rotation
// are relative to the parent.
core::GameObject* person(core::Scene& scene, const std::string& name, core::Transform* parent, const glm::vec3& at,
                         float rotationY, const char* animator) {
    core::GameObject* root = scene.createObject(name, parent);
    root->layer = CivilianPrefab::kLayer;
    root->transform().setLocalPosition(at);
    root->transform().setLocalEulerAngles({0.f, rotationY, 0.f});
    root->addComponent<anim::Animator>()->setController(ActorParts::animator(animator));
    return root;
}

nav::NavAgent* walker(core::GameObject& root, float speed) {
    auto* agent = root.addComponent<nav::NavAgent>();
    agent->speed = speed;
    agent->radius = 0.35f;
    return agent;
}

// Looks the sound up while the level is built, so a misspelt name fails at once with the record
// and field in the message rather than staying silent in play.
audio::ClipRef clip(const std::string& name, const std::string& where, const char* field) {
    audio::ClipRef ref = audio::AudioClips::get(name);
    if (!ref)
        throw std::runtime_error("broken content:\n  " + where + "/" + field + ": unknown sound \"" + name + "\"");
    return ref;
}

// The fleeing civilian's body as it lies after a blast: parts named as the civilian's, loose.
core::GameObject* buildRagdoll(core::Scene& scene) {
    core::GameObject* root = scene.createObject(CivilianPrefab::kRagdoll);
    const ActorParts::Figure parts = ActorParts::figure(scene, *root, "", "#b8483a", "NPC");
    // Matches the rename in buildFleeing, so the living and the dead body have the part names
    // "Legs", "Spine2" and "Head". Change both together.
    parts.torso->name = "Spine2";
    // No joints are added, so the three parts fall separately. The torso weighs 30 and the others
    // 12 each, 54 in total.
    for (core::GameObject* part : {parts.legs, parts.torso, parts.head})
        part->addComponent<physics::RigidBody>()->setMass(part == parts.torso ? 30.f : 12.f);
    return root;
}

// Half the crowd, by name, so a square of shoppers is not one person many times over.
bool looksLikeAWoman(const std::string& name) {
    // The same name gives the same body throughout a run. The hash is the standard library's own,
    // so another library may divide the crowd differently.
    return std::hash<std::string>{}(name) % 2 == 1;
}

}  // namespace

void CivilianPrefab::registerPrefabs() {
    if (!core::PrefabRegistry::has(kRagdoll)) core::PrefabRegistry::add({kRagdoll, &buildRagdoll});
}

// The where text is used for error messages about sounds and has no effect on the civilian itself.
core::GameObject* CivilianPrefab::buildWalker(core::Scene& scene, const content::CivilianPlacement& placement,
                                              core::Transform* parent, const std::string& where) {
    core::GameObject* root =
        person(scene, placement.name, parent, placement.position, placement.rotationY, "civilian.json");
    walker(*root, placement.speed);
    auto* voice = root->addComponent<audio::AudioSource>();
    voice->playOnAwake = false;
    voice->spatial = true;
    auto* civilian = root->addComponent<characters::CivilianBehavior>();
    // Copies just the settings part of the placement; name, position, clothes and route are used
    // separately.
    static_cast<content::CivilianSettings&>(*civilian) = placement;
    civilian->audioSource = voice;
    civilian->deathSound = clip(placement.deathSound, where, "deathSound");
    civilian->screamingSound = clip(placement.screamingSound, where, "screamingSound");
    civilian->dontShootSound = clip(placement.dontShootSound, where, "dontShootSound");
    civilian->helpSound = clip(placement.helpSound, where, "helpSound");
    civilian->help2Sound = clip(placement.help2Sound, where, "help2Sound");
    const ActorParts::Figure parts = ActorParts::person(scene, *root, placement.name, placement.clothes, "Civilian",
                                                        looksLikeAWoman(placement.name));
    for (core::GameObject* part : {parts.legs, parts.torso, parts.head}) {
        // The zones are objects of their own and the root's layer was set on the root alone, so
        // each zone is given it here, along with the component for hits on that part.
        part->layer = kLayer;
        part->addComponent<characters::BodyPartDamage>();
    }
    // The route hangs beside the civilian, not under it; as children of the root the points would
    // move along with the walker and never be reached.
    core::GameObject* route = scene.createObject(placement.name + "Points", parent);
    civilian->patrollingPoints = ActorParts::points(scene, route->transform(), "Walk", placement.patrollingPoints);
    return root;
}

core::GameObject* CivilianPrefab::buildFleeing(core::Scene& scene, const content::FleeingCivilianPlacement& placement,
                                               core::Transform* parent) {
    // Makes sure the ragdoll is registered before it is fetched below, whatever the caller has
    // done.
    registerPrefabs();
    core::GameObject* root =
        person(scene, placement.name, parent, placement.position, placement.rotationY, "civilian.json");
    walker(*root, placement.runSpeed);
    // The empty prefix gives plain part names like the ragdoll's, so they repeat from one fleeing
    // civilian to the next.
    const ActorParts::Figure parts =
        ActorParts::person(scene, *root, "", placement.clothes, "NPC", looksLikeAWoman(placement.name));
    parts.torso->name = "Spine2";
    auto* civilian = root->addComponent<characters::Civilian>();
    civilian->explosionCheck = placement.explosionCheck;
    civilian->deadTemplate = core::PrefabRegistry::get(kRagdoll);
    // Kept outside the root for the same reason as the walker's route.
    core::GameObject* route = scene.createObject(placement.name + "Points", parent);
    civilian->runningPoints = ActorParts::points(scene, route->transform(), "Run", placement.runningPoints);
    return root;
}

core::GameObject* CivilianPrefab::buildAudience(core::Scene& scene, const content::AudiencePlacement& placement,
                                                core::Transform* parent) {
    core::GameObject* root =
        person(scene, placement.name, parent, placement.position, placement.rotationY, "audience.json");
    // The returned parts are not needed: spectators get no damage components, and their zones keep
    // the default layer.
    ActorParts::person(scene, *root, placement.name, placement.clothes, "NPC", looksLikeAWoman(placement.name));
    root->addComponent<characters::AudienceController>()->animType = placement.animType;
    return root;
}

}  // namespace scenes
