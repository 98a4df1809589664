/*
 * Assembles the whole dive scene in code and wires its parts together by pointers and layer masks.
 * The chosen mission's dive settings are read first, then the diver, ground, helicopter, camera
 * and controls are made from them. The table `kField` feeds both the colliders of the walkable
 * field and the name of its baked navmesh, so the two change together. The diver is created early
 * and gets his UI controllers last, once the canvas exists. Two further entry points fill the
 * loading scene before the dive and the mission scene after it.
 */
#include "scenes/SkyDiveScene.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "characters/NavMeshBaker.h"
#include "content/MissionLoader.h"
#include "mission/Globals.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"
#include "scenes/ActorParts.h"
#include "scenes/ContentPaths.h"
#include "scenes/MaterialPalette.h"
#include "scenes/MeshKey.h"

#include "mechanics/GroundTarget.h"
#include "mechanics/SkyDiveJoystick.h"
#include "mechanics/SkyDiveTilt.h"
#include "mechanics/SkyDiveTouch.h"
#include "mechanics/SkyDiver.h"
#include "mechanics/SkyDiverHelicopter.h"
#include "mechanics/SkyDiverUI.h"
#include "platform/audio/AudioListener.h"
#include "platform/extras/FollowCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "scenes/GameplayScene.h"
#include "scenes/ScreenLayout.h"
#include "startup/MainController.h"
#include "startup/_Loading.h"

namespace scenes {

namespace {

using core::Vec3;

// `at` and `size` are local to `parent`; the callers that pass a null parent use them as world
// values. The size goes into the object's scale, so anything parented under the part would be
// stretched with it.
core::GameObject* divePart(core::Scene& scene, const char* name, core::Transform* parent, render::MeshShape shape,
                           Vec3 at, Vec3 size, const char* material) {
    core::GameObject* o = scene.createObject(name, parent);
    o->transform().setLocalPosition(at);
    o->transform().setLocalScale(size);
    auto* mesh = o->addComponent<render::MeshRenderer>();
    mesh->shape = shape;
    mesh->sharedMaterial = MaterialPalette::resolve(material);
    return o;
}

// An empty point with its scale left alone, used for camera spots, attachment points and targets
// that other objects follow or measure from.
core::GameObject* mark(core::Scene& scene, const char* name, core::Transform* parent, Vec3 at) {
    core::GameObject* o = scene.createObject(name, parent);
    o->transform().setLocalPosition(at);
    return o;
}

// The collider keeps its default size and takes its extent from the object's scale, as the mesh
// does, so the shape that is seen and the shape that is hit stay the same.
core::GameObject* solid(core::Scene& scene, const char* name, core::Transform* parent, Vec3 center, Vec3 size,
                        int layer, const char* material) {
    core::GameObject* o = divePart(scene, name, parent, render::MeshShape::Box, center, size, material);
    o->layer = layer;
    o->addComponent<physics::BoxCollider>();
    return o;
}

// A collider only: what it looks like is the dive drawer's.
core::GameObject* drawnSolid(core::Scene& scene, const char* name, core::Transform* parent, Vec3 center, Vec3 size,
                             int layer) {
    core::GameObject* o = mark(scene, name, parent, center);
    o->transform().setLocalScale(size);
    o->layer = layer;
    o->addComponent<physics::BoxCollider>();
    return o;
}

// One box of the walkable field. `center` is the middle of the box, so its top is center.y +
// size.y / 2: the pad's top is at -0.49 + 0.5 = 0.01, and the cover wall runs from 0 to 1.5.
struct FieldBox {
    const char* name;
    Vec3 center, size;
    int layer;
    const char* material;  // null: drawn by the dive drawer
};

// What the diver walks on: the pick-up field by the helicopter and the landing zone with its cover
// wall. Only these shape the navmesh; the open ground around them is scenery to fall on.
constexpr FieldBox kField[] = {
    {"PickUpField", {0.f, -0.49f, -34.f}, {24.f, 1.f, 28.f}, SkyDiveScene::kGroundLayer, "#5b5d5a"},
    // The pad sits flush with the ground: a landing on it is a landing in the target zone.
    {"LandingZone", {0.f, -0.49f, 45.f}, {50.f, 1.f, 50.f}, SkyDiveScene::kPadLayer, nullptr},
    // Near where a canopy opened after a second of free fall comes down.
    {"CoverWall", {4.f, 0.75f, 65.f}, {6.f, 1.5f, 0.6f}, SkyDiveScene::kGroundLayer, "concrete"},
};

// The wide ground is a root object, while the boxes of `kField` hang under the "SkyDiveField"
// object that carries the baker. Keep new scenery out of that parent unless the diver should walk
// on it.
void buildGround(core::Scene& scene) {
    // The top of the ground is at -0.5 + 0.5 = 0, one centimetre below the pick-up field and the
    // pad, so a ray from above meets those first and reports their layer.
    drawnSolid(scene, "SkyGround", nullptr, {0.f, -0.5f, 0.f}, {600.f, 1.f, 600.f}, SkyDiveScene::kGroundLayer);
    core::GameObject* field = scene.createObject("SkyDiveField");
    auto* navMesh = field->addComponent<characters::NavMeshBaker>();
    // The file name is worked out from the same table as the boxes below. After an edit to a row,
    // a different file is looked for and the old bake is no longer used.
    navMesh->bakedFile = ContentPaths::root() / "navmesh" / SkyDiveScene::bakedNavMeshName();
    for (const FieldBox& box : kField) {
        if (box.material)
            solid(scene, box.name, &field->transform(), box.center, box.size, box.layer, box.material);
        else
            drawnSolid(scene, box.name, &field->transform(), box.center, box.size, box.layer);
    }
    // The cover wall spans z 64.7 to 65.3, so the spot at z 64.2 lies half a metre in front of its
    // near face, on its middle line (x 4) and still on the pad, which ends at z 70.
    core::GameObject* cover = scene.createObject("CoverPoint");
    cover->addComponent<mechanics::GroundTarget>()->target = mark(scene, "CoverSpot", nullptr, {4.f, 0.f, 64.2f});
    for (int i = 0; i < 6; ++i) {
        // Six houses run from x -60 to 60 in steps of 24, and `i % 3` staggers them in depth: z
        // 90, 97, 104, then 90, 97, 104 again. With a depth of 10 the nearest face is at z 85,
        // clear of the pad.
        float x = -60.f + 24.f * i;
        solid(scene, "SkyHouse", nullptr, {x, 4.f, 90.f + 7.f * (i % 3)}, {10.f, 8.f, 10.f}, SkyDiveScene::kGroundLayer,
              "brick");
    }
}

// How the chosen mission starts its dive; a dive opened on its own (`load SkyDive`) hangs from
// the helicopter with the pad.
struct DiveSetup {
    mechanics::SkyDiver::GamePlayType start = mechanics::SkyDiver::GamePlayType::OnlyDive;
    mechanics::SkyDiverUI::InputType steering = mechanics::SkyDiverUI::InputType::Joystick;
};

// Each early return hands back the defaults, so a missing index, an unreadable mission or one
// without a dive still gives a playable setup.
DiveSetup setupOfChosenMission() {
    DiveSetup setup;
    const content::MissionIndex missions = content::MissionLoader::readIndex(ContentPaths::missions());
    // The count has to be tested before the clamp: std::clamp is undefined when its upper bound is
    // below its lower one, as it would be with bounds 1 and 0.
    if (!missions.ok() || missions.count() == 0) return setup;
    // Mission numbers start at 1. With 10 missions, a stored 0 becomes 1 and a stored 12 becomes
    // 10.
    const int number = std::clamp(mission::Globals::currentLevelNumber, 1, missions.count());
    const content::MissionLoadResult loaded = content::MissionLoader::loadNumber(missions, number);
    // A broken mission file is reported by the mission scene it names; the dive still flies.
    if (!loaded.ok() || !loaded.mission->skyDive) return setup;
    // Only the values that differ from the defaults are matched. Any other text in the mission,
    // here or for the steering below, leaves the default in place.
    if (loaded.mission->skyDiveStart == "GetHelicopterAndDive")
        setup.start = mechanics::SkyDiver::GamePlayType::GetHelicopterAndDive;
    if (loaded.mission->skyDiveSteering == "Tilt") setup.steering = mechanics::SkyDiverUI::InputType::Tilt;
    if (loaded.mission->skyDiveSteering == "Touch") setup.steering = mechanics::SkyDiverUI::InputType::Touch;
    return setup;
}

// The returned diver has no UI yet: `uiController` and `mainMenuCanvas` are filled in by
// buildControls.
mechanics::SkyDiver* buildDiver(core::Scene& scene, const DiveSetup& setup) {
    core::GameObject* d = scene.createObject("Diver");
    // On foot the diver starts behind the helicopter, facing its ladder.
    d->transform().setPosition(SkyDiveScene::kPickUpStart);
    // The diver has a layer of his own that appears in none of the three masks set below, so those
    // masks leave out his own capsule.
    d->layer = SkyDiveScene::kDiverLayer;
    auto* capsule = d->addComponent<physics::CapsuleCollider>();
    capsule->setHeight(1.8f);
    capsule->setRadius(0.3f);
    // Half the height of 1.8 puts the capsule's bottom at the object's origin, so the diver's
    // position is the point at his feet.
    capsule->setCenter({0.f, 0.9f, 0.f});
    auto* body = d->addComponent<physics::RigidBody>();
    body->setMass(80.f);
    body->setDrag(0.5f);  // the air: free fall tops out near 20 m/s, the canopy near 2 m/s
    auto* diver = d->addComponent<mechanics::SkyDiver>();
    diver->gamePlayeType = setup.start;
    auto* agent = d->addComponent<nav::NavAgent>();
    agent->speed = 2.5f;
    agent->stoppingDistance = 0.2f;
    auto* animator = d->addComponent<anim::Animator>();
    animator->setController(ActorParts::animator(SkyDiveScene::kDiverAnimator));
    // The pad's layer is in both masks: touching it counts as a hit on the ground and as a hit on
    // the target, while the open ground is only in the first. The ladder is kept apart in its own
    // mask.
    diver->hitLayer = physics::layerBit(SkyDiveScene::kGroundLayer) | physics::layerBit(SkyDiveScene::kPadLayer);
    diver->targetLayer = physics::layerBit(SkyDiveScene::kPadLayer);
    diver->heliStairsLayer = physics::layerBit(SkyDiveScene::kLadderLayer);
    diver->isTargetCover = true;

    core::Transform* t = &d->transform();
    // Names and spots are paired by index, and they are pushed in this order, which becomes their
    // index in `cameraFollowTransform`. Insert or reorder in both arrays together.
    const char* names[] = {"CamFreeFall", "CamParachute", "CamNearGround", "CamJumpStart"};
    const Vec3 spots[] = {{0.f, 4.f, -6.f}, {0.f, 3.f, -9.f}, {0.f, 2.f, -5.f}, {1.5f, 1.2f, -4.f}};
    for (int i = 0; i < 4; ++i) {
        core::GameObject* spot = mark(scene, names[i], t, spots[i]);
        // The aim is a world point 1 m above and 2 m ahead of the diver: from his start at (1.6,
        // 0, -42) it is (1.6, 1, -40). He has not been turned yet, so the world offset equals his
        // local one, and as his child the spot keeps this view when he turns later.
        spot->transform().lookAt(t->position() + Vec3{0.f, 1.f, 2.f});
        diver->cameraFollowTransform.push_back(spot);
    }

    core::GameObject* canopy = scene.createObject("Parachute", t);
    canopy->transform().setLocalPosition({0.f, 4.f, 0.f});
    canopy->transform().setLocalScale(Vec3{1.f});
    // The canopy and the speed lines start inactive; the diver holds a pointer to each.
    canopy->setActive(false);
    diver->parachuteTransform = canopy;
    core::GameObject* streaks = mark(scene, "SpeedLines", t, {0.f, 0.f, 0.f});
    streaks->setActive(false);
    diver->flayerEffect = streaks;
    return diver;
}

// The parts are children of the helicopter, so they travel with it when it moves. The drop point
// is the exception.
void buildHelicopter(core::Scene& scene) {
    core::GameObject* h = scene.createObject("Helicopter");
    // Standing on its skids at the pick-up point; the hanging start moves it to the drop point.
    h->transform().setPosition({0.f, 1.5f, -30.f});
    auto* heli = h->addComponent<mechanics::SkyDiverHelicopter>();
    core::Transform* t = &h->transform();
    core::GameObject* rotor = mark(scene, "HeliRotor", t, {0.f, 1.4f, 0.f});
    heli->wings.push_back({"main", rotor, {0.f, 900.f, 0.f}});
    core::GameObject* door = mark(scene, "HeliDoor", t, {1.25f, 0.f, 0.6f});
    heli->doors.push_back({"side", door, {0.f, 100.f, 0.f}, {0.f, 0.f, 0.f}});
    // In the world this is (1.6, 0, -29.4), at ground height while the helicopter stands. The
    // ladder shares its x and z and runs from y -0.8 to 2.2. The diver on foot starts at the same
    // x, 12.6 m straight behind.
    heli->playerHoldingPoint = mark(scene, "HoldingPoint", t, {1.6f, -1.5f, 0.6f});
    heli->cameraPosition = mark(scene, "HeliCameraPoint", t, {8.f, 2.f, -10.f});
    // Down to below the skids: the diver's probe from his feet finds it from the ground.
    core::GameObject* ladder =
        drawnSolid(scene, "HeliLadder", t, {1.6f, -0.8f, 0.6f}, {0.5f, 3.f, 0.06f}, SkyDiveScene::kLadderLayer);
    heli->ladder = ladder;
    // A root object on purpose: as a child it would move away with the helicopter that is meant to
    // reach it. It hangs 60 m above the middle of the ground.
    core::GameObject* drop = mark(scene, "DropPoint", nullptr, {0.f, SkyDiveScene::kDropHeight, 0.f});
    heli->targetPostion = drop;
}

void buildCamera(core::Scene& scene) {
    core::GameObject* camera = scene.createObject("SkyCamera");
    auto* lens = camera->addComponent<render::Camera>();
    lens->backgroundColor = {0.52f, 0.7f, 0.9f};
    // The ground is 600 m square, about 849 m from corner to corner, so 900 keeps all of it in
    // view from anywhere near its surface.
    lens->farClip = 900.f;
    camera->addComponent<audio::AudioListener>();
    camera->addComponent<extras::FollowCamera>();
    core::GameObject* sun = scene.createObject("SkySun");
    auto* light = sun->addComponent<render::Light>();
    light->intensity = 1.1f;
    sun->transform().setEulerAngles({50.f, -30.f, 0.f});
}

// Each required widget is tested for null before it is used, so one missing name in the layout
// does not stop the rest from being wired.
void buildControls(core::Scene& scene, mechanics::SkyDiver& diver, const DiveSetup& setup) {
    UiBuilder built = ScreenLayout::build(scene, "skydive.json", "SkyDiveCanvas");
    auto* ui = built.canvas()->addComponent<mechanics::SkyDiverUI>();
    ui->inputType = setup.steering;
    // This has to come before `fadeImage` and `gravitySlider` are read: nothing else in this
    // function sets them.
    built.bind(*ui);
    // The fade runs while the jump control is up: it must not swallow the finger on it.
    if (ui->fadeImage) ui->fadeImage->raycastTarget = false;
    ui->uiElements.jumpButton = built.require<core::GameObject>("JumpButton", *ui);
    ui->uiElements.parachuteButton = built.require<core::GameObject>("ParachuteButton", *ui);
    ui->uiElements.updownSlider = built.require<core::GameObject>("DescentSlider", *ui);
    // Pushed in the same order as the chooser buttons below, so index 1 is Tilt in both lists.
    for (const char* control : {"Joystick", "Tilt", "Touch"})
        ui->inputControls.push_back(built.require<core::GameObject>(control, *ui));
    built.attach<mechanics::SkyDiveJoystick>("Joystick");
    built.attach<mechanics::SkyDiveTilt>("Tilt");
    built.attach<mechanics::SkyDiveTouch>("Touch");
    const char* choosers[] = {"SteerPadButton", "SteerTiltButton", "SteerTouchButton"};
    // `index` is captured by value because the listener outlives the loop; a reference would
    // dangle by the time the button is clicked.
    for (int index = 0; index < 3; ++index)
        if (auto* choose = built.require<ui::Button>(choosers[index], *ui))
            choose->onClick.addListener(*ui, [ui, index] { ui->ChangeInputControls(index); });
    if (auto* jump = built.require<ui::Button>("JumpButton", *ui))
        jump->onClick.addListener(*ui, [ui] { ui->OnJumpButtonClick(); });
    if (auto* chute = built.require<ui::Button>("ParachuteButton", *ui))
        chute->onClick.addListener(*ui, [ui] { ui->OnParachuteButtonClick(); });
    if (ui->gravitySlider)
        ui->gravitySlider->onValueChanged.addListener(*ui, [ui](float) { ui->OnSliderValueChange(); });

    auto* panels = built.canvas()->addComponent<startup::MainController>();
    built.bind(*panels);
    if (auto* replay = built.require<ui::Button>("SkyReplayButton", *panels))
        // Reloading the scene from inside its own button's click would pull the button away
        // under the event system when the click comes from outside a frame (the console).
        replay->onClick.addListener(*panels, [panels] {
            panels->invoke(
                "Reply", 0.f, [panels] { panels->Reply(); }, core::Clock::Real);
        });
    // Comes after the last bind, require and attach, so that the check covers all of them.
    ScreenLayout::check(built);
    diver.uiController = ui;
    diver.mainMenuCanvas = panels;
}

}  // namespace

// The setup is read once and shared, so the start and the steering come from the same mission. The
// diver must exist before the controls, which write into him.
void SkyDiveScene::build(core::Scene& scene) {
    const DiveSetup setup = setupOfChosenMission();
    mechanics::SkyDiver* diver = buildDiver(scene, setup);
    buildGround(scene);
    buildHelicopter(scene);
    buildCamera(scene);
    buildControls(scene, *diver, setup);
}

// The key covers the centre, size and layer of each box and the default bake settings. Moving the
// cover wall gives a new name; changing a row's name or material does not.
std::string SkyDiveScene::bakedNavMeshName() {
    MeshKey key;
    for (const FieldBox& box : kField) {
        key.add(box.center);
        key.add(box.size);
        key.add(box.layer);
    }
    key.add(nav::BakeSettings{});
    // The name takes 8 + 16 + 4 = 28 characters and the terminator, which fits in 40.
    char name[40];
    std::snprintf(name, sizeof name, "skydive-%016llx.nav", static_cast<unsigned long long>(key.value()));
    return name;
}

// Builds only the loading canvas, pointed at the dive's scene name; the dive itself is built later
// by build.
void SkyDiveScene::handOver(core::Scene& scene) {
    UiBuilder built = ScreenLayout::build(scene, "loading.json", "SkyDiveLoadingCanvas");
    auto* loading = built.canvas()->addComponent<startup::_Loading>();
    loading->GameSceneLoad = kName;
    loading->bar = built.require<ui::Image>("LoadingFiller", *loading);
    ScreenLayout::check(built);
}

void SkyDiveScene::buildAfterLanding(core::Scene& scene) {
    GameplayScene::build(scene);
}

}  // namespace scenes
