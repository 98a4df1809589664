/*
 * Turns a mission's water records into scene objects: a chain of pickups with an arrow, floating
 * mines, lookouts under balloons, and the swimmer's parts on the agent. All but the swimmer hang
 * from one Water object, made only when there is something to put in it. The swimmer hangs from
 * the object tagged Player, which has to be in the scene before build runs. A balloon is either
 * built at once or left folded with a template that builds it later through the same function.
 */
#include "scenes/WaterBuilder.h"

#include "characters/Floater.h"
#include "characters/HangLaunchTrigger.h"
#include "characters/Hang_Enemy.h"
#include "characters/Hang_Test.h"
#include "characters/InWaterPickups.h"
#include "characters/LookAtPoint.h"
#include "characters/SwimmerDamage.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/ActorParts.h"
#include "scenes/BombPrefabs.h"
#include "scenes/GunmanPrefab.h"

namespace scenes {

namespace {

using render::MeshShape;

// Ahead of the agent's start and below his eye, where he sees it turn.
constexpr core::Vec3 kPointerAhead{0.f, 1.1f, 3.f};
constexpr float kSwimmerRadius = 0.5f;
constexpr float kSwimmerHeight = 0.5f;  // the body in the water, above the agent's feet
// The sphere is 2.1 high, so its underside is at 3.4 - 1.05 = 2.35; the rope's height in
// buildBalloon has to follow if this changes.
constexpr float kBalloonAbove = 3.4f;   // the balloon's centre above the lookout's feet

void noShadow(core::GameObject* object) {
    object->getComponent<render::MeshRenderer>()->castShadows = false;
}

void buildPickups(core::Scene& scene, core::Transform& water, const content::MissionDefinition& mission) {
    const auto& placed = mission.water.waterPickups;
    // With nothing placed there is no first pickup for the arrow to aim at, and the chain.front()
    // further down needs a chain that is not empty.
    if (placed.empty()) return;
    std::vector<characters::InWaterPickups*> chain;
    for (const content::WaterPickupPlacement& p : placed) {
        core::GameObject* pickup = scene.createObject(p.name, &water);
        pickup->transform().setLocalPosition(p.position);
        auto* volume = pickup->addComponent<physics::BoxCollider>();
        volume->setSize(p.size);
        volume->setTrigger(true);
        noShadow(ActorParts::shape(scene, "Satchel", &pickup->transform(), MeshShape::Box, core::Vec3(0.f),
                                   {0.5f, 0.35f, 0.3f}, "#f2c230"));
        noShadow(ActorParts::shape(scene, "Float", &pickup->transform(), MeshShape::Sphere, {0.f, 0.3f, 0.f},
                                   core::Vec3(0.22f), "#e8452c"));
        chain.push_back(pickup->addComponent<characters::InWaterPickups>());
    }
    // Linking waits until the whole chain exists, since a pickup needs the one after it. With
    // three pickups, 0 points to 1 and 1 to 2, both 1 and 2 are switched off, and the last keeps
    // its default nextPickup.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        chain[i]->nextPickup = &chain[i + 1]->gameObject();
        chain[i + 1]->gameObject().setActive(false);
    }
    // The arrow the pickups turn toward the next one; it starts on the first.
    core::GameObject* pointer = scene.createObject("PickupPointer", &water);
    pointer->transform().setLocalPosition(mission.playerStartingPosition + kPointerAhead);
    noShadow(ActorParts::shape(scene, "Shaft", &pointer->transform(), MeshShape::Box, {0.f, 0.f, 0.f},
                               {0.06f, 0.06f, 0.5f}, "#f2c230"));
    noShadow(ActorParts::shape(scene, "Head", &pointer->transform(), MeshShape::Box, {0.f, 0.f, 0.3f},
                               {0.16f, 0.06f, 0.16f}, "#f2c230"));
    pointer->addComponent<characters::LookAtPoint>()->target = &chain.front()->transform();
}

void buildMines(core::Scene& scene, core::Transform& water, const content::MissionDefinition& mission) {
    for (const content::MinePlacement& m : mission.water.mines) {
        core::GameObject* mine =
            ActorParts::shape(scene, m.name, &water, MeshShape::Sphere, m.position, core::Vec3(0.7f), "#3a3d40");
        mine->tag = "Metal";
        mine->addComponent<physics::SphereCollider>()->setRadius(0.5f);
        mine->addComponent<physics::RigidBody>()->setKinematic(true);  // moved by its float
        // Three bars through the centre make six spikes. The one along x is scaled 0.12 + 1.18 =
        // 1.3 by 0.12 by 0.12 in the mine's space; the mine's own 0.7 brings its length to 0.91,
        // so both ends stand out of the 0.7 sphere.
        for (const core::Vec3& spike :
             {core::Vec3(1.f, 0.f, 0.f), core::Vec3(0.f, 1.f, 0.f), core::Vec3(0.f, 0.f, 1.f)})
            ActorParts::shape(scene, "Spikes", &mine->transform(), MeshShape::Box, core::Vec3(0.f),
                              core::Vec3(0.12f) + spike * 1.18f, "#2a2c2e");
        auto* floater = mine->addComponent<characters::Floater>();
        floater->amplitude = m.amplitude;
        floater->frequency = m.frequency;
        floater->degreesPerSecond = m.degreesPerSecond;
    }
}

// The balloon, its rope and its lookout under `parent`, rising to `top` from where it is placed.
core::GameObject* buildBalloon(core::Scene& scene, core::Transform& parent, const content::HangingEnemyPlacement& h,
                               core::Transform& top, const std::string& where) {
    core::GameObject* balloon = scene.createObject(h.name, &parent);
    balloon->transform().setLocalPosition(h.position);
    ActorParts::shape(scene, "Balloon", &balloon->transform(), MeshShape::Sphere, {0.f, kBalloonAbove, 0.f},
                      {1.8f, 2.1f, 1.8f}, "#c8372d");
    ActorParts::shape(scene, "Rope", &balloon->transform(), MeshShape::Cylinder, {0.f, 2.05f, 0.f},
                      {0.03f, 0.3f, 0.03f}, "#8a6a3a");
    // The gunman is a child of the balloon object, so he goes up with it.
    GunmanPrefab::build(scene, h.gunman, &balloon->transform(), where);
    auto* hang = balloon->addComponent<characters::Hang_Enemy>();
    hang->yPosition = &top;
    hang->hangTime = h.hangTime;
    hang->maxBaloonSize = 1.f;  // the balloon comes up full: the lookout under it keeps his size
    hang->BaloonGrowFactor = 0.f;
    return balloon;
}

// The folded balloon on the ground, swapped for its lookout when the agent enters the launch box.
void buildFoldedBalloon(core::Scene& scene, core::Transform& water, const content::HangingEnemyPlacement& h,
                        core::Transform& top, const std::string& where) {
    core::GameObject* folded = scene.createObject(h.name + "Folded", &water);
    folded->transform().setLocalPosition(h.position);
    ActorParts::shape(scene, "Canopy", &folded->transform(), MeshShape::Sphere, {0.f, 0.2f, 0.f}, {1.1f, 0.4f, 0.9f},
                      "#c8372d");
    ActorParts::shape(scene, "GasBottle", &folded->transform(), MeshShape::Cylinder, {0.7f, 0.45f, 0.f},
                      {0.25f, 0.45f, 0.25f}, "#5d6b73");
    auto* swap = folded->addComponent<characters::Hang_Test>();
    // Built in the water's space, so the lookout keeps his level (its kill report, its game).
    const core::Ref<core::Transform> parent = &water;
    const core::Ref<core::Transform> rise = &top;
    // The template may run long after this function has returned, so it copies the placement and
    // the text and holds the water and the rise target as Refs. If either of those is gone by
    // then, it gives null instead of a balloon.
    swap->HangedTemplate = {h.name, [parent, rise, h, where](core::Scene& s) -> core::GameObject* {
                                if (!parent || !rise) return nullptr;
                                return buildBalloon(s, *parent, h, *rise, where);
                            }};

    core::GameObject* launch = scene.createObject(h.name + "Launch", &water);
    launch->transform().setLocalPosition(h.launchCenter);
    // The trigger's extent comes from the object's scale on a unit box. Each axis is held to at
    // least 0.1, so a launch size of (4, 0, 3) gives a box 4 by 0.1 by 3 rather than one with no
    // height.
    launch->transform().setLocalScale(glm::max(h.launchSize, core::Vec3(0.1f)));
    auto* volume = launch->addComponent<physics::BoxCollider>();
    volume->setSize(core::Vec3(1.f));
    volume->setTrigger(true);
    launch->addComponent<characters::HangLaunchTrigger>()->standIns.push_back(swap);
}

void buildBalloons(core::Scene& scene, core::Transform& water, const content::MissionDefinition& mission) {
    for (std::size_t i = 0; i < mission.water.hangingEnemies.size(); ++i) {
        const content::HangingEnemyPlacement& h = mission.water.hangingEnemies[i];
        // The target is a child of the water and not of the balloon; otherwise it would rise along
        // with the balloon and stay out of reach.
        core::GameObject* top = scene.createObject(h.name + "Top", &water);
        top->transform().setLocalPosition(h.riseTo);
        // Gives the record's place in the mission file: for the third enemy the text ends in
        // /hangingEnemies/2/gunman.
        const std::string where = mission.sourceFile + ": /hangingEnemies/" + std::to_string(i) + "/gunman";
        // A launch size of exactly zero means there is no launch box and the lookout is built at
        // once. One axis other than zero is enough to choose the folded form.
        if (h.launchSize == core::Vec3(0.f)) {
            buildBalloon(scene, water, h, top->transform(), where);
        } else {
            buildFoldedBalloon(scene, water, h, top->transform(), where);
        }
    }
}

// Without an object tagged Player nothing is built. The trigger sphere is centred 0.5 above the
// agent's feet with a radius of 0.5, so it reaches from the feet to 1 above them.
void buildSwimmer(core::Scene& scene) {
    core::GameObject* agent = scene.findWithTag("Player");
    if (!agent) return;
    core::GameObject* swimmer = scene.createObject("Swimmer", &agent->transform());
    swimmer->transform().setLocalPosition({0.f, kSwimmerHeight, 0.f});
    auto* sphere = swimmer->addComponent<physics::SphereCollider>();
    sphere->setRadius(kSwimmerRadius);
    sphere->setTrigger(true);
    // Carried with the agent, so the physics follows it rather than leaving it where it was made.
    auto* body = swimmer->addComponent<physics::RigidBody>();
    body->setKinematic(true);
    body->setUseGravity(false);
    swimmer->addComponent<anim::Animator>()->setController(ActorParts::animator("swimmer.json"));
    swimmer->addComponent<characters::Floater>()->setEnabled(false);
    auto* damage = swimmer->addComponent<characters::SwimmerDamage>();
    // Registration comes before the lookup on the next line, which asks the registry for the blast
    // by name.
    BombPrefabs::registerPrefabs();
    damage->explosionObj = core::PrefabRegistry::get(BombPrefabs::kBlastEffect);
    core::GameObject* splash = scene.createObject("Splash", &swimmer->transform());
    // The foam disc lies 0.8 under the swimmer's centre, at 0.5 - 0.8 = -0.3, a little below the
    // agent's feet.
    noShadow(ActorParts::shape(scene, "Foam", &splash->transform(), MeshShape::Cylinder, {0.f, -0.8f, 0.f},
                               {1.6f, 0.03f, 1.6f}, "#e8f2f4"));
    damage->waterEffect = splash;
}

}  // namespace

void WaterBuilder::build(core::Scene& scene, core::GameObject& level, const content::MissionDefinition& mission) {
    const content::LevelWater& water = mission.water;
    // The swimmer comes before the early return, so a mission with a swimmer and no other water
    // content still gets one, but no Water object.
    if (water.swimmer) buildSwimmer(scene);
    if (water.waterPickups.empty() && water.mines.empty() && water.hangingEnemies.empty()) return;
    core::Transform& root = scene.createObject("Water", &level.transform())->transform();
    buildPickups(scene, root, mission);
    buildMines(scene, root, mission);
    buildBalloons(scene, root, mission);
}

}  // namespace scenes
