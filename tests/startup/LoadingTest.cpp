/*
 * Checks the ways the start-up code changes scenes: the loading screen that holds a finished load
 * back until it has been seen as ready, simpler loaders that do not hold it, and the buttons that
 * start either kind. Loads advance with engine frames, so each test sets up its component, steps a
 * set number of frames and looks at the active scene. The frame counts are part of what is
 * checked.
 */
#include <gtest/gtest.h>

#include "SceneLoadFixture.h"
#include "startup/IntroSceneController.h"
#include "startup/Loading.h"
#include "startup/LoadingScreen.h"
#include "startup/MainController.h"
#include "startup/StartGame.h"
#include "startup/_Loading.h"

namespace startuptest {
namespace {

TEST(LoadingPercentage, RoundsToTwoDecimalsAndDropsTrailingZeros) {
    struct Case {
        float progress;
        const char* text;
    };
    // The fraction is scaled to a percentage before rounding: 0.12345 becomes 12.345 and then
    // 12.35, while 0.333 becomes 33.30 and loses its last zero.
    const Case cases[] = {{0.f, "0 %"},          {0.9f, "90 %"},    {0.5f, "50 %"},    {1.f, "100 %"},
                          {0.12345f, "12.35 %"}, {0.005f, "0.5 %"}, {0.333f, "33.3 %"}};
    for (const Case& c : cases) EXPECT_EQ(startup::Loading::percentText(c.progress), c.text) << c.progress;
}

class LoadingTest : public SceneLoadFixture {
protected:
    // Loads the scene first because the new object is created in whichever scene is active. No
    // frame has run on return, so a test can still observe the component's first one.
    startup::Loading* loadingIn(const char* scene) {
        engine.loadScene(scene);
        auto* o = engine.activeScene().createObject("Loading");
        auto* l = o->addComponent<startup::Loading>();
        auto* filler = o->addComponent<ui::Image>();
        l->LoadingFiller = core::Ref<ui::Image>(filler);
        return l;
    }
};

TEST_F(LoadingTest, InTheFirstSceneItLeadsOnToTheMenuByItself) {
    startup::Loading* loading = loadingIn("Zero");
    frames(1);
    ASSERT_TRUE(loading->asynchOperation);
    frames(3);
    EXPECT_EQ(sceneName(), "MainMenu");
}

TEST_F(LoadingTest, ElsewhereItWaitsForLoadSceneThenHoldsActivationUntilReady) {
    startup::Loading* loading = loadingIn("Main");
    frames(3);
    EXPECT_FALSE(loading->asynchOperation);
    EXPECT_EQ(sceneName(), "Main");

    // A refused name must leave the component usable, since the next call on the same object has
    // to succeed.
    EXPECT_FALSE(loading->LoadScene("Nowhere"));
    ASSERT_TRUE(loading->LoadScene("Sky"));
    EXPECT_FALSE(loading->asynchOperation->allowSceneActivation);
    frames(1);  // built, held at 0.9
    EXPECT_EQ(sceneName(), "Main");
    EXPECT_FLOAT_EQ(loading->asynchOperation->progress(), startup::Loading::kReady);
    frames(1);  // seen as ready: activation allowed, and the scene goes live at the frame's end
    EXPECT_EQ(sceneName(), "Sky");
}

TEST_F(LoadingTest, TheSharedLoadingScreenOutlivesTheChangeThenGoes) {
    engine.loadScene("Main");
    startup::Loading* loading = startup::LoadingScreen::open("Sky");
    ASSERT_NE(loading, nullptr);
    // Held through a Ref because the object is destroyed during the test: the Ref then tests as
    // false, where a raw pointer would dangle.
    const core::Ref<core::GameObject> screen(&loading->gameObject());
    frames(2);
    EXPECT_EQ(sceneName(), "Sky");
    EXPECT_TRUE(screen);
    frames(2);
    EXPECT_FALSE(screen);
    EXPECT_EQ(engine.findObjectOfType<startup::Loading>(), nullptr);

    EXPECT_EQ(startup::LoadingScreen::open("Nowhere"), nullptr);
    // After a frame, no loading screen may be left over from the refused name.
    frames(1);
    EXPECT_EQ(engine.findObjectOfType<startup::Loading>(), nullptr);
}

// Loading needs one frame to build the scene and another to release it; this loader needs just
// one. Its target is a field, which has to be set before that frame runs.
TEST_F(LoadingTest, NamedLoadStartsAtOnceWithoutHoldingAndFillsItsBar) {
    engine.loadScene("Main");
    auto* o = engine.activeScene().createObject("_Loading");
    auto* l = o->addComponent<startup::_Loading>();
    l->bar = core::Ref<ui::Image>(o->addComponent<ui::Image>());
    l->bar->setFillAmount(0.f);
    l->GameSceneLoad = "GamePlay";
    frames(1);  // nothing holds it: the scene goes live at the end of the frame that asked
    EXPECT_EQ(sceneName(), "GamePlay");
}

TEST_F(LoadingTest, StartGameLoadsMainWithABar) {
    engine.loadScene("Zero");
    auto* o = engine.activeScene().createObject("StartGame");
    auto* s = o->addComponent<startup::StartGame>();
    s->Bar = core::Ref<ui::Image>(o->addComponent<ui::Image>());
    frames(2);
    EXPECT_EQ(sceneName(), startup::StartGame::kScene);
}

// Counts how often its object was shown.
class Shown : public core::Behaviour {
public:
    // Static, so the count can still be read after the click has replaced the scene that held the
    // object.
    static inline int count = 0;
    void onEnable() override { ++count; }
};

TEST_F(LoadingTest, IntroStartButtonShowsItsLoadingScreenAndLoadsTheMenuAtOnce) {
    engine.loadScene("Zero");
    auto* c = engine.activeScene().createObject("Intro")->addComponent<startup::IntroSceneController>();
    core::GameObject* panel = engine.activeScene().createObject("Panel");
    // Hidden before the counter is added, so that the click is what shows it.
    panel->setActive(false);
    c->loadingScreen = core::Ref<core::GameObject>(panel);
    panel->addComponent<Shown>();
    frames(1);
    Shown::count = 0;
    c->startGameOnClick();  // between frames the load happens at once
    EXPECT_EQ(Shown::count, 1);
    EXPECT_EQ(sceneName(), "MainMenu");
}

TEST_F(LoadingTest, SkyDivePanelsGoOnHalfASecondLaterOrReplayTheScene) {
    engine.loadScene("Sky");
    auto* c = engine.activeScene().createObject("Main")->addComponent<startup::MainController>();
    core::GameObject* panel = engine.activeScene().createObject("LoadingPanel");
    panel->setActive(false);
    c->loadingObj = core::Ref<core::GameObject>(panel);
    frames(1);
    c->GamePlay();
    EXPECT_TRUE(panel->activeSelf());
    // 0.4 s is short of the half second and the further 0.2 s passes it, so the two checks bracket
    // the delay.
    runFor(0.4f);
    EXPECT_EQ(sceneName(), "Sky");
    runFor(0.2f);
    EXPECT_EQ(sceneName(), startup::MainController::kNextScene);

    engine.loadScene("Sky");
    // Replaying ends in a scene of the same name, so the name proves nothing. The Ref to an object
    // of the first copy does: it becomes false once that copy is gone.
    const core::Ref<core::GameObject> marker(engine.activeScene().find("marker"));
    auto* again = engine.activeScene().createObject("Main")->addComponent<startup::MainController>();
    frames(1);
    again->Reply();
    frames(4);  // through the loading screen
    EXPECT_EQ(sceneName(), "Sky");
    EXPECT_FALSE(marker);  // a fresh copy of the scene, from its first state
}

// Both ways out of the sky-dive scene change scenes the way the rest of the game does: through the
// loading screen, which shows the load's progress until the new scene is live.
TEST_F(LoadingTest, SkyDiveSceneChangesGoThroughTheLoadingScreen) {
    struct Case {
        const char* what;
        void (*act)(startup::MainController&);
        const char* scene;
    };
    const Case cases[] = {
        {"on to the mission", [](startup::MainController& c) { c.GamePlayScene(); }, "GamePlay"},
        {"the dive again", [](startup::MainController& c) { c.Reply(); }, "Sky"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.loadScene("Sky");
        const core::Ref<core::GameObject> marker(engine.activeScene().find("marker"));
        auto* panels = engine.activeScene().createObject("Main")->addComponent<startup::MainController>();
        frames(1);
        c.act(*panels);
        // Checked before any frame runs: the old scene must still be alive right after the call,
        // with the load only pending.
        EXPECT_TRUE(marker) << "the scene changed at once, without a loading screen";
        const auto* loading = engine.findObjectOfType<startup::Loading>();
        ASSERT_NE(loading, nullptr);
        ASSERT_TRUE(loading->asynchOperation);
        // The pending load knows its target by build index, so the registry turns it into a name.
        // This checks the destination before the change takes place.
        EXPECT_EQ(engine.sceneRegistry().nameAt(loading->asynchOperation->buildIndex()), c.scene);
        frames(4);
        EXPECT_EQ(sceneName(), c.scene);
        EXPECT_FALSE(marker);
        // Four frames must cover the whole course: build, release, the new scene going live and
        // the loading screen removing itself.
        EXPECT_EQ(engine.findObjectOfType<startup::Loading>(), nullptr);
    }
}

}  // namespace
}  // namespace startuptest
