/*
 * Exercises the main menu from saved values to visible panels: missions, settings, the welcome
 * cash, rewards, and the way into a mission. Most tests store a player's progress first and open
 * the menu afterwards, because the menu reads those values as it opens. They then press buttons by
 * name, or tap the screen where a locked button has to receive the touch, and let simulated time
 * pass. Timed effects are usually checked just before and just after they are due. Results are
 * read from the scene, the stored keys, the mission globals and the state() report.
 */
#include <algorithm>
#include "MenuFixture.h"
#include "menu/LevelBtnController.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/RenderQuality.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiAutomation.h"
#include "scenes/MainMenuScene.h"

namespace menutest {
namespace {

class MainMenuTest : public MenuFixture {
protected:
    // The menu's panels that are on.
    std::vector<std::string> panelsOn() {
        // Names come back in the order of the list below. A comparison with a single name
        // therefore fails both when no panel is on and when two are.
        std::vector<std::string> on;
        for (const char* name :
             {"MainPanel", "LevelSelectionPanel", "GunSelectionPanel", "SettingsPanel", "ExitPanel", "LoadingScreen"})
            if (app::CoreCommands::object(engine, name).activeSelf()) on.push_back(name);
        return on;
    }
    // A real finger's tap on the object's middle.
    void tap(const std::string& name) {
        // The centre is optional, so an object without one fails here by name instead of being
        // dereferenced.
        const std::optional<core::Vec2> at = ui::UiAutomation::screenCenter(name);
        ASSERT_TRUE(at) << name;
        // Unlike the press command, which throws on a locked button, a touch reaches whatever lies
        // at that point. Both commands carry the same finger number, and the frame between them
        // lets the menu see the finger down before it lifts.
        run("touch down 7 " + std::to_string(at->x) + " " + std::to_string(at->y));
        frames(1);
        run("touch up 7");
        frames(1);
    }
};

TEST_F(MainMenuTest, EveryMissionButtonLiesOnTheMissionPanelAsTheCampaignGrows) {
    // A campaign larger than one screen of full-size buttons gets smaller ones, never buttons off
    // the panel where no finger reaches them.
    returningPlayer(0);
    openMenu();
    run("press PlayButton");
    const ui::Rect panel = ui::RectTransform::of(app::CoreCommands::object(engine, "LevelButtons")).screenRect();
    const int missions = menutest::shippedMissionCount();
    ASSERT_GT(missions, 10) << "the test needs more missions than one screen of full-size buttons holds";
    for (int n = 1; n <= missions; ++n) {
        const ui::Rect button =
            ui::RectTransform::of(app::CoreCommands::object(engine, "LevelButton" + std::to_string(n))).screenRect();
        // Both rectangles are in screen coordinates; the slack of 0.5 absorbs rounding in the
        // layout.
        EXPECT_GE(button.min.x, panel.min.x - 0.5f) << "mission " << n;
        EXPECT_GE(button.min.y, panel.min.y - 0.5f) << "mission " << n;
        EXPECT_LE(button.max().x, panel.max().x + 0.5f) << "mission " << n;
        EXPECT_LE(button.max().y, panel.max().y + 0.5f) << "mission " << n;
    }
}

// The pause screen's picture settings are stored; the menu's rooftop is drawn with them from the
// game's start, not only once a mission has been opened.
TEST_F(MainMenuTest, TheStoredPictureSettingsAreAppliedWhenTheMenuOpens) {
    // Starts from the opposite of the stored values, so the checks can pass only if opening the
    // menu applied the stored ones.
    render::RenderQuality::set({.shadows = true, .resolutionScale = 1.f});
    SavedKeys::Shadows.set(0);
    SavedKeys::ResolutionScale.set(0.5f);
    openMenu();
    EXPECT_FALSE(render::RenderQuality::get().shadows);
    EXPECT_FLOAT_EQ(render::RenderQuality::get().resolutionScale, 0.5f);
    render::RenderQuality::set({.shadows = true, .resolutionScale = 1.f});  // others expect the default
}

TEST_F(MainMenuTest, FirstRunSeedsTheVideoGunsOnce) {
    openMenu();
    // The -1 is returned when nothing is stored, so reading 0 proves that the value was written.
    EXPECT_EQ(SavedKeys::CurrentGun.get(-1), 0);
    // The counters hold the videos still to be watched: gun 0 is owned at once, gun 1 needs 3 and
    // gun 2 needs 5.
    const int owned[] = {1, 0, 0}, videos[] = {0, 3, 5};
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(SavedKeys::Gun(n).get(-1), owned[n]) << n;
        EXPECT_EQ(SavedKeys::GunVideoCounter(n).get(-1), videos[n]) << n;
    }
    // Progress made since is kept when the menu opens again.
    SavedKeys::GunVideoCounter(1).set(1);
    SavedKeys::CurrentGun.set(2);
    openMenu();
    EXPECT_EQ(SavedKeys::GunVideoCounter(1).get(), 1);
    EXPECT_EQ(SavedKeys::CurrentGun.get(), 2);
}

TEST_F(MainMenuTest, DeveloperSwitchesEraseBeforeSeedingAndOpenMissions) {
    // Registers a second scene that is the shipped menu with the developer switches turned on.
    // They are set while the scene is being built, so they are in place when the menu starts.
    engine.sceneRegistry().add("MainMenuForDevelopers", [](core::Scene& scene) {
        scenes::MainMenuScene::build(scene);
        auto* menu = scene.findIncludingInactive("MainMenuCanvas")->getComponent<menu::MainMenuController>();
        menu->isClearPrefs = true;
        menu->isUnlockAll = true;
        menu->unlockLevels = 2;
    });
    SavedKeys::Dollars.set(900);
    SavedKeys::CurrentGun.set(1);
    // A counter of 0 would read as an unlocked gun, so a value that survived the erase would show
    // up below.
    SavedKeys::GunVideoCounter(1).set(0);
    ASSERT_TRUE(engine.loadScene("MainMenuForDevelopers"));
    runFor(2.1f);
    EXPECT_FALSE(SavedKeys::Dollars.exists());
    // Seeded after the erase: the video guns are locked again, not read as unlocked.
    EXPECT_EQ(SavedKeys::GunVideoCounter(1).get(), 3);
    EXPECT_EQ(SavedKeys::CurrentGun.get(-1), 0);
    // unlockLevels of 2 is stored as two cleared missions, which opens missions 1 to 3.
    EXPECT_EQ(SavedKeys::LevelsCleared.get(), 2);
    run("press PlayButton");
    EXPECT_EQ(state()["open"], nlohmann::json::parse("[1,2,3]"));
}

TEST_F(MainMenuTest, WelcomePopUpComesAtThreeAndAHalfSecondsAndGivesThreeHundredOnce) {
    // The welcome waits for the privacy notice to be answered, so the notice is settled
    // beforehand.
    SavedKeys::PolicyAgreed.set(1.f);
    // 3.4 s and then 0.2 s more put the two checks on either side of 3.5 s.
    openMenu(3.4f);
    EXPECT_TRUE(active("MainPanel"));
    EXPECT_FALSE(active("WelcomePopup"));
    runFor(0.2f);
    ASSERT_TRUE(active("WelcomePopup"));
    run("type NameField Viper");
    run("press TakeCashButton");
    EXPECT_FALSE(active("WelcomePopup"));
    EXPECT_EQ(SavedKeys::PlayerName.get(), "Viper");
    EXPECT_EQ(SavedKeys::StartCashAwarded.get(), 1);
    EXPECT_EQ(SavedKeys::Dollars.get(), 300) << "stored with the marker, so quitting now loses nothing";
    EXPECT_EQ(text("TotalDollarsText"), "0") << "the balance rises when the cash lands";
    runFor(0.55f);
    EXPECT_EQ(text("TotalDollarsText"), "300");
    EXPECT_FALSE(active("CurrencyToAdd"));

    // Six seconds is well past the welcome's moment, so its absence comes from the stored marker
    // and not from too short a wait.
    openMenu(6.f);
    EXPECT_FALSE(active("WelcomePopup"));
    EXPECT_EQ(SavedKeys::Dollars.get(), 300);
}

TEST_F(MainMenuTest, WelcomeCashIsGrantedOnceWhenTwoShowsOfTheMainPanelOverlap) {
    SavedKeys::PolicyAgreed.set(1.f);
    openMenu(2.1f);
    // Into mission selection and back: a second show of the main panel, with its own welcome.
    run("press PlayButton");
    run("press LevelBackButton");
    // 2.1 s + 1.45 s = 3.55 s, just past the first show's welcome at 3.5 s. The 2 s after the cash
    // is taken leave room for the second show's welcome to try as well.
    runFor(1.45f);
    ASSERT_TRUE(active("WelcomePopup"));
    run("press TakeCashButton");
    runFor(2.f);
    EXPECT_FALSE(active("WelcomePopup")) << "the second show must not offer the cash again";
    // Calls the handler directly, although the pop-up is hidden. A second grant would make the
    // balance 600.
    mainMenu().takeStartCashOnClick();
    runFor(1.f);
    EXPECT_EQ(SavedKeys::Dollars.get(), 300);
}

TEST_F(MainMenuTest, MissionsAreOpenUpToTheNextOneWhichIsPreselected) {
    const int shipped = shippedMissionCount();
    // Missions 1..cleared+1 are open (as many as are shipped); the next one is preselected.
    for (const int levelsCleared : {0, 1, 2, shipped - 1, shipped, 40}) {
        SCOPED_TRACE("LevelsCleared " + std::to_string(levelsCleared));
        nlohmann::json open = nlohmann::json::array();
        for (int n = 1; n <= std::min(levelsCleared + 1, shipped); ++n) open.push_back(n);
        const struct {
            int levelsCleared;
            nlohmann::json open;
            nlohmann::json preselected;
        } c{levelsCleared, open, levelsCleared + 1 <= shipped ? nlohmann::json(levelsCleared + 1) : nlohmann::json()};
        returningPlayer(0);
        SavedKeys::LevelsCleared.set(c.levelsCleared);
        // Reset in each round, so the number checked later was chosen by this opening of the menu
        // and not left over from the round before.
        mission::Globals::currentLevelNumber = 1;
        openMenu();
        run("press PlayButton");
        const nlohmann::json s = state();
        EXPECT_EQ(s["panel"], "levelSelection");
        EXPECT_EQ(s["open"], c.open);
        EXPECT_EQ(s["ringOn"], c.preselected);
        if (!c.preselected.is_null()) {
            EXPECT_EQ(mission::Globals::currentLevelNumber, c.preselected.get<int>());
        }
        for (int n = 1; n <= shipped; ++n) {
            const bool open = n <= c.levelsCleared + 1;
            const std::string name = "LevelButton" + std::to_string(n);
            EXPECT_EQ(component<ui::Button>(name).interactable(), open) << name;
            EXPECT_EQ(active(name + "Lock"), !open) << name;
        }
    }
}

TEST_F(MainMenuTest, SelectingAMissionMovesTheRingAndIgnoresLockedAndUnknownNumbers) {
    returningPlayer(0);
    // One cleared mission opens 1 and 2 and puts the ring on 2, so pressing 1 has to move it.
    SavedKeys::LevelsCleared.set(1);
    openMenu();
    run("press PlayButton");
    run("press LevelButton1");
    EXPECT_EQ(state()["ringOn"], 1);
    EXPECT_FALSE(active("LevelButton2Ring"));
    EXPECT_EQ(mission::Globals::currentLevelNumber, 1);
    // A locked button cannot be pressed, and a locked number is ignored.
    EXPECT_THROW(console.execute("press LevelButton3"), app::CommandError);
    mainMenu().levelSelected(3);
    EXPECT_EQ(mission::Globals::currentLevelNumber, 1);
    // An open number with no button (more cleared than shipped) is ignored too.
    SavedKeys::LevelsCleared.set(50);
    mainMenu().levelSelected(shippedMissionCount() + 1);
    // Mission numbers start at 1, so 0 covers the lower end.
    mainMenu().levelSelected(0);
    EXPECT_EQ(mission::Globals::currentLevelNumber, 1);
    EXPECT_EQ(state()["ringOn"], 1);
}

TEST_F(MainMenuTest, ATapOnALockedMissionSaysWhichMissionOpensItAndCompletedOnesAreMarked) {
    returningPlayer(0);
    SavedKeys::LevelsCleared.set(2);
    openMenu();
    run("press PlayButton");
    for (int n = 1; n <= shippedMissionCount(); ++n)
        EXPECT_EQ(active("LevelButton" + std::to_string(n) + "Done"), n <= 2) << "mission " << n;
    EXPECT_FALSE(active("LockedMissionText"));

    // A tap and not a press, since the press command refuses locked buttons. Two missions are
    // cleared, so 3 is preselected and 4 and 5 are locked.
    tap("LevelButton5");
    ASSERT_TRUE(active("LockedMissionText"));
    EXPECT_EQ(text("LockedMissionText"), "Complete mission 4 to unlock mission 5.");
    EXPECT_EQ(mission::Globals::currentLevelNumber, 3) << "the tap chose nothing";
    EXPECT_EQ(state()["ringOn"], 3);
    // The second tap replaces the text and starts the 3 s again. The waits of 2.9 s and 0.2 s fall
    // on either side of that new end.
    tap("LevelButton4");
    EXPECT_EQ(text("LockedMissionText"), "Complete mission 3 to unlock mission 4.");
    runFor(2.9f);
    EXPECT_TRUE(active("LockedMissionText")) << "3 s from the last tap";
    runFor(0.2f);
    EXPECT_FALSE(active("LockedMissionText"));

    // An open mission's tap chooses it and says nothing.
    tap("LevelButton1");
    EXPECT_FALSE(active("LockedMissionText"));
    EXPECT_EQ(mission::Globals::currentLevelNumber, 1);
}

TEST_F(MainMenuTest, SettingsStoreSoundSensitivityAndAvatar) {
    returningPlayer(0);
    openMenu();
    EXPECT_FLOAT_EQ(audio::AudioListener::volume(), 1.f) << "no stored sound setting counts as on";
    run("press SettingsButton");
    EXPECT_EQ(state()["panel"], "settings");
    auto& slider = component<ui::Slider>("SensitivitySlider");
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    // Changing the slider stores the value right away; no closing of the panel or other
    // confirmation is needed.
    slider.setValue(0.8f);
    EXPECT_FLOAT_EQ(SavedKeys::Sensitivity.get(), 0.8f);

    // With nothing stored the sound counts as on, so the first press stores 0 and mutes, and the
    // second stores 1 and restores the volume.
    run("press SoundButton");
    EXPECT_EQ(SavedKeys::Sound.get(), 0);
    EXPECT_EQ(component<ui::Image>("SoundButton").sprite, "sound_off");
    EXPECT_FLOAT_EQ(audio::AudioListener::volume(), 0.f);
    run("press SoundButton");
    EXPECT_EQ(SavedKeys::Sound.get(), 1);
    EXPECT_FLOAT_EQ(audio::AudioListener::volume(), 1.f);

    // The two toggles exclude each other and share one stored key, which is 1 for AvatarMale and 0
    // for AvatarFemale.
    auto& male = component<ui::Toggle>("AvatarMale");
    auto& female = component<ui::Toggle>("AvatarFemale");
    EXPECT_TRUE(female.isOn()) << "\"male\" is 0 when nothing is stored";
    run("press AvatarMale");
    EXPECT_TRUE(male.isOn());
    EXPECT_FALSE(female.isOn());
    EXPECT_EQ(SavedKeys::male.get(), 1);
    run("press AvatarFemale");
    EXPECT_FALSE(male.isOn());
    EXPECT_EQ(SavedKeys::male.get(), 0);

    run("press SettingsBackButton");
    EXPECT_EQ(state()["panel"], "main");
    // Opening the menu again shows that the choices are read back from storage.
    openMenu();
    EXPECT_FLOAT_EQ(audio::AudioListener::volume(), 1.f);
    EXPECT_TRUE(component<ui::Toggle>("AvatarFemale").isOn());
}

TEST_F(MainMenuTest, StartingAMissionShowsTheLoadingScreenForTwoSecondsThenOpensTheChosenMission) {
    returningPlayer(0);
    SavedKeys::LevelsCleared.set(2);
    openMenu(4.f);
    EXPECT_FLOAT_EQ(mainMenu().music->volume, 1.f) << "faded in within 2 s";
    run("press PlayButton");
    // Two cleared missions preselect 3, so choosing 2 shows that the pressed button, not the
    // preselection, decides which mission opens.
    run("press LevelButton2");
    run("press LevelNextButton");
    run("press CarouselDoneButton");
    run("press StartButton");
    // The repeated press must not disturb the start already under way; the timings below still
    // count from the first one.
    run("press StartButton");
    EXPECT_EQ(state()["panel"], "loading");
    // At half the volume per second, one second takes the music from 1 to 0.5 while the menu is
    // still the active scene.
    runFor(1.f);
    EXPECT_EQ(engine.activeScene().name(), "MainMenu");
    EXPECT_NEAR(mainMenu().music->volume, 0.5f, 0.02f) << "fading out at half the volume per second";
    // Brings the total to 2.05 s, just past the two seconds of the loading screen.
    runFor(1.05f);
    ASSERT_EQ(engine.activeScene().name(), "Gameplay");
    runFor(4.3f);
    EXPECT_EQ(app::MissionCommands::state()["number"], 2);
}

TEST_F(MainMenuTest, OnePanelIsInFrontOnEveryPathThroughTheMenu) {
    // Each step: a button pressed (or none), the time let pass, the one panel on, and the top bar.
    struct Step {
        const char* press;
        float wait;
        const char* panel;
        bool topBar;
    };
    // A levelComplete of 1 makes the menu open on mission selection. The main panel normally comes
    // up about 2 s after opening, so several paths wait across that moment to check that it does
    // not cover the panel the player has reached.
    const struct {
        const char* path;
        int levelComplete;
        std::vector<Step> steps;
    } paths[] = {
        {"first launch",
         0,
         {{"", 2.2f, "MainPanel", true},
          {"SettingsButton", 0.2f, "SettingsPanel", false},
          {"SettingsBackButton", 0.2f, "MainPanel", true},
          {"ExitButton", 0.2f, "ExitPanel", true},
          {"ExitNoButton", 0.2f, "MainPanel", true},
          {"PlayButton", 0.2f, "LevelSelectionPanel", false},
          {"LevelBackButton", 0.2f, "MainPanel", true}}},
        {"back from a won mission, and every later launch",
         1,
         {{"", 0.05f, "LevelSelectionPanel", false},
          {"", 2.2f, "LevelSelectionPanel", false},
          {"LevelNextButton", 0.2f, "GunSelectionPanel", true},
          {"CarouselDoneButton", 0.2f, "GunSelectionPanel", true},
          {"WeaponBackButton", 0.2f, "LevelSelectionPanel", false},
          {"LevelBackButton", 0.2f, "MainPanel", true},
          {"PlayButton", 0.2f, "LevelSelectionPanel", false}}},
        {"on to the weapons before the menu's first 2 s are over",
         1,
         {{"LevelNextButton", 2.2f, "GunSelectionPanel", true}}},
        {"back and in again before the menu's first 2 s are over",
         1,
         {{"LevelBackButton", 0.2f, "MainPanel", true}, {"PlayButton", 2.f, "LevelSelectionPanel", false}}},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.path);
        returningPlayer(0);
        SavedKeys::LevelComplete.set(p.levelComplete);
        // Loads the scene directly and runs only two frames, so the first presses can come before
        // the menu's first 2 s are over.
        ASSERT_TRUE(engine.loadScene("MainMenu"));
        frames(2);
        for (const Step& step : p.steps) {
            SCOPED_TRACE(std::string("after ") + (*step.press ? step.press : "waiting"));
            // A step without a button only lets time pass, which is how the waiting rows are
            // written.
            if (*step.press) run(std::string("press ") + step.press);
            runFor(step.wait);
            EXPECT_EQ(panelsOn(), std::vector<std::string>{step.panel});
            const float barY = component<ui::RectTransform>("TopBar").anchoredPosition.y;
            EXPECT_FLOAT_EQ(barY, step.topBar ? -30.f : 130.f) << "top bar " << (step.topBar ? "shown" : "hidden");
        }
    }
}

TEST_F(MainMenuTest, TheWelcomeWaitsUntilThePrivacyNoticeIsAnswered) {
    // Nothing is stored as accepted, so the privacy notice comes up with the main panel.
    openMenu(2.1f);
    ASSERT_TRUE(active("PolicyPopUp"));
    // 2.1 s + 4 s is well past the 3.5 s at which the welcome would otherwise appear.
    runFor(4.f);
    EXPECT_FALSE(active("WelcomePopup")) << "one pop-up at a time";
    run("press PolicyAcceptButton");
    // Two frames are enough: once the notice is answered, the overdue welcome does not start a new
    // delay.
    frames(2);
    EXPECT_TRUE(active("WelcomePopup"));
    EXPECT_EQ(engine.activeScene().find("PolicyPopUp"), nullptr);
    EXPECT_EQ(state()["panel"], "welcome");
}

TEST_F(MainMenuTest, ExitQuestionAndLinks) {
    returningPlayer(0);
    openMenu();
    run("press ExitButton");
    EXPECT_EQ(state()["panel"], "exit");
    run("press ExitNoButton");
    EXPECT_EQ(state()["panel"], "main");
    run("press RateButton");
    run("press MoreGamesButton");
    run("press PrivacyButton");
    const os::AppSettings& s = os::App::settings();
    // Compares the whole list, so the links must be opened in the order of the presses and with no
    // others among them.
    EXPECT_EQ(os::UrlOpener::requests(),
              (std::vector<std::string>{s.storeAppPage + "?id=" + s.packageId, s.makerListing, s.privacyPolicy}));
    run("press ExitButton");
    run("press ExitYesButton");
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MainMenuTest, WithoutAnAdsManagerTheGrenadeVideoShowsTheNoVideoNotice) {
    returningPlayer(0);
    openMenu();
    run("press FreeGrenadesButton");
    EXPECT_TRUE(active("NoVideoNotice"));
    // The notice goes away between 1.9 s and 2.1 s after the press, and no grenades are stored for
    // the video that was not shown.
    runFor(1.9f);
    EXPECT_TRUE(active("NoVideoNotice"));
    runFor(0.2f);
    EXPECT_FALSE(active("NoVideoNotice"));
    EXPECT_FALSE(SavedKeys::Grenades.exists());
}

TEST_F(MainMenuTest, TheGrenadeRewardActsOnlyOnACompletedGrenadeVideo) {
    returningPlayer(0);
    openMenu();
    using ads::RewardType;
    using ads::RewardVideoResults;
    // Each of the first two calls has one thing wrong, the reward type and then the result, so
    // both conditions are tested on their own.
    mainMenu().Instance_OnRewardedVideoCallBack(RewardVideoResults::Completed, RewardType::Gun, 2);
    mainMenu().Instance_OnRewardedVideoCallBack(RewardVideoResults::Skipped, RewardType::Grenades, 2);
    EXPECT_FALSE(SavedKeys::Grenades.exists());
    mainMenu().Instance_OnRewardedVideoCallBack(RewardVideoResults::Completed, RewardType::Grenades, 2);
    // With nothing stored the count starts from 3, so the reward of 2 is stored as 5 and not as 2.
    EXPECT_EQ(SavedKeys::Grenades.get(), 5) << "the mission's 3 plus the 2 of the video";
    EXPECT_EQ(text("MessageText"), "2 Grenades are added to your inventory");
    EXPECT_TRUE(active("MessageText"));
    runFor(4.1f);
    EXPECT_FALSE(active("MessageText"));
}

}  // namespace
}  // namespace menutest
