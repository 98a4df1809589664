/*
 * Assembles the playable scene for one mission: reads its content files, creates the player rig,
 * touch controls, HUD canvas and controllers, links them by pointer, then builds the level. The
 * helpers fall into loaders, which throw with the errors they collected, and wiring functions,
 * which look objects up by name in the built UI. The builder's report on those lookups is checked
 * once, late in `build`. Order matters, since wiring reads links that earlier steps set: the
 * buttons need the controllers, and the bomb controls must already hang on the UI controller.
 */
#include "scenes/GameplayScene.h"

#include <algorithm>
#include <stdexcept>

#include "content/HudSettings.h"
#include "content/MissionLoader.h"
#include "mechanics/PlantBomb.h"
#include "menu/GunSkins.h"
#include "mission/BombControls.h"
#include "mission/EndScreens.h"
#include "mission/GameController.h"
#include "mission/Globals.h"
#include "mission/HUDTextEffectController.h"
#include "mission/KitHooks.h"
#include "mission/LevelTaskUIHandler.h"
#include "mission/MobleInputController.h"
#include "mission/MouseLookSmooth.h"
#include "mission/ObjIndicator.h"
#include "mission/OfferScreens.h"
#include "mission/QualitySettings.h"
#include "mission/SavedKeys.h"
#include "mission/ShowLevelTasksInUI.h"
#include "mission/TimeScaleSetter.h"
#include "mission/TimerController.h"
#include "mission/TutorialGame.h"
#include "mission/UIController.h"
#include "mission/UIElementAnimationController.h"
#include "mission/WarningAnimationController.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Engine.h"
#include "platform/extras/OffScreenIndicator.h"
#include "platform/fpskit/Explosive.h"
#include "platform/fpskit/Player.h"
#include "platform/fpskit/PlayerRig.h"
#include "platform/fpskit/WeaponManager.h"
#include "platform/fpskit/WeaponSchema.h"
#include "platform/render/HeldWeapon.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ActionCameraBuilder.h"
#include "scenes/BombPrefabs.h"
#include "scenes/BriefingPortrait.h"
#include "scenes/ContentPaths.h"
#include "scenes/FailureTexts.h"
#include "scenes/LevelBuilder.h"
#include "scenes/MaterialPalette.h"
#include "scenes/PuzzleBuilder.h"
#include "scenes/ScreenEffects.h"
#include "scenes/SkyDiveScene.h"
#include "scenes/SoundBank.h"
#include "scenes/UiBuilder.h"

namespace scenes {

namespace {

// Joins all the errors into one exception, each on its own indented line under "broken content:".
// Being noreturn, it lets the loaders below dereference their optional right after the check.
[[noreturn]] void fail(const std::vector<schema::ContentError>& errors) {
    std::string message;
    for (const auto& e : errors) message += "\n  " + e.text();
    throw std::runtime_error("broken content:" + message);
}

// Shared by the layout's loader and the `UiBuilder::build` call, so both get the same path.
std::string layoutFile() {
    return (ContentPaths::ui() / "gameplay.json").string();
}

// The pattern of the four loaders: a context made with the file's path gathers the errors, and an
// empty result throws them, so the caller receives a value it need not check.
UiLayout loadLayout() {
    const std::filesystem::path path = layoutFile();
    schema::ReadContext ctx(path.string());
    std::optional<UiLayout> layout = UiLayout::load(path, ctx);
    if (!layout) fail(ctx.errors());
    return *layout;
}

std::vector<mission::FailureMessage> loadFailureMessages() {
    const auto path = ContentPaths::root() / "texts" / "mission.json";
    schema::ReadContext ctx(path.string());
    std::optional<std::vector<mission::FailureMessage>> messages = FailureTexts::load(path, ctx);
    if (!messages) fail(ctx.errors());
    return *messages;
}

std::vector<fpskit::WeaponSettings> loadWeapons() {
    const auto path = ContentPaths::root() / "weapons.json";
    schema::ReadContext ctx(path.string());
    std::optional<std::vector<fpskit::WeaponSettings>> weapons = fpskit::readWeaponFile(path, ctx);
    if (!weapons) fail(ctx.errors());
    return *weapons;
}

content::HudSettings loadHudSettings() {
    const auto path = ContentPaths::ui() / "hud.json";
    schema::ReadContext ctx(path.string());
    std::optional<content::HudSettings> hud = content::HudSettings::load(path, ctx);
    if (!hud) fail(ctx.errors());
    return *hud;
}

// A capsule of the given material, left inactive so that it stays unseen until something activates
// it.
core::GameObject* figure(core::Scene& scene, const char* name, const char* material) {
    core::GameObject* body = scene.createObject(name);
    auto* mesh = body->addComponent<render::MeshRenderer>();
    mesh->shape = render::MeshShape::Capsule;
    mesh->sharedMaterial = MaterialPalette::resolve(material);
    body->transform().setLocalScale({0.5f, 0.9f, 0.5f});
    body->setActive(false);
    return body;
}

// A completed row slides out to the right before it is hidden.
mission::UIElementAnimationController* rowSlide(core::GameObject* row) {
    // Null passes through, so a row the layout lacks simply gets no slide.
    if (!row) return nullptr;
    auto* slide = row->addComponent<mission::UIElementAnimationController>();
    // The row's place is read now, so the layout must already be built: a row at (10, -40) will
    // slide to (370, -40).
    slide->startPos = ui::RectTransform::of(*row).anchoredPosition;
    slide->moveToPos = slide->startPos + core::Vec2(360.f, 0.f);
    slide->speed = 0.8f;
    slide->startWait = 0.6f;
    slide->type = static_cast<int>(tween::Ease::InBack);
    slide->setEnabled(false);
    return slide;
}

// The panel shows a row for each task of the mission being opened; the level controller fills
// the counts and hides the rows of finished tasks.
void showTaskRows(const UiBuilder& b, const content::LevelWithConditions& c) {
    const bool enemies = c.isKillEnemies;
    // The three narrower kill tasks depend on the kill task itself: with `isKillWithHeadShot` set
    // but `isKillEnemies` clear, the headshot row stays hidden. Rows are switched off as well as
    // on, so the state the layout gave them does not matter.
    const std::pair<const char*, bool> rows[] = {
        {"BombTaskRow", c.isplantBomb},
        {"EnemiesTaskRow", enemies},
        {"HeadShotTaskRow", enemies && c.isKillWithHeadShot},
        {"SpecialGunTaskRow", enemies && c.isKillWithSpecificGun},
        {"GrenadeTaskRow", enemies && c.isKillWithGrenade},
    };
    for (const auto& [name, shown] : rows)
        if (core::GameObject* row = b.findNamed(name)) row->setActive(shown);
}

void wireTaskPanel(const UiBuilder& b) {
    auto* tasks = b.attach<mission::LevelTaskUIHandler>("TaskPanel");
    if (!tasks) return;
    core::GameObject& panel = tasks->gameObject();
    tasks->audioSource = panel.addComponent<audio::AudioSource>();
    tasks->audioSource->playOnAwake = false;
    if (auto clip = audio::AudioClips::get("achievement")) tasks->achievementSound.push_back(clip);
    // The panel slides in from the right edge when the HUD appears.
    auto* slide = panel.addComponent<mission::UIElementAnimationController>();
    slide->startPos = {360.f, -96.f};
    slide->moveToPos = {-20.f, -96.f};
    slide->speed = 0.4f;
    slide->type = static_cast<int>(tween::Ease::OutBack);
    slide->setEnabled(false);
    tasks->animController = slide;
    // Has to follow the attach above, since `rowSlide` gives null for a row field that is not yet
    // filled.
    tasks->bombTaskAnim = rowSlide(tasks->bombPlantUiObj.get());
    tasks->totalEnemiesTaskAnim = rowSlide(tasks->totalEnemiesUiObj.get());
    tasks->headShotTaskAnim = rowSlide(tasks->headShotsUiObj.get());
    tasks->specialGunTaskAnim = rowSlide(tasks->specialGunObj.get());
    tasks->grenadeTaskAnim = rowSlide(tasks->grenadeUiOBj.get());
}

// The tutorial's cards, "step_1" to "End"; each card's button opens the next one. A layout
// without a tutorial plays without one.
void wireTutorial(const UiBuilder& b, bool shown) {
    auto* tutorial = b.attachIfPresent<mission::TutorialGame>("Tutorial");
    if (!tutorial) return;
    const std::pair<const char*, const char*> steps[] = {{"step_1", "TutorialNext1"},
                                                         {"step_2", "TutorialNext2"},
                                                         {"step_3", "TutorialNext3"},
                                                         {"step_4", "TutorialNext4"},
                                                         {"End", "TutorialDoneButton"}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        // A missing button skips only its own step; the others are still wired.
        ui::Button* next = b.require<ui::Button>(steps[i].second, *tutorial);
        if (!next) continue;
        if (i + 1 < std::size(steps)) {
            // The name is captured by value because the listener outlives `steps`. TutorialNext1
            // opens "step_2", and so on up to TutorialNext4, which opens "End".
            next->onClick.addListener(*tutorial,
                                      [tutorial, name = std::string(steps[i + 1].first)] { tutorial->OpenStep(name); });
        } else {
            next->onClick.addListener(*tutorial, [tutorial] { tutorial->gameObject().setActive(false); });
        }
    }
    tutorial->gameObject().setActive(shown);
}

// Overlays drawn over the game that a finger must reach through.
void letTouchesThrough(const UiBuilder& b, const mission::UIController& ui) {
    for (const char* name : {"Crosshair", "WhiteFade", "AirStrikeFadeIn", "AirStrikeFadeOut"})
        if (ui::Image* image = b.require<ui::Image>(name, ui)) image->raycastTarget = false;
}

void wireEffects(const UiBuilder& b, const mission::UIController& ui) {
    for (const char* name : {"HeadShotEffect", "MessageText"}) b.attach<mission::HUDTextEffectController>(name);
    for (const char* name : {"FlameWarning", "BombCountdownText"}) b.attach<mission::WarningAnimationController>(name);
    if (ui.fadeImg) ui.fadeImg->setEnabled(false);
    // Slider parts are found by name: "Sensitivity" gives SensitivityFill and SensitivityHandle.
    // `ui` must already be bound, or both sliders are null and get skipped.
    for (const auto& [slider, name] : {std::pair{ui.sensitivityslider.get(), std::string("Sensitivity")},
                                       {ui.scopeSensitivitySlider.get(), std::string("ScopeSensitivity")}}) {
        if (!slider) continue;
        if (auto* fill = b.require<ui::RectTransform>(name + "Fill", *slider)) slider->fillRect = fill;
        if (auto* handle = b.require<ui::RectTransform>(name + "Handle", *slider)) slider->handleRect = handle;
    }
}

// The air strike: a stick of bombs dropped around its point, going off one after another.
core::Prefab airStrikePrefab() {
    // The builder captures nothing, so it can be kept and run long after this function returns;
    // the engine is looked up when a strike is built, not when the prefab is made.
    return {"AirStrike", [](core::Scene& scene) {
                core::GameObject* root = scene.createObject("AirStrike");
                const core::Vec3 offsets[] = {
                    {0.f, 8.f, 0.f}, {-5.f, 9.f, -4.f}, {5.f, 9.f, 4.f}, {-4.f, 10.f, 6.f}, {4.f, 10.f, -6.f}};
                // The fuses come to 1.2, 1.45, 1.7, 1.95 and 2.2, in the order of the offsets.
                float fuse = 1.2f;
                for (const core::Vec3& offset : offsets) {
                    core::GameObject* bomb = fpskit::buildExplosive(scene, "AirStrikeBomb", false);
                    bomb->transform().setParent(&root->transform(), false);
                    // Set after parenting, so the offset counts from the strike's root and the
                    // bombs keep their pattern wherever that is placed.
                    bomb->transform().setLocalPosition(offset);
                    auto* explosive = bomb->getComponent<fpskit::Explosive>();
                    explosive->fuseTime = fuse;
                    explosive->blastRadius = 7.f;
                    explosive->damage = 200.f;
                    fuse += 0.25f;
                }
                // The delay of 6 leaves room after the last fuse of 2.2; a delay shorter than that
                // fuse could remove bombs before they go off.
                core::Engine::current().destroy(root, 6.f);
                return root;
            }};
}

// Where the air strike lands; the touch controls move it when a strike is called.
core::GameObject* airStrikePoint(core::Scene& scene, const content::MissionDefinition& mission) {
    core::GameObject* point = scene.createObject("AirStrikePoint");
    core::Vec3 sum{0.f};
    for (const content::EnemyPlacement& enemy : mission.enemies) sum += enemy.position;
    // The mean of the enemy positions: enemies at x 0 and 10 put the point at 5. Without enemies
    // the point stays where it was created, and the check avoids dividing by zero.
    if (!mission.enemies.empty()) point->transform().setPosition(sum / static_cast<float>(mission.enemies.size()));
    return point;
}

// Bomb sites carry an off-screen marker while their level is open.
void markObjectives(core::Transform& node) {
    if (node.gameObject().tag == "BombPlant") node.gameObject().addComponent<mission::ObjIndicator>();
    for (core::Transform* child : node.children()) markObjectives(*child);
}

// A button of the layout that calls `owner`.
void click(const UiBuilder& b, const char* name, const core::Component& owner, std::function<void()> action) {
    // `owner` serves only the lookup and is not passed to `addListener`, so whatever the action
    // captures by reference must last as long as the button can fire.
    if (ui::Button* button = b.require<ui::Button>(name, owner)) button->onClick.addListener(std::move(action));
}

void hold(const UiBuilder& b, const char* name, const core::Component& owner, std::function<void()> press,
          std::function<void()> release) {
    // Press and release are wired together or not at all, so a held action is not left without its
    // end.
    if (ui::Button* button = b.require<ui::Button>(name, owner)) {
        button->onPress.addListener(std::move(press));
        button->onRelease.addListener(std::move(release));
    }
}

// On an object of its own: the pause screen is hidden when the stored settings are applied.
void wireQualitySettings(core::Scene& scene, const UiBuilder& b) {
    auto* quality = scene.createObject("QualitySettings")->addComponent<mission::QualitySettings>();
    b.bind(*quality);
    click(b, "ShadowsButton", *quality, [quality] { quality->shadowsOnClick(); });
    click(b, "ResolutionButton", *quality, [quality] { quality->resolutionOnClick(); });
}

// Buttons act on components of this scene, which the buttons cannot outlive.
void wireButtons(const UiBuilder& b, mission::GameController& gc, mission::UIController& ui,
                 mission::MobleInputController& input) {
    click(b, "StartMissionButton", gc, [&gc] { gc.startMissionOnClick(); });
    hold(
        b, "FireButton", input, [&input] { input.onFireBtnDown(); }, [&input] { input.onFireBtnUp(); });
    click(b, "ZoomButton", input, [&input] { input.zoomBtnOnClick(); });
    click(b, "ReloadButton", gc, [&gc] { gc.reloadWeapon(); });
    hold(
        b, "WalkButton", input, [&input] { input.walkBtnPreseed(); }, [&input] { input.walkBtnUnPressed(); });
    hold(
        b, "RunButton", input, [&input] { input.runBtnPressed(true); }, [&input] { input.runBtnUnPressed(); });
    hold(
        b, "SwitchWeaponButton", input, [&input] { input.SwitchWeapon(true); },
        [&input] { input.SwitchWeapon(false); });
    click(b, "GrenadeButton", input, [&input] { input.selectBomb(1); });
    click(b, "FlashbangButton", input, [&input] { input.selectBomb(2); });
    click(b, "AirStrikeButton", input, [&input] { input.AirStrike(); });
    click(b, "PauseButton", gc, [&gc] { gc.pauseGameOnClick(); });
    click(b, "ResumeButton", gc, [&gc] { gc.resumeGameOnclick(); });
    click(b, "PauseHomeButton", ui, [&ui] { ui.loadMainMenu(); });
    // This button also shows the hint menu's parent before asking for the hint; HintShowButton
    // only asks.
    click(b, "HintButton", gc, [&gc, &ui] {
        if (ui.hintMenuParent) ui.hintMenuParent->setActive(true);
        gc.showHintOnClick();
    });
    click(b, "HintShowButton", gc, [&gc] { gc.showHintOnClick(); });
    click(b, "HintGotItButton", gc, [&gc] { gc.hintGotItOnClick(); });
    click(b, "SoundButton", ui, [&ui] { ui.soundsBtnOnClick(); });
    if (ui.sensitivityslider)
        ui.sensitivityslider->onValueChanged.addListener([&ui](float) { ui.sensitivitySliderOnClick(); });
    if (ui.scopeSensitivitySlider)
        ui.scopeSensitivitySlider->onValueChanged.addListener([&ui](float) { ui.scopeSensitivitySliderOnClick(); });
    for (const char* name : {"GameOverReplayButton", "CompleteReplayButton", "BombCompleteReplayButton"})
        click(b, name, ui, [&ui] { ui.restartLevel(); });
    for (const char* name : {"GameOverHomeButton", "NextButton", "BombCompleteNextButton", "HostageCompleteNextButton"})
        click(b, name, ui, [&ui] { ui.loadMainMenu(); });
    click(b, "DoubleRewardButton", gc, [&gc] { gc.doubltTheReward(); });
    click(b, "FlashBangGotItButton", ui, [&ui] { ui.gotFlashBangInstructions(); });
    click(b, "OutOfGrenadesBackButton", ui, [&ui] { ui.BackFromOutOfGrenades(); });
    click(b, "OutOfAirStrikeBackButton", ui, [&ui] { ui.BackFromOutOfStrikes(); });
    click(b, "BombButton", gc, [&gc] { gc.plantBombOnClick(); });
    // Dereferenced without a check, so `build` must set `ui->bombControls` before calling this
    // function.
    mission::BombControls& bombs = *ui.bombControls;
    hold(
        b, "NewBombButton", bombs, [&bombs] { bombs.StartBombPlant(true); }, [&bombs] { bombs.StartBombPlant(false); });
    click(b, "DetonateButton", gc, [&gc] { gc.detotanteBomb(); });
    click(b, "ModesButton", ui, [&ui] { ui.MainPowerButton(); });
    click(b, "ModeBubbleButton", ui, [&ui] { ui.ShootingMode(1); });
    click(b, "ModeNetButton", ui, [&ui] { ui.ShootingMode(2); });
    click(b, "ModeHangButton", ui, [&ui] { ui.ShootingMode(3); });
    click(b, "FlashBangInfoButton", ui, [&ui] { ui.showFlashBangInstructions(); });
    click(b, "WatchGrenadeVideoButton", ui, [&ui] { ui.WatchVideoForGrenades(); });
    click(b, "WatchAirStrikeVideoButton", ui, [&ui] { ui.WatchVideoForAirStrike(); });
}

}  // namespace

// Throws on broken content. Mission, layout, messages, weapons and HUD values are read before this
// function creates its first object; problems in the UI wiring, the bomb hands or the puzzle
// panels surface only afterwards, when `scene` is already partly filled.
void GameplayScene::build(core::Scene& scene) {
    // Registration comes first because later steps look clips up by name and skip an unknown one:
    // run afterwards, it could leave the death, flash and achievement lists empty without an
    // error.
    SoundBank::registerClips();
    BombPrefabs::registerPrefabs();
    mission::KitHooks::install();

    // Only the mission being opened is read and built; the index keeps the others addressable by
    // number, so opening a mission costs the same however long the campaign grows.
    const content::MissionIndex missions = content::MissionLoader::readIndex(ContentPaths::missions());
    if (!missions.ok()) fail(missions.errors);
    // Numbers start at 1 and are pulled into range: in a campaign of 10, 0 opens mission 1 and 12
    // opens mission 10.
    const int opening = std::clamp(mission::Globals::currentLevelNumber, 1, missions.count());
    content::MissionLoadResult loaded = content::MissionLoader::loadNumber(missions, opening);
    if (!loaded.ok()) fail(loaded.errors);
    // A reference into `loaded`, which therefore has to live until the level is built.
    const content::MissionDefinition& opened = *loaded.mission;
    // A mission reached by air starts with the dive; the dive's landing opens it as "GamePlay".
    if (opened.skyDive && scene.name() == kName) return SkyDiveScene::handOver(scene);
    // The remaining files are read together ahead of the first `createObject`, so a broken one
    // throws before the scene is half built.
    const UiLayout layout = loadLayout();
    const std::vector<mission::FailureMessage> failureMessages = loadFailureMessages();
    std::vector<fpskit::WeaponSettings> weaponSettings = loadWeapons();
    const content::HudSettings hud = loadHudSettings();

    scene.createObject("TimeScaleSetter")->addComponent<mission::TimeScaleSetter>();
    core::GameObject* sun = scene.createObject("Sun");
    sun->addComponent<render::Light>();
    sun->transform().setEulerAngles({50.f, 30.f, 0.f});

    // The settings are moved into the rig, so `weaponSettings` must not be read past this line.
    core::GameObject* rig = fpskit::buildPlayerRig(scene, {.weapons = std::move(weaponSettings)});
    auto* weapons = rig->getComponentInChildren<fpskit::WeaponManager>(true);
    auto* player = rig->getComponentInChildren<fpskit::Player>(true);
    // With no skin for the stored gun, the held weapon keeps the look the rig gave it.
    if (const menu::GunSkin* skin = menu::gunSkinOf(mission::SavedKeys::CurrentGun.get()))
        rig->getComponentInChildren<render::HeldWeapon>(true)->skin = MaterialPalette::resolve(skin->colour);

    core::GameObject* controls = scene.createObject("MobleInputController");
    auto* input = controls->addComponent<mission::MobleInputController>();
    // One input state serves the rig, the touch controls and, further down, the UI controller;
    // giving any of them a separate one would cut its presses off from the rest.
    input->input = rig->getComponent<fpskit::InputState>();
    input->airStrike = airStrikePrefab();
    // Added after the touch controls, so the eye turns in the same frame as the finger drags.
    auto* look = player->gameObject().addComponent<mission::MouseLookSmooth>();
    look->canMouseLook = true;

    const UiBuilder built = UiBuilder::build(scene, layout, "MissionCanvas", layoutFile());
    core::GameObject* canvas = built.canvas();
    // This local hides the helper `click` for the rest of the function, so button actions belong
    // in `wireButtons` rather than here.
    auto* click = canvas->addComponent<audio::AudioSource>();
    click->playOnAwake = false;
    click->setClip("btn_click");
    auto* counter = canvas->addComponent<audio::AudioSource>();
    counter->playOnAwake = false;
    counter->loop = true;
    counter->setClip("counter_tick");
    auto* ui = canvas->addComponent<mission::UIController>();
    // Assigns only the settings base of the controller, leaving its other members alone.
    static_cast<content::HudSettings&>(*ui) = hud;
    built.bind(*ui);
    // The end screens, bomb controls and offers follow one pattern: bound to the layout, pointed
    // at `ui`, and stored back in it. Both directions must be set, or one side is left with an
    // unset link.
    auto* endScreens = canvas->addComponent<mission::EndScreens>();
    built.bind(*endScreens);
    endScreens->ui = ui;
    endScreens->levelFailedMessage = failureMessages;
    ui->endScreens = endScreens;
    auto* bombControls = canvas->addComponent<mission::BombControls>();
    built.bind(*bombControls);
    bombControls->ui = ui;
    ui->bombControls = bombControls;
    auto* offers = canvas->addComponent<mission::OfferScreens>();
    built.bind(*offers);
    offers->ui = ui;
    ui->offers = offers;
    ui->smoothMouseLook = look;
    ui->viewOverlay = player->gameObject().addComponent<render::ViewOverlay>();
    ui->inputControl = input->input;
    input->input->shootButton = built.require<core::GameObject>("FireButton", *input);
    wireTaskPanel(built);
    built.attach<mission::ShowLevelTasksInUI>("LevelStartPanel");
    wireEffects(built, *ui);
    letTouchesThrough(built, *ui);
    // The same object already got a warning animation in `wireEffects`. The result may be null,
    // hence the check further down, where `gc` is linked once the controller exists.
    auto* countdown = built.attach<mission::TimerController>("BombCountdownText");

    core::GameObject* controllerObject = scene.createObject("GameController");
    auto* music = controllerObject->addComponent<audio::AudioSource>();
    music->playOnAwake = false;
    music->loop = true;
    music->setClip("mission_music");
    auto* gc = controllerObject->addComponent<mission::GameController>();
    gc->music = music;
    gc->playerWeapons = weapons;
    gc->input = input;
    gc->mainPlayer = &rig->transform();
    gc->fpsPlayer = &player->transform();
    gc->ui = ui;
    ui->gc = gc;
    if (countdown) countdown->gc = gc;
    // Empty slots are kept as null so that indices match `weaponsOrder`: rifle, empty, pistol
    // gives rifle, null, pistol.
    for (const auto& slot : weapons->weaponsOrder)
        gc->weapons.push_back(slot ? slot->getComponent<fpskit::Weapon>() : nullptr);
    // Only clips that are found are stored, so a missing death_2 leaves two entries rather than a
    // null among three.
    for (const char* clip : {"death_1", "death_2", "death_3"})
        if (auto c = audio::AudioClips::get(clip)) gc->deathClips.push_back(c);
    if (auto c = audio::AudioClips::get("flash_bang")) gc->flashSound.push_back(c);
    // The planter has a report of its own, apart from the UI's; it is checked at once and turned
    // into a single error naming the animator file.
    core::BindingReport planterReport;
    auto* planting = BombPrefabs::buildPlanter(scene, player->transform(), &weapons->gameObject(), planterReport);
    if (!planterReport.ok())
        fail({{(ContentPaths::root() / "animators" / BombPrefabs::kHandsAnimator).string(), "",
               "the bomb hands' animator controller does not load"}});
    gc->plantBomb = planting;
    bombControls->plantBomb = planting;
    gc->thirdPersonPlayer = figure(scene, "ThirdPersonPlayer", "#3d5a80");
    gc->thirdPersonPlayerDead = figure(scene, "ThirdPersonPlayerDead", "#5a3d3d");
    // Comes after the links above, because the listeners keep references to these objects and the
    // bomb controls are dereferenced during the call.
    wireButtons(built, *gc, *ui, *input);
    wireQualitySettings(scene, built);
    ScreenEffects::wire(built, *gc, *player);

    // The controller's bomb and main-gun settings, the task rows, the tutorial and the air
    // strike's point belong to the mission being opened.
    showTaskRows(built, opened.levelMeta.levelConditions);
    input->airStrikePosition = &airStrikePoint(scene, opened)->transform();
    // Tested against the clamped number, so a stored 0 gets the tutorial along with mission 1.
    wireTutorial(built, opening == 1);
    BriefingPortrait::wire(built, opened, *ui);
    // A layout that lacks what the scene needs stops here, before the levels are built.
    if (!built.report().ok()) fail(built.errors());
    built.recordRequirements();
    if (auto errors = PuzzleBuilder::buildPanels(scene); !errors.empty()) fail(errors);

    scene.createObject("OffScreenIndicator")->addComponent<extras::OffScreenIndicator>();
    // Each mission has a slot, but only the opened one is filled here: mission 3 of 10 goes to
    // index 2. `level` refers into the vector, so nothing may resize it while that reference is in
    // use.
    gc->levels.resize(static_cast<std::size_t>(missions.count()));
    core::Ref<core::GameObject>& level = gc->levels[static_cast<std::size_t>(opening - 1)];
    level = LevelBuilder::build(scene, opened);
    if (level) markObjectives(level->transform());
    // These two assignments replace only the settings base of each object, so members outside it
    // keep the links made above. A settings field set earlier in this function would be
    // overwritten here.
    static_cast<content::GameControllerSettings&>(*gc) = opened.gameController;
    static_cast<content::PlantBombSettings&>(*planting) = opened.plantBomb;
    ActionCameraBuilder::build(scene, opened, *player, *canvas);
}

}  // namespace scenes
