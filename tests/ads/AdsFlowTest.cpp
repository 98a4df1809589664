// The ads manager placed by the real main menu, with the shipped test-ads network, driven as a
// player would: buttons pressed, the ad's close button pressed, time passing.
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "ads/AdsManager.h"
#include "menu/MenuFixture.h"
#include "platform/adsdk/TestAdsNetwork.h"
#include "platform/analytics/EventLog.h"
#include "platform/audio/AudioListener.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "startup/LoadingScreen.h"
#include "support/LoopbackServer.h"

namespace {

using menutest::SavedKeys;
namespace fs = std::filesystem;

// Sets the test network's timings through settings.json: a load takes 0.5 s, an interstitial 1 s
// and a rewarded video 4 s. The waits in the tests are these values plus a small margin, so a
// change to one of them means going through the waits as well.
class AdsFlowTest : public menutest::MenuFixture {
protected:
    static constexpr float kLoad = 0.5f;
    static constexpr float kVideo = 4.f;

    void SetUp() override {
        MenuFixture::SetUp();
        // The settings are written before a test opens the menu, because the ads manager only
        // comes to life with that menu. The lookup address points at a closed local port, so the
        // country question gets no answer unless a test sets its own address.
        patchContent("settings.json", {{"ads",
                                        {{"testAds",
                                          {{"loadSeconds", kLoad},
                                           {"failLoads", failLoads},
                                           {"interstitialSeconds", 1.0},
                                           {"rewardedSeconds", kVideo}}},
                                         {"geolocationUrl", "http://127.0.0.1:9/closed"}}}});
        // This switch is not part of the fixture object, so TearDown turns it off again after each
        // test.
        scenes::AdsManagerPrefab::setEnabled(true);
    }
    void TearDown() override {
        scenes::AdsManagerPrefab::setEnabled(false);
        MenuFixture::TearDown();
    }
    // Read once, when SetUp writes the settings; a derived fixture must set it before calling that
    // method.
    bool failLoads = false;

    // Looks the manager up on every call, since a test may destroy it and open a menu with a new
    // one. A missing manager throws, which ends the test with a message instead of a null
    // reference.
    ads::AdsManager& ads() {
        ads::AdsManager* manager = ads::AdsManager::Instance.get();
        if (!manager) throw std::runtime_error("no ads manager");
        return *manager;
    }
    adsdk::TestAdsNetwork& network() { return *ads().gameObject().getComponent<adsdk::TestAdsNetwork>(); }
    // A returning player in the menu, every format requested and loaded.
    void menuWithAdsLoaded() {
        returningPlayer(0);
        SavedKeys::IPPermission.set("true");  // no question in the way
        openMenu(2.1f);
        // 2.9 s in all: the menu settles and sends its requests, and kLoad leaves them the time to
        // finish.
        runFor(2.4f + kLoad);
    }
    bool overlayUp() { return network().isShowingFullScreen(); }
};

// Takes each entry point through the same cycle: loaded, shown, closed, loaded again. The member
// pointers in the table let one loop body call the entry and read the slot that belongs to it. A
// delayed row expects the loader before the ad, and a rectangle row expects the medium banner once
// the ad is closed.
TEST_F(AdsFlowTest, EachPlacementShowsAtOnceOrAfterTheLoaderAndThePauseAndFailOnesBringTheRectangle) {
    struct Case {
        const char* placement;
        void (ads::AdsManager::*entry)();
        adsdk::AdId ads::AdsManager::*slot;
        bool delayed;
        bool rectangle;
    };
    using M = ads::AdsManager;
    const Case cases[] = {
        {"Loading", &M::OnLoading, &M::onLoadingInterstitial, false, false},
        {"Home", &M::OnHomeButton, &M::onHomeInterstitial, false, false},
        {"Next", &M::OnNextButton, &M::onNextInterstitial, false, false},
        {"Replay", &M::OnReplayButton, &M::onReplayInterstitial, false, false},
        {"MoreGames", &M::OnMoreGames, &M::onMoreGamesInterstitial, false, false},
        {"Pause", &M::OnGamePause, &M::onPauseInterstitial, true, true},
        {"GameFail", &M::OnGameFail, &M::onGameFailInterstitial, true, true},
        {"GameComplete", &M::OnGameComplete, &M::onGameCompleteInterstitial, true, false},
        {"Exit", &M::OnExitScreen, &M::onExitInterstitial, true, false},
        {"Settings", &M::OnSettingsScreen, &M::onSettingsInterstitial, true, false},
    };
    menuWithAdsLoaded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        // Clears the rectangle a former row brought up. GameComplete expects none and comes right
        // after GameFail, which leaves one.
        ads().HideRectBanner();
        const adsdk::AdId slot = ads().*c.slot;
        ASSERT_TRUE(network().isLoaded(slot));
        (ads().*c.entry)();
        if (c.delayed) {
            EXPECT_FALSE(overlayUp()) << "a delayed placement first shows the loader";
            EXPECT_TRUE(ads().LoaderObj);
            // The two waits close in on the 2 s delay from both sides: no ad yet at 1.9 s, and the
            // ad up at 2.1 s.
            runFor(1.9f);
            EXPECT_FALSE(overlayUp());
            runFor(0.2f);
        }
        ASSERT_TRUE(overlayUp());
        EXPECT_EQ(network().showingAd(), slot);
        EXPECT_EQ(ads().adServed, slot);
        runFor(1.1f);  // the interstitial's close button comes after its countdown
        run("press AdCloseButton");
        EXPECT_FALSE(overlayUp());
        // For a delayed row the waits now add up to 2.1 + 1.1 + 0.6 = 3.8 s, well past the 2.5 s
        // at which the loader goes.
        runFor(0.6f);
        EXPECT_FALSE(ads().LoaderObj) << "the loader goes 2.5 s after the entry point";
        EXPECT_EQ(network().isBannerOnScreen(ads().rectbannerView), c.rectangle);
        runFor(kLoad + 0.1f);
        EXPECT_TRUE(network().isLoaded(slot)) << "closed, the interstitial is loaded again for its next turn";
    }
}

TEST_F(AdsFlowTest, APlacementWhoseAdIsNotLoadedShowsNothingAndStartsTheReload) {
    menuWithAdsLoaded();
    // Uses up the home interstitial, so that closing it starts a reload of 0.5 s.
    ads().OnHomeButton();
    runFor(1.1f);
    run("press AdCloseButton");
    // Asked again before the reload has finished: this turn is skipped.
    ads().OnHomeButton();
    EXPECT_FALSE(overlayUp());
    // The pause placement has its own interstitial, still loaded, so it shows although the home
    // one is not ready.
    ads().OnGamePause();
    runFor(2.1f + 1.1f);  // shown after the loader's 2 s, closable 1 s later
    run("press AdCloseButton");
    EXPECT_FALSE(ads().LoaderObj);
    // The pause ad was closed a moment ago and is loading again, so this call finds nothing to
    // show.
    ads().OnGamePause();
    EXPECT_FALSE(ads().LoaderObj) << "no loader when the interstitial is not ready";
}

TEST_F(AdsFlowTest, AFullScreenAdStopsTheGameAndItsSoundAndGivesBothBack) {
    menuWithAdsLoaded();
    // A value other than 1 proves that the former scale is given back, and not simply set to
    // normal speed.
    core::Time::setTimeScale(0.7f);
    ads().OnLoading();
    ASSERT_TRUE(overlayUp());
    EXPECT_EQ(core::Time::timeScale(), 0.f);
    EXPECT_TRUE(audio::AudioListener::paused());
    // The ad's countdown has to go on while the game's time scale is 0, or the close button
    // pressed next would not be there.
    runFor(1.1f);
    run("press AdCloseButton");
    EXPECT_FLOAT_EQ(core::Time::timeScale(), 0.7f);
    EXPECT_FALSE(audio::AudioListener::paused());
}

TEST_F(AdsFlowTest, AVideoClosedEarlyGrantsNothingAndOneWatchedToTheEndGrantsOnce) {
    menuWithAdsLoaded();
    const int before = SavedKeys::Grenades.get();
    run("press FreeGrenadesButton");
    ASSERT_TRUE(overlayUp());
    // 3 s of a 4 s video, so closing it now is too early for the reward.
    runFor(kVideo - 1.f);
    run("press AdCloseButton");
    EXPECT_FALSE(overlayUp());
    EXPECT_EQ(SavedKeys::Grenades.get(), before) << "closed before the end: no reward";

    runFor(kLoad + 0.1f);  // the next question reloads the video
    // This press finds no video ready and only sets off the reload; the press after the next wait
    // shows it.
    run("press FreeGrenadesButton");
    runFor(kLoad + 0.1f);
    run("press FreeGrenadesButton");
    ASSERT_TRUE(overlayUp());
    runFor(kVideo + 0.1f);
    run("press AdCloseButton");
    EXPECT_EQ(SavedKeys::Grenades.get(), before + 2);
    // A callback left in the list could pay out again on a later reward.
    EXPECT_EQ(ads().rewardCallbackCount(), 0u) << "the menu's callback unregisters inside the reward";
    // Leaves time for a second, late grant to show itself.
    runFor(3.f);
    EXPECT_EQ(SavedKeys::Grenades.get(), before + 2) << "one video, one reward";
    // Two videos were opened, but only the one watched to the end may log the event.
    EXPECT_EQ(std::count(ads().events().begin(), ads().events().end(), "GrenadeReceviedbyRewardedVideo"), 1);
}

// The same fixture with failing loads. The flag is set first because the base SetUp copies it into
// the settings.
class AdsFailingTest : public AdsFlowTest {
protected:
    void SetUp() override {
        failLoads = true;
        AdsFlowTest::SetUp();
    }
};

TEST_F(AdsFailingTest, WithNoAdsLoadedTheVideoButtonShowsTheNoVideoNotice) {
    menuWithAdsLoaded();
    run("press FreeGrenadesButton");
    EXPECT_FALSE(overlayUp());
    // The press must still give the player an answer when there is no video to show.
    EXPECT_TRUE(active("NoVideoNotice"));
    ads().OnGamePause();
    EXPECT_FALSE(ads().LoaderObj);
    EXPECT_FALSE(network().isBannerOnScreen(ads().menubannerView));
}

// Reads a log with one JSON object on each line. A file that can't be opened gives an empty list,
// which the caller's size check catches; a blank or broken line makes parse throw and so fails the
// test.
std::vector<nlohmann::json> analyticsLines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST_F(AdsFlowTest, RefusedConsentMeansNonPersonalisedRequestsAndNoAddressInTheAnalytics) {
    returningPlayer(0);
    openMenu(0.5f);
    // Both refusals are given early, after 0.5 s in the menu, so the requests looked at below are
    // expected to carry them.
    ads().SetConsent(false);
    ads().IPPermissionResult(false);
    runFor(4.f);
    // One ad of each format: a banner, an interstitial and the rewarded video.
    for (adsdk::AdId ad : {ads().menubannerView, ads().onPauseInterstitial, ads().rewardedVideo}) {
        const adsdk::AdRequest* request = network().lastRequest(ad);
        ASSERT_TRUE(request);
        EXPECT_TRUE(request->nonPersonalized);
        EXPECT_FALSE(request->collectDeviceIds);
    }
    ads().SetEvent("GameExit");
    const auto lines = analyticsLines(dir / "data" / "analytics.jsonl");
    // At least the login event and the GameExit just sent; front and back below need a list that
    // is not empty.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front()["event"], analytics::Analytics::kLoginEvent);
    EXPECT_EQ(lines.back()["event"], "GameExit");
    // Goes through the whole log, because the login line is written without any call from this
    // test.
    for (const auto& line : lines) EXPECT_FALSE(line.contains("ip")) << line;

    // Consent given and the address allowed: later requests are personalised and carry device ids.
    ads().SetConsent(true);
    ads().IPPermissionResult(true);
    // Showing and closing an interstitial makes the manager request it again, which gives a
    // request made after the new answers.
    ads().OnHomeButton();
    runFor(1.1f);
    run("press AdCloseButton");
    const adsdk::AdRequest* reload = network().lastRequest(ads().onHomeInterstitial);
    ASSERT_TRUE(reload);
    EXPECT_FALSE(reload->nonPersonalized);
    EXPECT_TRUE(reload->collectDeviceIds);
    ads().SetEvent("MoreGames");
    // On a machine where no address is found there is nothing to log, so the field is only
    // expected when there is one.
    if (!analytics::EventLog::deviceAddress().empty()) {
        EXPECT_TRUE(analyticsLines(dir / "data" / "analytics.jsonl").back().contains("ip"));
    }
}

TEST_F(AdsFlowTest, TestModeUsesTheSampleUnitsAlsoOnReloads) {
    // Must come before the menu opens. The timings written in SetUp are still needed beside it, as
    // the waits below count on them.
    patchContent("settings.json", {{"ads", {{"testMode", true}}}});
    menuWithAdsLoaded();
    EXPECT_EQ(network().unitOf(ads().menubannerView), "sample/banner");
    EXPECT_EQ(network().unitOf(ads().rectbannerView), "sample/banner");
    EXPECT_EQ(network().unitOf(ads().onGameFailInterstitial), "sample/interstitial");
    EXPECT_EQ(network().unitOf(ads().rewardedVideo), "sample/rewarded");
    run("press FreeGrenadesButton");
    runFor(kVideo + 0.1f);
    run("press AdCloseButton");
    // Asking is what requests the next video, so the unit read afterwards belongs to the reload.
    EXPECT_FALSE(ads().HasRewardedVideo());  // starts the reload
    EXPECT_EQ(network().unitOf(ads().rewardedVideo), "sample/rewarded");
}

TEST_F(AdsFlowTest, ALaterAdsManagerRemovesItselfAndTheFirstKeepsItsAds) {
    menuWithAdsLoaded();
    ads::AdsManager* first = &ads();
    const adsdk::AdId loading = first->onLoadingInterstitial;
    // A second manager in the running scene, as opposed to the one the menu brings, which is tried
    // by the scene load below.
    core::GameObject* copy = engine.activeScene().createObject("AdsManagerCopy");
    copy->addComponent<ads::AdsManager>();
    frames(2);
    EXPECT_EQ(ads::AdsManager::Instance.get(), first);
    EXPECT_EQ(engine.find("AdsManagerCopy"), nullptr);
    // The copy's removal must not take down the ads that the first manager has loaded.
    EXPECT_TRUE(network().isLoaded(loading));
    // The menu places a manager of its own, so loading it again puts the first one up against
    // another newcomer.
    ASSERT_TRUE(engine.loadScene("MainMenu"));
    frames(2);
    EXPECT_EQ(ads::AdsManager::Instance.get(), first) << "kept across scene loads";
}

TEST_F(AdsFlowTest, LoadingASceneThroughTheAdsManagerShowsTheLoadingScreenUntilTheSceneIsLive) {
    struct Case {
        const char* what;
        std::function<void(ads::AdsManager&)> load;
    };
    // Covers both overloads of LoadScene. The build index is looked up by name, so the case
    // doesn't depend on the order of the scenes.
    const Case cases[] = {
        {"by name", [](ads::AdsManager& m) { m.LoadScene("Gameplay"); }},
        {"by build index", [this](ads::AdsManager& m) { m.LoadScene(engine.sceneRegistry().indexOf("Gameplay")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menuWithAdsLoaded();
        c.load(ads());
        frames(1);
        core::GameObject* screen = engine.find(startup::LoadingScreen::kPrefab);
        ASSERT_NE(screen, nullptr) << "the loading screen shows";
        EXPECT_TRUE(screen->activeInHierarchy());
        // The limit of 600 frames lets a load that never goes live fail at the check below instead
        // of hanging the test.
        for (int i = 0; i < 600 && engine.activeScene().name() != "Gameplay"; ++i) frames(1);
        EXPECT_EQ(engine.activeScene().name(), "Gameplay");
        // The screen removes itself in its own update once the load is done, so it needs a few
        // frames after the change of scene.
        frames(3);
        EXPECT_EQ(engine.find(startup::LoadingScreen::kPrefab), nullptr) << "and goes once the scene is live";
    }
}

TEST_F(AdsFlowTest, TheCountryFromALoopbackLookupDecidesTheAgeAndConsentQuestionsAndTheirAnswersAreStored) {
    LoopbackServer server;
    // The last body breaks off inside a string and is not valid JSON; it must end like a country
    // without questions.
    const std::pair<const char*, const char*> answers[] = {{"/DE", R"({"status":"success","countryCode":"DE"})"},
                                                           {"/GR", R"({"countryCode":"GR"})"},
                                                           {"/GB", R"({"countryCode":"GB"})"},
                                                           {"/US", R"({"countryCode":"US"})"},
                                                           {"/broken", R"({"countryCode":"D)"}};
    for (const auto& [path, body] : answers)
        server.http().Get(path, [body](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "application/json");
        });
    server.start();

    struct Case {
        const char* path;
        std::vector<const char*> presses;  // buttons pressed on the dialogs in turn
        const char* userConsent;           // nullptr: nothing stored
    };
    const Case cases[] = {
        {"/DE", {"DialogYesButton"}, "False"},                   // under 16: no personal ads, not asked again
        {"/GB", {"DialogNoButton", "DialogYesButton"}, "True"},  // over 16 and agrees
        {"/GR", {"DialogNoButton", "DialogNoButton"}, "False"},  // over 16 and refuses
        {"/US", {}, nullptr},
        {"/broken", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The manager is kept across scene loads, so without this the next menu would go on with
        // the one from the row before. The frame after it lets the removal take effect.
        if (ads::AdsManager::Instance) engine.destroy(&ads().gameObject());
        frames(1);
        // Wipes the answers stored by the row before. It has to come ahead of the lines that store
        // the returning player and the IP permission, or it would erase those too.
        prefs::PreferenceStore::instance().deleteAll();
        returningPlayer(0);
        SavedKeys::IPPermission.set("true");
        openMenu(0.1f);
        // Set 0.1 s into the menu, before the lookup starts during the wait that follows.
        ads().geolocationUrl = server.url(c.path);
        runFor(2.f);  // the menu settles and starts the lookup
        // The answer comes in real time from the server's thread.
        for (int i = 0; i < 5000 && ads().questionsOpen() && !engine.find("AgePopUp"); ++i) {
            // The loop also ends when the questions are settled without a dialog, as for /US. 5000
            // turns of at least 1 ms give the server 5 s or more to answer.
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        runFor(0.3f);  // the dialog comes up
        for (const char* press : c.presses) {
            run(std::string("press ") + press);
            runFor(0.6f);
        }
        EXPECT_FALSE(ads().questionsOpen());
        if (c.userConsent) {
            EXPECT_EQ(SavedKeys::UserConsent.get(), c.userConsent);
            EXPECT_EQ(SavedKeys::ConsentReceived.get(), "true");
        } else {
            // Nothing stored is not the same as a stored "False": a player who was never asked
            // must not look like one who refused.
            EXPECT_FALSE(SavedKeys::UserConsent.exists());
            EXPECT_FALSE(SavedKeys::ConsentReceived.exists());
        }
    }
}

TEST_F(AdsFlowTest, TheIpQuestionComesBackAfterANoAndNeverAfterAYes) {
    returningPlayer(0);
    openMenu(2.1f);
    // The lookup fails at once (nothing listens on its port); then the IP question comes.
    for (int i = 0; i < 5000 && !engine.find("IPPermission"); ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    runFor(0.3f);
    ASSERT_TRUE(engine.find("IPPermission"));
    run("press DialogNoButton");
    runFor(0.6f);
    EXPECT_EQ(SavedKeys::IPPermission.get(), "false");
    // PermissionGranted reads "true" even after a no, so the answer itself has to be taken from
    // IPPermission.
    EXPECT_EQ(SavedKeys::PermissionGranted.get(), "true");
    ads().ShowIPPermissionPopUp();
    runFor(0.1f);
    ASSERT_TRUE(engine.find("IPPermission")) << "asked again after a no";
    run("press DialogYesButton");
    runFor(0.6f);
    EXPECT_EQ(SavedKeys::IPPermission.get(), "true");
    // Asks for the dialog directly, so its absence comes from the stored yes and not from a menu
    // that never got to the question.
    ads().ShowIPPermissionPopUp();
    runFor(0.1f);
    EXPECT_FALSE(engine.find("IPPermission"));
}

TEST_F(AdsFlowTest, TheRateUsQuestionComesOnceARunAfterTwoClearedMissionsAndNeverOnceRated) {
    returningPlayer(0);
    SavedKeys::IPPermission.set("true");
    // Two cleared missions are enough for the question to come up.
    SavedKeys::LevelsCleared.set(2);
    openMenu(2.1f);
    for (int i = 0; i < 5000 && !engine.find("RateUsPopUp"); ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    runFor(0.3f);
    ASSERT_TRUE(engine.find("RateUsPopUp"));
    EXPECT_EQ(text("DialogHeading"), "Will you Rate Us?");
    run("press DialogNoButton");
    runFor(0.6f);
    // A no stores nothing, so the silence after the next menu load comes from the rule of once a
    // run and not from a saved answer.
    EXPECT_FALSE(SavedKeys::RateUsClicked.exists());
    // Back in the menu in the same run: not asked again.
    ASSERT_TRUE(engine.loadScene("MainMenu"));
    runFor(3.f);
    EXPECT_FALSE(engine.find("RateUsPopUp"));
    // Rated: never asked again, even when asked for.
    SavedKeys::RateUsClicked.set("true");
    ads().ShowRateUsPopUp();
    runFor(0.3f);
    EXPECT_FALSE(engine.find("RateUsPopUp"));
}

// Whether any shown button or text under `root` lies in `covered` (screen pixels); each is named.
// Returns how many were looked at, so a test can tell the screen was really there.
int expectNothingUnder(core::GameObject& root, const ui::Rect& covered, const char* what) {
    int checked = 0;
    // Held in a std::function so that the lambda can call itself for the children.
    std::function<void(core::GameObject&)> visit = [&](core::GameObject& object) {
        // A hidden object ends the walk here, and its children are not visited either.
        if (!object.activeInHierarchy()) return;
        const auto* text = object.getComponent<ui::Text>();
        // A text counts only when it has something to read; a button counts in any case.
        if (object.getComponent<ui::Button>() || (text && !text->text.empty())) {
            ++checked;
            const ui::Rect box = ui::RectTransform::of(object).screenRect();
            // The comparisons are strict, so boxes that merely share an edge pass: one that ends
            // at x = 100 is clear of a banner that starts there.
            EXPECT_FALSE(box.min.x < covered.max().x && covered.min.x < box.max().x && box.min.y < covered.max().y &&
                         covered.min.y < box.max().y)
                << object.name << " lies under the " << what;
        }
        for (core::Transform* child : object.transform().children()) visit(child->gameObject());
    };
    visit(root);
    return checked;
}

// The menu banner stays up into a mission (it is hidden only by pause and the end screens), so the
// HUD must leave the bottom strip it covers; the pause and game-over screens bring the medium
// rectangle at the top left, so their buttons and texts must stay clear of it.
TEST_F(AdsFlowTest, NoBannerCoversAControlOrAReadingOfTheMissionScreens) {
    menuWithAdsLoaded();
    // Finds the banner's object by its id. A missing banner is reported with EXPECT, since the
    // ASSERT macros can't be used in a lambda that returns a value, and an empty rectangle is
    // handed back.
    const auto bannerRect = [&](adsdk::AdId banner) {
        EXPECT_TRUE(network().isBannerOnScreen(banner));
        core::GameObject* object = engine.find("TestBanner" + std::to_string(banner));
        return object ? ui::RectTransform::of(*object).screenRect() : ui::Rect{};
    };
    // Some steps bring an interstitial only when one is loaded, so this closes it if it is there
    // and otherwise does nothing, not even wait.
    const auto closeAdIfUp = [&] {
        if (!overlayUp()) return;
        runFor(1.1f);
        run("press AdCloseButton");
    };
    const int missions = menutest::shippedMissionCount();
    for (int number = 1; number <= missions; ++number) {
        SCOPED_TRACE("mission " + std::to_string(number));
        run("pref set string PlayerName Demo");
        run("mission " + std::to_string(number));
        // A mission reached by air hands over to the dive; its HUD shows once landed.
        if (engine.find("SkyDiveLoadingCanvas")) run("load GamePlay");
        run("wait 4.3");
        run("press StartMissionButton");
        runFor(1.f);
        closeAdIfUp();  // the loading interstitial, when it came
        core::GameObject* hud = engine.find("HUD");
        ASSERT_TRUE(hud && hud->activeInHierarchy());
        // The lower bound guards against an empty pass: a HUD with nothing shown would have no
        // overlaps either.
        EXPECT_GT(expectNothingUnder(*hud, bannerRect(ads().menubannerView), "menu banner"), 10);
    }
    // Paused, and failed, behind their interstitials: the rectangle comes with both screens.
    for (const char* line : {"mission 1", "wait 4.3", "press StartMissionButton", "wait 1"}) run(line);
    closeAdIfUp();
    run("press PauseButton");
    // Just past the 2 s for which a pause interstitial is held back.
    runFor(2.1f);
    closeAdIfUp();
    EXPECT_GT(expectNothingUnder(*engine.find("PauseMenu"), bannerRect(ads().rectbannerView), "rectangle"), 4);
    run("press ResumeButton");
    // The mission has to be running again before the player is brought down, so the pause menu is
    // left first.
    run("damage 1000");
    runFor(5.2f + 2.1f);  // the body shows, then the game-over screen, then its interstitial
    closeAdIfUp();
    // Checked before it is dereferenced below, and it must be showing, because the walk skips
    // hidden objects and would find nothing.
    core::GameObject* gameOver = engine.find("GameOverPanel");
    ASSERT_TRUE(gameOver && gameOver->activeInHierarchy());
    EXPECT_GT(expectNothingUnder(*gameOver, bannerRect(ads().rectbannerView), "rectangle"), 3);
}

}  // namespace
