/*
 * Checks how the engine swaps scenes: by name or index, at once, at the end of a running frame, or
 * as a background load. SetUp registers scene builders, one of which throws, and the tests load
 * them, step the engine with frames() and look at the result. Recorder components write their
 * callbacks to a shared log, so the order of teardown and wake-up can be compared. The Manager
 * reference shows which scene's object holds the class-wide slot.
 */
#include "EngineFixture.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;

// A class-wide instance, set by the first live object of its kind, as the game's controllers do.
class Manager : public core::Behaviour {
public:
    // Static, so it outlives each test's engine. A Ref reads as empty once its object is
    // destroyed, which is how the slot becomes free for a later Manager.
    static inline core::Ref<Manager> Instance;
    std::string origin;
    void awake() override {
        // The first one awake keeps the slot. The next scene's Manager gets it only because the
        // old scene's objects are destroyed before the new ones wake.
        if (!Instance) Instance = this;
    }
};

class SceneLoadingTest : public EngineFixture {
protected:
    void SetUp() override {
        Manager::Instance.reset();
        // Registration order gives the build index: Start is 0, MainMenu 1 and Broken 2, so
        // reordering these calls breaks the tests that load or compare by index.
        engine.sceneRegistry().add("Start", [this](core::Scene& s) {
            auto* m = s.createObject("manager")->addComponent<Manager>();
            m->origin = "Start";
            s.createObject("startThing")->addComponent<Recorder>(log);
        });
        engine.sceneRegistry().add("MainMenu", [this](core::Scene& s) {
            auto* m = s.createObject("manager")->addComponent<Manager>();
            m->origin = "MainMenu";
            s.createObject("menuThing")->addComponent<Recorder>(log);
        });
        engine.sceneRegistry().add("Broken", [](core::Scene&) { throw std::runtime_error("bad content"); });
    }
};

TEST_F(SceneLoadingTest, LoadsByNameAndIndexReplacingTheOldObjects) {
    ASSERT_TRUE(engine.loadScene(0));
    EXPECT_EQ(scene().name(), "Start");
    EXPECT_THAT(log, ElementsAre("startThing.awake", "startThing.onEnable"));
    frames(1);
    log.clear();
    ASSERT_TRUE(engine.loadScene("MainMenu"));
    EXPECT_EQ(scene().buildIndex(), 1);
    // The old scene is taken down completely before the first object of the new one wakes.
    EXPECT_THAT(log,
                ElementsAre("startThing.onDisable", "startThing.onDestroy", "menuThing.awake", "menuThing.onEnable"));
    EXPECT_EQ(engine.find("startThing"), nullptr);
    EXPECT_FALSE(engine.loadScene("Nowhere"));
    EXPECT_FALSE(engine.loadScene(7));
    EXPECT_EQ(scene().name(), "MainMenu");
}

TEST_F(SceneLoadingTest, LoadRequestedInsideAFrameHappensAtItsEnd) {
    engine.loadScene("Start");
    class Loader : public core::Behaviour {
    public:
        bool sawOldScene = false;
        void update() override {
            core::Engine::current().loadScene("MainMenu");
            sawOldScene = core::Engine::current().activeScene().name() == "Start";
        }
    };
    core::Ref<Loader> loader = scene().createObject("loader")->addComponent<Loader>();
    Loader* raw = loader.get();
    bool sawOld = false;
    // The zero-delay call runs in the same frame, after update() has set the flag and before the
    // scene is swapped. It copies the flag to a local because the loader no longer exists once
    // frames(1) returns.
    raw->invoke("check", 0.f, [&] { sawOld = raw->sawOldScene; });
    frames(1);
    EXPECT_TRUE(sawOld);   // still the old scene during the frame
    EXPECT_FALSE(loader);  // gone with it at the end
    EXPECT_EQ(scene().name(), "MainMenu");
}

TEST_F(SceneLoadingTest, BackgroundLoadHoldsActivationAtNinetyPercent) {
    engine.loadScene("Start");
    auto load = engine.loadSceneAsync("MainMenu");
    ASSERT_TRUE(load);
    // Must be set before the first frame, or the load could activate without being held.
    load->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(load->progress(), 0.f);
    frames(5);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(scene().name(), "Start");
    EXPECT_EQ(engine.find("menuThing"), nullptr);  // built, not yet alive or findable
    EXPECT_TRUE(only("menuThing").empty());

    load->allowSceneActivation = true;
    frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.f);
    EXPECT_EQ(scene().name(), "MainMenu");
    EXPECT_NE(engine.find("menuThing"), nullptr);
}

TEST_F(SceneLoadingTest, KeptObjectsSurviveAndTheInstanceMovesToTheNextScenesObject) {
    engine.loadScene("Start");
    core::GameObject* kept = scene().createObject("ads");
    kept->addComponent<Recorder>(log);
    engine.dontDestroyOnLoad(kept);
    frames(1);
    ASSERT_TRUE(Manager::Instance);
    EXPECT_EQ(Manager::Instance->origin, "Start");

    engine.loadScene("MainMenu");
    frames(1);
    EXPECT_NE(engine.find("ads"), nullptr);
    EXPECT_TRUE(only("ads.onDestroy").empty());
    EXPECT_FALSE(only("ads.update").empty());
    ASSERT_TRUE(Manager::Instance);
    EXPECT_EQ(Manager::Instance->origin, "MainMenu");
}

TEST_F(SceneLoadingTest, ABuilderThatFailsLeavesTheCurrentSceneRunningAndIsReported) {
    std::vector<std::string> reports;
    engine.setSceneErrorHandler(
        [&reports](const std::string& name, const std::string& error) { reports.push_back(name + ": " + error); });
    EXPECT_TRUE(engine.loadScene("Start"));
    frames(1);
    EXPECT_FALSE(engine.loadScene("Broken"));
    EXPECT_EQ(scene().name(), "Start");
    EXPECT_NE(engine.find("startThing"), nullptr);
    // A failing background load still returns a handle and still reaches isDone(): done means
    // finished, not that the scene came up.
    auto load = engine.loadSceneAsync("Broken");
    frames(2);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(scene().name(), "Start");
    EXPECT_THAT(reports, ElementsAre("Broken: bad content", "Broken: bad content"));
}

TEST_F(SceneLoadingTest, AnErrorHandlerCanFallBackToAnotherScene) {
    engine.loadScene("Start");
    // The handler runs inside the failing loadScene call, so MainMenu is already active when that
    // call returns false.
    engine.setSceneErrorHandler([this](const std::string&, const std::string&) { engine.loadScene("MainMenu"); });
    EXPECT_FALSE(engine.loadScene("Broken"));  // the scene asked for did not come up
    EXPECT_EQ(scene().name(), "MainMenu");
}

}  // namespace
}  // namespace coretest
