/*
 * Builds the whole level of one mission as a single object tree and returns it inactive. The
 * level's own components come first, then the geometry, triggers and bombs, then soldiers and
 * waves, and last the other actors, water and puzzle terminals. The LevelController collects
 * pointers to what is built along the way, and gunmen look it up through their parents, so it must
 * exist before they are placed. The navigation mesh file is chosen by a key computed from the
 * geometry and bake settings, which ties a baked file to the shape it was made for.
 */
#include "scenes/LevelBuilder.h"

#include <cstdint>
#include <cstdio>

#include "characters/NavMeshBaker.h"
#include "characters/PlayerTriggerController.h"
#include "content/LevelLimits.h"
#include "mechanics/PlantedBombBehaviour.h"
#include "mission/LevelController.h"
#include "mission/LevelMeta.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/BulletMarks.h"
#include "platform/render/CornerShading.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/BombPrefabs.h"
#include "scenes/ContentPaths.h"
#include "scenes/CornerDarkening.h"
#include "scenes/GunmanPrefab.h"
#include "scenes/LevelActorsBuilder.h"
#include "scenes/MaterialPalette.h"
#include "scenes/MeshKey.h"
#include "scenes/PuzzleBuilder.h"
#include "scenes/ShipEnemyPrefab.h"
#include "scenes/SoldierPrefab.h"
#include "scenes/WaterBuilder.h"

namespace scenes {

// Checked at compile time: raising the soldier limit or the headroom beyond what the navigation
// system can hold stops the build here instead of failing in a running mission.
static_assert(nav::NavMeshSystem::kMaxCrowd >= content::LevelLimits::kMaxSoldiers + LevelBuilder::kCrowdHeadroom,
              "every soldier a mission may place needs a place in the level's navigation crowd");

namespace {

// Size goes into the scale and the collider stays a unit cube, so a renderer added to the same
// object is scaled with it. Anything parented to a box would inherit that scale too.
core::GameObject* box(core::Scene& scene, core::Transform& parent, const std::string& name, const glm::vec3& center,
                      const glm::vec3& size, float rotationY) {
    core::GameObject* object = scene.createObject(name, &parent);
    object->transform().setLocalPosition(center);
    object->transform().setLocalEulerAngles({0.f, rotationY, 0.f});
    object->transform().setLocalScale(size);
    object->addComponent<physics::BoxCollider>()->setSize(core::Vec3(1.f));
    return object;
}

void addGeometry(core::Scene& scene, core::Transform& level, const content::MissionDefinition& mission) {
    core::GameObject* root = scene.createObject("Geometry", &level);
    root->addComponent<render::BulletMarks>();
    // The bands are worked out from the full list of boxes at once, so they belong to the common
    // root and not to single boxes.
    root->addComponent<render::CornerShading>()->vertices = CornerDarkening::bands(mission.geometry);
    for (const content::Box& b : mission.geometry) {
        core::GameObject* object = box(scene, root->transform(), b.name, b.center, b.size, b.rotationY);
        // An empty tag in the content leaves the tag that the new object came with.
        if (!b.tag.empty()) object->tag = b.tag;
        object->layer = b.layer;
        auto* mesh = object->addComponent<render::MeshRenderer>();
        mesh->sharedMaterial = MaterialPalette::resolve(b.material);
    }
}

// A box without a renderer, so it is not drawn, and with a trigger collider, so it does not block.
// A null tag keeps the object's default one.
core::GameObject* trigger(core::Scene& scene, core::Transform& parent, const std::string& name, const glm::vec3& center,
                          const glm::vec3& size, float rotationY, const char* tag) {
    core::GameObject* object = box(scene, parent, name, center, size, rotationY);
    object->getComponent<physics::BoxCollider>()->setTrigger(true);
    if (tag) object->tag = tag;
    return object;
}

core::GameObject* marker(core::Scene& scene, core::Transform& parent, const char* name, const glm::vec3& at) {
    core::GameObject* object = scene.createObject(name, &parent);
    object->transform().setLocalPosition(at);
    return object;
}

void addSoldiers(core::Scene& scene, core::Transform& parent, const std::vector<content::EnemyPlacement>& enemies,
                 const std::string& where) {
    for (std::size_t i = 0; i < enemies.size(); ++i)
        SoldierPrefab::build(scene, enemies[i], &parent, where + "/" + std::to_string(i));
}

// The soldiers' health bars float on a canvas of their own under the level, beneath the HUD.
void addHealthBarCanvas(core::Scene& scene, core::Transform& level) {
    core::GameObject* bars = ui::RectTransform::createObject(scene, "EnemyHealthBars", &level);
    bars->tag = "MainCanvas";
    auto* canvas = bars->addComponent<ui::Canvas>();
    canvas->referenceResolution = {1280.f, 720.f};
    canvas->matchWidthOrHeight = 1.f;
    canvas->sortOrder = -10;
}

}  // namespace

core::GameObject* LevelBuilder::build(core::Scene& scene, const content::MissionDefinition& mission) {
    core::GameObject* level = scene.createObject("Level" + std::to_string(mission.number));
    core::Transform& root = level->transform();

    // Soldiers carry agents and trigger volumes walk through, so only the level's boxes shape the mesh.
    auto* navMesh = level->addComponent<characters::NavMeshBaker>();
    // The name is computed from the settings as they are at this moment. Changing
    // navMesh->settings after this line would leave the component pointing at a file keyed to
    // other settings.
    navMesh->bakedFile = ContentPaths::root() / "navmesh" / bakedNavMeshName(mission, navMesh->settings);
    // Soldiers and walking civilians share one crowd: 20 placed enemies and 5 walkers ask for 25
    // places plus the headroom.
    navMesh->crowdSize = static_cast<int>(mission.placedEnemyCount() + mission.actors.walkerCount()) + kCrowdHeadroom;
    auto* meta = level->addComponent<mission::LevelMeta>();
    static_cast<content::LevelMeta&>(*meta) = mission.levelMeta;

    auto* controller = level->addComponent<mission::LevelController>();
    // Copies only the LevelSettings part of the mission. The start marker and the two flags below
    // are derived separately, the wave flag simply from whether the mission lists any waves.
    static_cast<content::LevelSettings&>(*controller) = mission;
    controller->playerStartingPosition =
        &marker(scene, root, "PlayerStart", mission.playerStartingPosition)->transform();
    controller->isShootEnemies = mission.levelMeta.levelConditions.isKillEnemies;
    controller->isWavesMeta = !mission.waves.empty();
    // A name that yields no clip is skipped, so the controller's list can be shorter than the
    // mission's: if the second of three is not found, the third ends up at index 1.
    for (const std::string& clip : mission.audioClips)
        if (auto ref = audio::AudioClips::get(clip)) controller->audioClips.push_back(ref);
    controller->audioSource = level->addComponent<audio::AudioSource>();
    // Keeps the blast from sounding as soon as the level becomes active; it has to be played on
    // request.
    controller->audioSource->playOnAwake = false;
    controller->audioSource->setClip("bomb_blast");

    addGeometry(scene, root, mission);

    // Without this record no trigger is built and the controller's activationTrigger is left as it
    // was constructed.
    if (mission.activationTrigger) {
        const content::TriggerVolume& t = *mission.activationTrigger;
        core::GameObject* wake = trigger(scene, root, t.name, t.center, t.size, t.rotationY, nullptr);
        wake->addComponent<characters::PlayerTriggerController>();
        controller->activationTrigger = wake;
    }
    BombPrefabs::buildLevelBombs(scene, root, mission);
    if (mission.plantedBomb)
        controller->plantedBomb = &BombPrefabs::buildBomb(scene, root, "PlantedBomb", *mission.plantedBomb,
                                                          content::PlantedBombSettings::defaults())
                                       ->gameObject();
    if (mission.bombParticles) {
        core::GameObject* fx = marker(scene, root, "BombParticles", *mission.bombParticles);
        auto* particles = fx->addComponent<render::ParticleSystem>();
        particles->preset = render::ParticlePreset::Explosion;
        // Has its own off switch, so activating the level does not set off the explosion.
        fx->setActive(false);
        controller->bombParticles = fx;
    }

    addHealthBarCanvas(scene, root);
    core::GameObject* enemies = scene.createObject("Enemies", &root);
    addSoldiers(scene, enemies->transform(), mission.enemies, mission.sourceFile + ": /enemies");
    for (std::size_t i = 0; i < mission.gunmen.size(); ++i)
        GunmanPrefab::build(scene, mission.gunmen[i], &enemies->transform(),
                            mission.sourceFile + ": /gunmen/" + std::to_string(i));
    for (std::size_t i = 0; i < mission.shipEnemies.size(); ++i)
        ShipEnemyPrefab::build(scene, mission.shipEnemies[i], &enemies->transform(),
                               mission.sourceFile + ": /shipEnemies/" + std::to_string(i));
    // Wave soldiers are built now, with the rest of the level, but under one inactive object per
    // wave, so a wave can be brought in by activating a single object. These objects hang directly
    // under the level, not under "Enemies", and the controller's list keeps the mission's order.
    for (std::size_t w = 0; w < mission.waves.size(); ++w) {
        core::GameObject* wave = scene.createObject(mission.waves[w].name, &root);
        addSoldiers(scene, wave->transform(), mission.waves[w].enemies,
                    mission.sourceFile + ": /waves/" + std::to_string(w) + "/enemies");
        wave->setActive(false);
        controller->waves.push_back(wave);
    }
    LevelActorsBuilder::build(scene, *level, mission);
    WaterBuilder::build(scene, *level, mission);

    PuzzleBuilder::buildTerminals(scene, *level, mission);
    // The caller has to activate the level. Parts switched off on their own, such as waves and
    // bomb particles, stay off when it does.
    level->setActive(false);
    return level;
}

// Only what is added to the key affects the name: centre, size, rotation and layer of each box,
// plus the bake settings. Renaming, retagging or repainting a box therefore keeps the baked file,
// while moving one asks for a new file. Whatever writes the file must use the same inputs to
// arrive at the same name.
std::string LevelBuilder::bakedNavMeshName(const content::MissionDefinition& mission,
                                           const nav::BakeSettings& settings) {
    MeshKey key;
    for (const content::Box& b : mission.geometry) {
        key.add(b.center);
        key.add(b.size);
        key.add(b.rotationY);
        key.add(b.layer);
    }
    key.add(settings);
    // Mission 7 gives "mission07-", sixteen hex digits padded with zeros, and ".nav": 30
    // characters and the terminator. Even an eleven-character number needs only 40 bytes, so 48 is
    // enough.
    char name[48];
    std::snprintf(name, sizeof name, "mission%02d-%016llx.nav", mission.number,
                  static_cast<unsigned long long>(key.value()));
    return name;
}

}  // namespace scenes
