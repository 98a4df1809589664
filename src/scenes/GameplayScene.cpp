#include "scenes/GameplayScene.h"

#include <algorithm>
#include <stdexcept>

#include "content/JsonParser.h"
#include "content/MissionLoader.h"
#include "mechanics/ShakeCamera.h"
#include "mission/GameController.h"
#include "mission/Globals.h"
#include "mission/KitHooks.h"
#include "mission/LevelTaskUIHandler.h"
#include "mission/MobleInputController.h"
#include "mission/ShowLevelTasksInUI.h"
#include "mission/TimeScaleSetter.h"
#include "mission/TimerController.h"
#include "mission/UIController.h"
#include "mission/UIElementAnimationController.h"
#include "platform/audio/AudioClips.h"
#include "platform/fpskit/Player.h"
#include "platform/fpskit/PlayerRig.h"
#include "platform/fpskit/WeaponManager.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/ContentPaths.h"
#include "scenes/LevelBuilder.h"
#include "scenes/MaterialPalette.h"
#include "scenes/SoundBank.h"
#include "scenes/UiBuilder.h"

namespace scenes {

namespace {

[[noreturn]] void fail(const std::vector<content::ContentError>& errors) {
    std::string message;
    for (const auto& e : errors) message += "\n  " + e.text();
    throw std::runtime_error("broken content:" + message);
}

UiLayout loadLayout() {
    const auto path = ContentPaths::ui() / "gameplay.json";
    content::ReadContext ctx(path.string());
    std::optional<UiLayout> layout = UiLayout::load(path, ctx);
    if (!layout) fail(ctx.errors());
    return *layout;
}

std::vector<std::string> loadFailureMessages() {
    const auto path = ContentPaths::root() / "texts" / "mission.json";
    content::ReadContext ctx(path.string());
    std::optional<nlohmann::json> json = content::JsonParser::parseFile(path, path.string(), ctx);
    if (!json) fail(ctx.errors());
    const auto it = json->find("levelFailedMessage");
    std::vector<std::string> messages;
    if (it != json->end() && it->is_array())
        for (const auto& m : *it)
            if (m.is_string() && !m.get<std::string>().empty()) messages.push_back(m.get<std::string>());
    // Entry 5 is the civilian message, so there must be at least six.
    if (messages.size() < 6) fail({{path.string(), "/levelFailedMessage", "needs at least 6 non-empty messages"}});
    return messages;
}

core::GameObject* figure(core::Scene& scene, const char* name, const char* material) {
    core::GameObject* body = scene.createObject(name);
    auto* mesh = body->addComponent<render::MeshRenderer>();
    mesh->shape = render::MeshShape::Capsule;
    mesh->sharedMaterial = MaterialPalette::resolve(material);
    body->transform().setLocalScale({0.5f, 0.9f, 0.5f});
    body->setActive(false);
    return body;
}

void wireUi(mission::UIController& ui, const UiBuilder& b) {
    ui.hudParent = b.object("HUD");
    ui.hpParent = b.object("HPPanel");
    ui.HPText = b.text("HPText");
    ui.ammoText = b.text("AmmoText");
    ui.ammoFillImage = b.image("AmmoFill");
    ui.grenadeCountText = b.text("GrenadeCountText");
    ui.airStrikeCountText = b.text("AirStrikeCountText");
    ui.flashbangCountText = b.text("FlashbangCountText");
    ui.grenadeBtn = b.object("GrenadeButton");
    ui.flashbangBtn = b.object("FlashbangButton");
    ui.headShotEffect = b.object("HeadShotEffect");
    ui.bombBtn = b.object("BombButton");
    ui.newBombButton = b.object("NewBombButton");
    ui.bombTimer = b.image("BombTimerFill");
    ui.bombTimeText = b.text("BombTimeText");
    ui.timerObj = b.object("BombCountdownText");
    ui.timerTxt = b.text("TimerText");
    ui.flameWarning = b.text("FlameWarning");
    ui.levelStartParent = b.object("LevelStartPanel");
    ui.missionDetailText = b.text("MissionDetailText");
    ui.startMissionBtn = b.object("StartMissionButton");
    ui.hintMenuParent = b.object("HintMenu");
    ui.hintBtnObj = b.object("HintShowButton");
    ui.hintDeatilObj = b.object("HintDetail");
    ui.hintDetailText = b.text("HintDetailText");
    ui.pauseMenuParent = b.object("PauseMenu");
    ui.sensitivityslider = b.slider("SensitivitySlider");
    ui.soundsImg = b.image("SoundButton");
    ui.gameOverParent = b.object("GameOverPanel");
    ui.levelFailedText = b.text("LevelFailedText");
    ui.missionCompleteParent = b.object("MissionCompletePanel");
    ui.levelClearHeading = b.object("LevelClearHeading");
    ui.totalRewardParent = b.object("TotalRewardParent");
    ui.centerLine = b.object("CenterLine");
    ui.enemiesKilledRow = b.object("EnemiesKilledRow");
    ui.headShotsRow = b.object("HeadShotsRow");
    ui.healtBonusRow = b.object("HealthBonusRow");
    ui.buttonParent = b.object("EndButtons");
    ui.enemiesKilledVal = b.text("EnemiesKilledVal");
    ui.enemiesKilledBonus = b.text("EnemiesKilledBonus");
    ui.headShotsVal = b.text("HeadShotsVal");
    ui.headShotsBonus = b.text("HeadShotsBonus");
    ui.healthRemainingVal = b.text("HealthRemainingVal");
    ui.healthRemainingBonus = b.text("HealthRemainingBonus");
    ui.totalRewardText = b.text("TotalRewardText");
    ui.doubleRewardBtn = b.button("DoubleRewardButton");
    ui.hostageLevelCompleteParent = b.object("HostageCompletePanel");
    ui.plantBombCompletedParent = b.object("PlantBombCompletedPanel");
    ui.loadingScreen = b.object("LoadingScreen");
    ui.flashBangInstructionPopup = b.object("FlashBangInstructions");
    ui.outOfGrenades = b.object("OutOfGrenadesOffer");
    ui.outOfGranadesText = b.text("OutOfGrenadesText");
    ui.outOfAirStrike = b.object("OutOfAirStrikeOffer");
    ui.outOfAirStriketext = b.text("OutOfAirStrikeText");
    ui.MessageText = b.text("MessageText");
}

void wireTaskPanel(core::Scene& scene, const UiBuilder& b) {
    core::GameObject* panel = b.object("TaskPanel");
    auto* tasks = panel->addComponent<mission::LevelTaskUIHandler>();
    tasks->bombPlantUiObj = b.object("BombTaskRow");
    tasks->totalEnemiesUiObj = b.object("EnemiesTaskRow");
    tasks->headShotsUiObj = b.object("HeadShotTaskRow");
    tasks->specialGunObj = b.object("SpecialGunTaskRow");
    tasks->grenadeUiOBj = b.object("GrenadeTaskRow");
    tasks->bombPlantText = b.text("BombTaskText");
    tasks->totalEnemiesText = b.text("EnemiesTaskText");
    tasks->headShotText = b.text("HeadShotTaskText");
    tasks->specialGunKillCountText = b.text("SpecialGunCountText");
    tasks->grenadeText = b.text("GrenadeTaskText");
    tasks->specialGunNameText = b.text("SpecialGunNameText");
    tasks->gunImage = b.image("SpecialGunImage");
    tasks->audioSource = panel->addComponent<audio::AudioSource>();
    tasks->audioSource->playOnAwake = false;
    if (auto clip = audio::AudioClips::get("achievement")) tasks->achievementSound.push_back(clip);
    // The panel slides in from the right edge when the HUD appears.
    auto* slide = panel->addComponent<mission::UIElementAnimationController>();
    slide->startPos = {360.f, -96.f};
    slide->moveToPos = {-20.f, -96.f};
    slide->speed = 0.4f;
    slide->type = static_cast<int>(tween::Ease::OutBack);
    slide->setEnabled(false);
    tasks->animController = slide;
    (void)scene;
}

void wireBriefing(const UiBuilder& b) {
    auto* briefing = b.object("LevelStartPanel")->addComponent<mission::ShowLevelTasksInUI>();
    briefing->titleText = b.text("BriefingTitle");
    briefing->plantBombText = b.text("PlantBombLine");
    briefing->totalEnemiesText = b.text("EnemiesLine");
    briefing->headShotText = b.text("HeadShotLine");
    briefing->gunPropertiesText = b.text("GunLine");
    briefing->grenadePropertiesText = b.text("GrenadeLine");
    briefing->plantbombObj = b.object("PlantBombLine");
    briefing->totalEnemiesObj = b.object("EnemiesLine");
    briefing->headShotObj = b.object("HeadShotLine");
    briefing->gunPropertiesObj = b.object("GunLine");
    briefing->grenadePropertiesObj = b.object("GrenadeLine");
}

void click(const UiBuilder& b, const char* name, std::function<void()> action) {
    if (ui::Button* button = b.button(name)) button->onClick.addListener(std::move(action));
}

void hold(const UiBuilder& b, const char* name, std::function<void()> press, std::function<void()> release) {
    if (ui::Button* button = b.button(name)) {
        button->onPress.addListener(std::move(press));
        button->onRelease.addListener(std::move(release));
    }
}

// Buttons act on components of this scene, which the buttons cannot outlive.
void wireButtons(const UiBuilder& b, mission::GameController& gc, mission::UIController& ui,
                 mission::MobleInputController& input) {
    click(b, "StartMissionButton", [&gc] { gc.startMissionOnClick(); });
    hold(b, "FireButton", [&input] { input.onFireBtnDown(); }, [&input] { input.onFireBtnUp(); });
    click(b, "ZoomButton", [&input] { input.zoomBtnOnClick(); });
    click(b, "ReloadButton", [&gc] { gc.reloadWeapon(); });
    hold(b, "WalkButton", [&input] { input.walkBtnPreseed(); }, [&input] { input.walkBtnUnPressed(); });
    hold(b, "RunButton", [&input] { input.runBtnPressed(true); }, [&input] { input.runBtnUnPressed(); });
    hold(b, "SwitchWeaponButton", [&input] { input.SwitchWeapon(true); }, [&input] { input.SwitchWeapon(false); });
    click(b, "GrenadeButton", [&input] { input.selectBomb(1); });
    click(b, "FlashbangButton", [&input] { input.selectBomb(2); });
    click(b, "AirStrikeButton", [&input] { input.AirStrike(); });
    click(b, "PauseButton", [&gc] { gc.pauseGameOnClick(); });
    click(b, "ResumeButton", [&gc] { gc.resumeGameOnclick(); });
    click(b, "PauseHomeButton", [&ui] { ui.loadMainMenu(); });
    click(b, "HintButton", [&gc, &ui] {
        if (ui.hintMenuParent) ui.hintMenuParent->setActive(true);
        gc.showHintOnClick();
    });
    click(b, "HintShowButton", [&gc] { gc.showHintOnClick(); });
    click(b, "HintGotItButton", [&gc] { gc.hintGotItOnClick(); });
    click(b, "SoundButton", [&ui] { ui.soundsBtnOnClick(); });
    if (ui::Slider* slider = b.slider("SensitivitySlider"))
        slider->onValueChanged.addListener([&ui](float) { ui.sensitivitySliderOnClick(); });
    for (const char* name : {"GameOverReplayButton", "CompleteReplayButton", "BombCompleteReplayButton"})
        click(b, name, [&ui] { ui.restartLevel(); });
    for (const char* name : {"GameOverHomeButton", "NextButton", "BombCompleteNextButton", "HostageCompleteNextButton"})
        click(b, name, [&ui] { ui.loadMainMenu(); });
    click(b, "DoubleRewardButton", [&gc] { gc.doubltTheReward(); });
    click(b, "FlashBangGotItButton", [&ui] { ui.gotFlashBangInstructions(); });
    click(b, "OutOfGrenadesBackButton", [&ui] { ui.BackFromOutOfGrenades(); });
    click(b, "OutOfAirStrikeBackButton", [&ui] { ui.BackFromOutOfStrikes(); });
    click(b, "BombButton", [&gc] { gc.plantBombOnClick(); });
}

}  // namespace

void GameplayScene::build(core::Scene& scene) {
    SoundBank::registerClips();
    mission::KitHooks::install();

    content::MissionFolderResult missions = content::MissionLoader::loadFolder(ContentPaths::missions());
    if (!missions.ok()) fail(missions.errors);
    if (missions.missions.empty()) fail({{ContentPaths::missions().string(), "", "no mission files"}});
    const UiLayout layout = loadLayout();
    const std::vector<std::string> failureMessages = loadFailureMessages();

    scene.createObject("TimeScaleSetter")->addComponent<mission::TimeScaleSetter>();
    core::GameObject* sun = scene.createObject("Sun");
    sun->addComponent<render::Light>();
    sun->transform().setEulerAngles({50.f, 30.f, 0.f});

    core::GameObject* rig = fpskit::buildPlayerRig(scene, {});
    auto* weapons = rig->getComponentInChildren<fpskit::WeaponManager>(true);
    auto* player = rig->getComponentInChildren<fpskit::Player>(true);
    player->gameObject().addComponent<mechanics::ShakeCamera>();

    core::GameObject* controls = scene.createObject("MobleInputController");
    auto* input = controls->addComponent<mission::MobleInputController>();
    input->input = rig->getComponent<fpskit::InputState>();

    const UiBuilder built = UiBuilder::build(scene, layout, "MissionCanvas");
    core::GameObject* canvas = built.canvas();
    auto* click = canvas->addComponent<audio::AudioSource>();
    click->playOnAwake = false;
    click->setClip("btn_click");
    auto* counter = canvas->addComponent<audio::AudioSource>();
    counter->playOnAwake = false;
    counter->loop = true;
    counter->setClip("counter_tick");
    auto* ui = canvas->addComponent<mission::UIController>();
    wireUi(*ui, built);
    ui->levelFailedMessage = failureMessages;
    wireTaskPanel(scene, built);
    wireBriefing(built);
    built.object("BombCountdownText")->addComponent<mission::TimerController>()->timerText =
        built.text("BombCountdownText");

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
    for (const auto& slot : weapons->weaponsOrder)
        gc->weapons.push_back(slot ? slot->getComponent<fpskit::Weapon>() : nullptr);
    for (const char* clip : {"death_1", "death_2", "death_3"})
        if (auto c = audio::AudioClips::get(clip)) gc->deathClips.push_back(c);
    if (auto c = audio::AudioClips::get("flash_bang")) gc->flashSound.push_back(c);
    gc->thirdPersonPlayer = figure(scene, "ThirdPersonPlayer", "#3d5a80");
    gc->thirdPersonPlayerDead = figure(scene, "ThirdPersonPlayerDead", "#5a3d3d");
    wireButtons(built, *gc, *ui, *input);
    if (!built.mismatches().empty()) {
        std::vector<content::ContentError> errors;
        for (const std::string& m : built.mismatches())
            errors.push_back({(ContentPaths::ui() / "gameplay.json").string(), "", m});
        fail(errors);
    }

    // The controller's bomb and main-gun settings belong to the mission being opened.
    const int opening = std::clamp(mission::Globals::currentLevelNumber, 1, static_cast<int>(missions.missions.size()));
    for (const content::MissionDefinition& mission : missions.missions) {
        gc->levels.push_back(LevelBuilder::build(scene, mission));
        if (mission.number == opening) {
            gc->playerDistanceFromBomb = mission.gameController.playerDistanceFromBomb;
            gc->bombExplodeTime = mission.gameController.bombExplodeTime;
            gc->mainGunIndex = mission.gameController.mainGunIndex;
        }
    }
}

}  // namespace scenes
