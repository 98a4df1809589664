/*
 * Assembles the bomb objects of a mission and wires their components to one another. The planter
 * is bound by object name through PrefabParts, while the level's sites are linked directly, from
 * trigger to hurdle to hidden bomb. A planted bomb takes its blast effect from the prefab
 * registry, so registerPrefabs() has to run before bombs are built. Volumes, hurdles and bombs are
 * sized by their transform's scale, and the planter's hands, the thrown bomb and the planted bombs
 * start inactive.
 */
#include "scenes/BombPrefabs.h"

#include <array>
#include <string_view>

#include "characters/Flames.h"
#include "characters/PlayerTriggerController.h"
#include "mechanics/AnimationEventsReceiver.h"
#include "mechanics/BombCollisionController.h"
#include "mechanics/HurdleBehaviour.h"
#include "mechanics/PlantBomb.h"
#include "mechanics/PlantedBombBehaviour.h"
#include "mechanics/TriggerObjectBehaviour.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/NamedObjects.h"
#include "platform/core/Prefab.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/ContentPaths.h"
#include "scenes/MaterialPalette.h"

namespace scenes {

namespace {

// Has to outlast the slowest part of the effect: the smoke emits for 1.5 and its last particles
// live 3 more, 4.5 in total.
constexpr float kBlastEffectSeconds = 5.f;
constexpr const char* kBombMaterial = "#2b2b2b";

// The pieces of one prefab tree by the names it gave them.
class PrefabParts : public core::NamedObjects {
public:
    // Holds plain pointers without owning them, so it is meant for the length of one binding call.
    explicit PrefabParts(std::initializer_list<core::GameObject*> parts) : parts_(parts) {}
    // Returns the first part with that name, or null when there is none; a renamed object is
    // therefore no longer found by the binding.
    core::GameObject* findNamed(std::string_view name) const override {
        for (core::GameObject* part : parts_)
            if (part->name == name) return part;
        return nullptr;
    }

private:
    std::vector<core::GameObject*> parts_;
};

core::GameObject* child(core::Scene& scene, core::Transform& parent, const std::string& name, const glm::vec3& at) {
    core::GameObject* object = scene.createObject(name, &parent);
    object->transform().setLocalPosition(at);
    return object;
}

// A box-shaped trigger volume of the level.
core::GameObject* volume(core::Scene& scene, core::Transform& parent, const content::TriggerVolume& v,
                         const char* tag) {
    core::GameObject* object = child(scene, parent, v.name, v.center);
    object->transform().setLocalEulerAngles({0.f, v.rotationY, 0.f});
    object->transform().setLocalScale(v.size);
    auto* box = object->addComponent<physics::BoxCollider>();
    // A unit box, because the scale already carries the volume's size; setting the size here as
    // well would apply it twice.
    box->setSize(core::Vec3(1.f));
    box->setTrigger(true);
    // Null means the volume keeps its default tag, as the plant zone and the fires do.
    if (tag) object->tag = tag;
    return object;
}

// Unlike volume(), this leaves the collider's trigger flag alone and adds a mesh, so the hurdle is
// a visible obstacle.
core::GameObject* hurdle(core::Scene& scene, core::Transform& parent, const std::string& name,
                         const content::BombHurdle& h) {
    core::GameObject* object = child(scene, parent, name, h.center);
    object->tag = "Hurdle";
    object->transform().setLocalEulerAngles({0.f, h.rotationY, 0.f});
    object->transform().setLocalScale(h.size);
    object->addComponent<physics::BoxCollider>()->setSize(core::Vec3(1.f));
    object->addComponent<render::MeshRenderer>()->sharedMaterial = MaterialPalette::resolve(h.material);
    return object;
}

// Filled by position in the calls below, and five neighbouring fields are all floats: a swapped
// pair still compiles and merely looks wrong.
struct Emission {
    render::ParticlePreset preset;
    bool loop;
    float duration, rate, speed, lifetime, size;
    core::Vec4 color;
};

void addParticles(core::GameObject& object, const Emission& e) {
    auto* p = object.addComponent<render::ParticleSystem>();
    p->preset = e.preset;
    p->loop = e.loop;
    p->duration = e.duration;
    p->emissionRate = e.rate;
    p->startSpeed = e.speed;
    p->startLifetime = e.lifetime;
    p->startSize = e.size;
    p->color = e.color;
}

// Loops without end. At a rate of 40 and a lifetime of 0.9, about 36 particles are alive at a
// time.
void addFire(core::GameObject& object) {
    addParticles(object, {render::ParticlePreset::Fire, true, 1.f, 40.f, 1.6f, 0.9f, 0.7f, {1.f, 0.5f, 0.15f, 1.f}});
}

core::GameObject* buildBlast(core::Scene& scene) {
    core::GameObject* root = scene.createObject(BombPrefabs::kBlastEffect);
    addParticles(*root,
                 {render::ParticlePreset::Explosion, false, 0.3f, 420.f, 9.f, 1.f, 1.5f, {1.f, 0.55f, 0.18f, 1.f}});
    addParticles(*scene.createObject("Smoke", &root->transform()),
                 {render::ParticlePreset::Smoke, false, 1.5f, 60.f, 2.5f, 3.f, 1.8f, {0.25f, 0.23f, 0.22f, 0.8f}});
    auto* sound = root->addComponent<audio::AudioSource>();
    sound->setClip("bomb_blast");
    sound->spatial = true;
    // The removal is timed while the effect is being built, so the code that spawns a blast does
    // not have to clean it up. The smoke child goes with the root.
    core::Engine::current().destroy(root, kBlastEffectSeconds);
    return root;
}

}  // namespace

void BombPrefabs::registerPrefabs() {
    // The check makes repeated calls harmless.
    if (!core::PrefabRegistry::has(kBlastEffect)) core::PrefabRegistry::add({kBlastEffect, buildBlast});
}

// Creates the pieces, binds them by name, then hides them. The hands and the landing point hang
// under the eye and follow the view, while the thrown bomb is a scene root and moves independently
// of it.
mechanics::PlantBomb* BombPrefabs::buildPlanter(core::Scene& scene, core::Transform& eye, core::GameObject* view,
                                                core::BindingReport& report) {
    auto* planter = scene.createObject("PlantBomb")->addComponent<mechanics::PlantBomb>();

    core::GameObject* hands = child(scene, eye, "BombHands", glm::vec3(0.f));
    auto* animator = hands->addComponent<anim::Animator>();
    // A controller that does not load is noted in the report and building goes on, so the caller
    // has to look at the report to learn of it.
    if (!animator->loadController(ContentPaths::root() / "animators" / kHandsAnimator))
        report.wrongKind(kHandsAnimator, "PlantBomb", "animator controller");
    auto* clicks = hands->addComponent<audio::AudioSource>();
    clicks->playOnAwake = false;
    auto* receiver = hands->addComponent<mechanics::AnimationEventsReceiver>();
    receiver->audioSource = clicks;
    receiver->buttonPressSound = audio::AudioClips::get("bomb_key_click");
    core::GameObject* inHands = child(scene, hands->transform(), "BombInHands", {0.04f, -0.2f, 0.45f});
    // Where the thrown bomb comes down in view: on the ground a couple of metres ahead.
    core::GameObject* landing = child(scene, eye, "MagicBomb", {0.f, -1.5f, 1.8f});
    core::GameObject* thrown = scene.createObject("JustBomb");
    thrown->transform().setLocalScale({0.4f, 0.25f, 0.3f});
    thrown->addComponent<render::MeshRenderer>()->sharedMaterial = MaterialPalette::resolve(kBombMaterial);

    // The names given above are the lookup keys here. Changing "BombHands", "BombInHands",
    // "MagicBomb" or "JustBomb" means changing the planter's references too.
    mechanics::PlantBomb::references().apply(*planter, PrefabParts{hands, inHands, landing, thrown}, report);
    // These two are set by hand: the view comes from the caller and the receiver is a component,
    // so neither is among the named parts.
    planter->fpsPlayer = view;
    planter->eventsReceiver = receiver;
    thrown->setActive(false);
    hands->setActive(false);
    return planter;
}

mechanics::PlantedBombBehaviour* BombPrefabs::buildBomb(core::Scene& scene, core::Transform& parent,
                                                        const std::string& name, const glm::vec3& at,
                                                        const content::PlantedBombSettings& settings) {
    core::GameObject* bomb = child(scene, parent, name, at);
    auto* source = bomb->addComponent<audio::AudioSource>();
    source->playOnAwake = false;
    // The beep clips are short sounds repeated by looping, so a playing beep goes on until
    // something stops the source.
    source->loop = true;
    source->spatial = true;
    auto* behaviour = bomb->addComponent<mechanics::PlantedBombBehaviour>();
    // Assigns just the settings base of the behaviour; the sounds, source and blast effect are
    // separate members and are filled in below.
    static_cast<content::PlantedBombSettings&>(*behaviour) = settings;
    behaviour->audioSource = source;
    behaviour->beepSound = audio::AudioClips::get("bomb_beep");
    behaviour->fastBeepSound = audio::AudioClips::get("bomb_fast_beep");
    behaviour->blastEffect = core::PrefabRegistry::get(kBlastEffect);
    bomb->addComponent<render::MeshRenderer>()->sharedMaterial = MaterialPalette::resolve(kBombMaterial);
    bomb->transform().setLocalScale({0.4f, 0.25f, 0.3f});
    // The whole object is switched off, so mesh, sound and behaviour stay dormant until it is
    // activated.
    bomb->setActive(false);
    return behaviour;
}

// Names are derived from the record: a site called "Gate" gives the trigger "Gate", the obstacle
// "GateHurdle" and the bomb "GateBomb".
void BombPrefabs::buildLevelBombs(core::Scene& scene, core::Transform& level,
                                  const content::MissionDefinition& mission) {
    // Each site: its trigger volume names its hurdle, which holds the bomb planted there.
    core::GameObject* sites = scene.createObject("BombSites", &level);
    for (const content::BombSite& site : mission.bombSites) {
        core::GameObject* trigger =
            volume(scene, sites->transform(), {site.name, site.center, site.size, site.rotationY}, "BombPlant");
        core::GameObject* blocker = hurdle(scene, sites->transform(), site.name + "Hurdle", site.hurdle);
        auto* hurdleBehaviour = blocker->addComponent<mechanics::HurdleBehaviour>();
        // The bomb is a sibling of the hurdle, not its child, so the hurdle's scale and rotation
        // do not distort it and its position is read relative to the sites object.
        hurdleBehaviour->bomb =
            &buildBomb(scene, sites->transform(), site.name + "Bomb", site.plantedBombPosition, site)->gameObject();
        trigger->addComponent<mechanics::TriggerObjectBehaviour>()->hurdleBehaviour = hurdleBehaviour;
    }
    for (const content::BombPickup& pickup : mission.bombPickups) {
        // Raised by 0.3 to lift the touch sphere. The case hangs 0.15 lower and is 0.3 high, so it
        // spans 0 to 0.3 above the recorded position and rests on it.
        core::GameObject* bomb = child(scene, level, pickup.name, pickup.position + glm::vec3(0.f, 0.3f, 0.f));
        auto* touch = bomb->addComponent<physics::SphereCollider>();
        touch->setRadius(0.7f);
        touch->setTrigger(true);
        bomb->addComponent<mechanics::BombCollisionController>();
        // A separate child, so that its flattening scale does not reach the touch sphere on the
        // parent.
        core::GameObject* bombCase = child(scene, bomb->transform(), pickup.name + "Case", {0.f, -0.15f, 0.f});
        bombCase->transform().setLocalScale({0.5f, 0.3f, 0.36f});
        bombCase->addComponent<render::MeshRenderer>()->sharedMaterial = MaterialPalette::resolve("#4a5a2a");
    }
    // The zone is optional; a mission without one gets no plant trigger.
    if (const auto& zone = mission.bombPlantZone)
        volume(scene, level, *zone, nullptr)->addComponent<characters::PlayerTriggerController>()->isPlantBombLevel =
            true;
    for (const content::TriggerVolume& flames : mission.flames) {
        // The trigger and the fire particles share one object, so both take the volume's place,
        // rotation and scale.
        core::GameObject* fire = volume(scene, level, flames, nullptr);
        fire->addComponent<characters::Flames>();
        addFire(*fire);
    }
}

}  // namespace scenes
