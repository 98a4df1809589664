// The shipped sky-dive scene, from the helicopter to the mission it hands over to.
#include "mechanics/SkyDiver.h"
#include "mission/MissionFixture.h"
#include "platform/ui/UiAutomation.h"
#include "scenes/SkyDiveScene.h"

namespace {

using mechanics::SkyDiver;
using ui::UiAutomation;

class SkyDiveSceneTest : public missiontest::MissionFixture {
protected:
    SkyDiver& diver() { return *engine.activeScene().findObjectsOfType<SkyDiver>(true).front(); }
    bool shown(const char* name) {
        core::GameObject* o = UiAutomation::findObject(name);
        return o && o->activeInHierarchy();
    }
    // Runs until the diver is in `state`; false after `limit` seconds or once the scene is gone.
    bool runUntil(SkyDiver::States state, float limit) {
        for (float t = 0.f; t < limit; t += kFrame) {
            if (engine.activeScene().name() != scenes::SkyDiveScene::kName) return false;
            if (diver().currentState == state) return true;
            runFor(kFrame);
        }
        return false;
    }
};

TEST_F(SkyDiveSceneTest, GamePlayAndGameplayAreTwoScenes) {
    const core::SceneRegistry& registry = engine.sceneRegistry();
    const int afterLanding = registry.indexOf("GamePlay");
    const int missions = registry.indexOf("Gameplay");
    ASSERT_GE(afterLanding, 0);
    ASSERT_GE(missions, 0);
    EXPECT_NE(afterLanding, missions);
    for (const char* name : {"GamePlay", "Gameplay"}) {
        ASSERT_TRUE(engine.loadScene(name));
        EXPECT_EQ(engine.activeScene().name(), name);
        EXPECT_EQ(engine.activeScene().buildIndex(), registry.indexOf(name));
        // Both are a mission with its own game controller.
        EXPECT_FALSE(engine.activeScene().findObjectsOfType<mission::GameController>(true).empty()) << name;
    }
}

TEST_F(SkyDiveSceneTest, ParachuteLandingThroughTheControlsLoadsGamePlayNotGameplay) {
    ASSERT_TRUE(engine.loadScene(scenes::SkyDiveScene::kName));
    runFor(0.5f);
    ASSERT_TRUE(diver().waitingForJump());
    EXPECT_TRUE(shown("JumpButton"));
    EXPECT_FALSE(shown("ParachuteButton"));
    ASSERT_EQ(UiAutomation::click("JumpButton"), UiAutomation::Outcome::Done);
    ASSERT_TRUE(runUntil(SkyDiver::States::FreeFall, 1.f));
    ASSERT_EQ(UiAutomation::click("ParachuteButton"), UiAutomation::Outcome::Done);
    ASSERT_TRUE(runUntil(SkyDiver::States::ParachuteControl, 1.f));
    EXPECT_TRUE(shown("DescentSlider"));
    EXPECT_TRUE(shown("Joystick"));
    ASSERT_TRUE(runUntil(SkyDiver::States::Land, 90.f));
    EXPECT_TRUE(diver().isFocusOn);
    runFor(3.5f);
    EXPECT_EQ(engine.activeScene().name(), "GamePlay");
}

TEST_F(SkyDiveSceneTest, HeldSteeringPushesTheCanopyForward) {
    ASSERT_TRUE(engine.loadScene(scenes::SkyDiveScene::kName));
    runFor(0.5f);
    diver().JumpButton();
    ASSERT_TRUE(runUntil(SkyDiver::States::FreeFall, 1.f));
    diver().ParachuteButton();
    ASSERT_TRUE(runUntil(SkyDiver::States::ParachuteControl, 1.f));
    runFor(0.2f);
    EXPECT_FLOAT_EQ(diver().horizontalValue, 0.25f);
    ASSERT_EQ(UiAutomation::press("SteerForward"), UiAutomation::Outcome::Done);
    runFor(0.2f);
    EXPECT_FLOAT_EQ(diver().horizontalValue, 1.f);
    ASSERT_EQ(UiAutomation::press("SteerBack"), UiAutomation::Outcome::Done);
    runFor(0.2f);
    EXPECT_FLOAT_EQ(diver().horizontalValue, 0.f);
}

}  // namespace
