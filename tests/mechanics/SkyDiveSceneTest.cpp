// The shipped sky-dive scene, from the helicopter to the mission it hands over to.
#include <cmath>

#include "characters/NavMeshBaker.h"
#include "mechanics/SkyDiveTilt.h"
#include "mechanics/SkyDiveTouch.h"
#include "mechanics/SkyDiver.h"
#include "mechanics/SkyDiverUI.h"
#include "mission/Globals.h"
#include "mission/MissionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/input/TouchInjector.h"
#include "platform/ui/UiAutomation.h"
#include "scenes/SkyDiveScene.h"

namespace {

using mechanics::SkyDiver;
using ui::UiAutomation;

class SkyDiveSceneTest : public missiontest::MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        mission::Globals::currentLevelNumber = 1;  // no dive of its own: hang and steer with the pad
    }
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
    // Opens the shipped dive and opens the canopy straight after the jump.
    void underTheCanopy() {
        ASSERT_TRUE(engine.loadScene(scenes::SkyDiveScene::kName));
        runFor(0.5f);
        diver().JumpButton();
        ASSERT_TRUE(runUntil(SkyDiver::States::FreeFall, 1.f));
        diver().ParachuteButton();
        ASSERT_TRUE(runUntil(SkyDiver::States::ParachuteControl, 1.f));
        runFor(0.2f);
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
    underTheCanopy();
    EXPECT_FLOAT_EQ(diver().horizontalValue, 0.25f);
    ASSERT_EQ(UiAutomation::press("SteerForward"), UiAutomation::Outcome::Done);
    runFor(0.2f);
    EXPECT_FLOAT_EQ(diver().horizontalValue, 1.f);
    ASSERT_EQ(UiAutomation::press("SteerBack"), UiAutomation::Outcome::Done);
    runFor(0.2f);
    EXPECT_FLOAT_EQ(diver().horizontalValue, 0.f);
}

// The fade at the drop point runs while the jump control is up; a finger on it must still jump.
TEST_F(SkyDiveSceneTest, AFingerOnTheJumpButtonJumpsWhileTheScreenFades) {
    ASSERT_TRUE(engine.loadScene(scenes::SkyDiveScene::kName));
    runFor(0.5f);
    ASSERT_TRUE(shown("SkyFade"));
    const auto jump = UiAutomation::screenCenter("JumpButton");
    ASSERT_TRUE(jump.has_value());
    input::TouchInjector::tap(1, *jump);
    EXPECT_TRUE(runUntil(SkyDiver::States::FreeFall, 1.f));
}

// Mission 20 starts on foot: the agent walks to the helicopter, grabs its ladder, is flown to the
// drop point and waits there for the jump.
TEST_F(SkyDiveSceneTest, OnFootTheAgentWalksToTheHelicopterAndIsFlownToTheDropPoint) {
    mission::Globals::currentLevelNumber = 20;
    ASSERT_TRUE(engine.loadScene(scenes::SkyDiveScene::kName));
    runFor(kFrame);
    EXPECT_EQ(diver().gamePlayeType, SkyDiver::GamePlayType::GetHelicopterAndDive);
    EXPECT_EQ(diver().uiController->inputType, mechanics::SkyDiverUI::InputType::Touch);
    const core::Vec3 start = diver().transform().position();
    ASSERT_TRUE(runUntil(SkyDiver::States::OnHeli, 15.f)) << "never reached the ladder";
    const core::Vec3 ladder = UiAutomation::findObject("HeliLadder")->transform().position();
    EXPECT_LT(glm::distance(core::Vec2(diver().transform().position().x, diver().transform().position().z),
                            core::Vec2(ladder.x, ladder.z)),
              1.5f);
    EXPECT_GT(glm::distance(diver().transform().position(), start), 8.f);
    EXPECT_FALSE(shown("JumpButton"));
    for (float t = 0.f; t < 40.f && !diver().waitingForJump(); t += kFrame) runFor(kFrame);
    ASSERT_TRUE(diver().waitingForJump());
    EXPECT_EQ(diver().currentState, SkyDiver::States::Land);
    EXPECT_TRUE(shown("JumpButton"));
    const core::Vec3 heli = UiAutomation::findObject("Helicopter")->transform().position();
    EXPECT_NEAR(heli.y, scenes::SkyDiveScene::kDropHeight, 1e-3f);
    // Hanging at the holding point, carried up with the helicopter.
    EXPECT_GT(diver().transform().position().y, scenes::SkyDiveScene::kDropHeight - 3.f);
}

// After a landing in the zone the agent walks the dive's navmesh, baked ahead, into cover.
TEST_F(SkyDiveSceneTest, TheLandedDiverWalksIntoCover) {
    // The mission scripts' dive: a second of free fall, the canopy, three seconds held forward.
    ASSERT_TRUE(engine.loadScene(scenes::SkyDiveScene::kName));
    runFor(0.5f);
    diver().JumpButton();
    runFor(1.f);
    diver().ParachuteButton();
    auto* baker = engine.activeScene().findObjectsOfType<characters::NavMeshBaker>().front();
    EXPECT_TRUE(baker->usedBakedFile()) << "bake content/navmesh/bake.script again";
    ASSERT_EQ(UiAutomation::press("SteerForward"), UiAutomation::Outcome::Done);
    runFor(3.f);
    ASSERT_EQ(UiAutomation::release("SteerForward"), UiAutomation::Outcome::Done);
    ASSERT_TRUE(runUntil(SkyDiver::States::Land, 90.f));
    ASSERT_TRUE(diver().isTargetSuccess) << "landed outside the zone";
    // The cover point a couple of steps off, within what the agent walks before the scene goes.
    const core::Vec3 landed = diver().transform().position();
    core::GameObject* spot = UiAutomation::findObject("CoverSpot");
    spot->transform().setPosition({landed.x + 1.2f, 0.f, landed.z + 0.8f});
    auto* animator = diver().getComponent<anim::Animator>();
    bool inCover = false;
    for (float t = 0.f; t < 3.5f && engine.activeScene().name() == scenes::SkyDiveScene::kName && !inCover;
         t += kFrame) {
        runFor(kFrame);
        inCover = animator->getBool("Cover");
    }
    ASSERT_TRUE(inCover) << "never reached cover";
    EXPECT_LT(glm::distance(diver().transform().position(), spot->transform().position()), 0.5f);
}

TEST(SkyDiveSteering, TiltBecomesSteeringPastTheDeadZone) {
    using mechanics::SkyDiveTilt;
    struct Case {
        float tilt, steering;
    } cases[] = {
        {0.f, 0.f},     {0.05f, 0.f},     {-0.04f, 0.f},  // a hand never holds the phone level
        {0.275f, 0.5f}, {-0.275f, -0.5f},                 // half-way between dead zone and full tilt
        {0.5f, 1.f},    {-0.5f, -1.f},    {1.f, 1.f},     // full at 0.5 g, no further
        {NAN, 0.f},                                       // a broken reading steers nothing
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SkyDiveTilt::steeringFrom(c.tilt, 0.5f, 0.05f), c.steering, 1e-5f) << "tilt " << c.tilt;
}

TEST(SkyDiveSteering, DragSteersByItsOffsetUpToTheRadius) {
    using mechanics::SkyDiveTouch;
    struct Case {
        core::Vec2 to, axes;
    } cases[] = {
        {{100.f, 100.f}, {0.f, 0.f}},  {{160.f, 100.f}, {0.5f, 0.f}},  {{100.f, 220.f}, {0.f, 1.f}},
        {{100.f, 40.f}, {0.f, -0.5f}}, {{-400.f, 900.f}, {-1.f, 1.f}},
    };
    for (const Case& c : cases) {
        const core::Vec2 axes = SkyDiveTouch::steeringFrom({100.f, 100.f}, c.to, 120.f);
        EXPECT_NEAR(axes.x, c.axes.x, 1e-5f) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(axes.y, c.axes.y, 1e-5f) << c.to.x << "," << c.to.y;
    }
}

// Each of the three controls is chosen on screen, shows alone, and feeds the diver's two axes.
TEST_F(SkyDiveSceneTest, EachSteeringControlIsChosenOnScreenAndFeedsTheAxes) {
    underTheCanopy();
    struct Case {
        const char* chooser;
        const char* control;
        mechanics::SkyDiverUI::InputType type;
    } cases[] = {{"SteerTiltButton", "Tilt", mechanics::SkyDiverUI::InputType::Tilt},
                 {"SteerTouchButton", "Touch", mechanics::SkyDiverUI::InputType::Touch},
                 {"SteerPadButton", "Joystick", mechanics::SkyDiverUI::InputType::Joystick}};
    for (const Case& c : cases) {
        ASSERT_EQ(UiAutomation::click(c.chooser), UiAutomation::Outcome::Done) << c.chooser;
        runFor(kFrame);
        EXPECT_EQ(diver().uiController->inputType, c.type) << c.chooser;
        for (const char* other : {"Joystick", "Tilt", "Touch"})
            EXPECT_EQ(shown(other), std::string_view(other) == c.control) << c.chooser << " " << other;
    }
}

TEST_F(SkyDiveSceneTest, TippingTheDeviceSteersTheCanopy) {
    underTheCanopy();
    ASSERT_EQ(UiAutomation::click("SteerTiltButton"), UiAutomation::Outcome::Done);
    input::Input::setAxis(mechanics::SkyDiveTilt::kTiltY, 0.5f);  // tipped forward: full forward
    runFor(0.2f);
    EXPECT_FLOAT_EQ(diver().horizontalValue, 1.f);
    input::Input::setAxis(mechanics::SkyDiveTilt::kTiltY, -0.5f);  // pulled back: no push
    runFor(0.2f);
    EXPECT_FLOAT_EQ(diver().horizontalValue, 0.f);
    input::Input::setAxis(mechanics::SkyDiveTilt::kTiltY, 0.f);
    const float heading = diver().transform().eulerAngles().y;
    input::Input::setAxis(mechanics::SkyDiveTilt::kTiltX, 0.5f);  // tipped right: turns right
    runFor(0.5f);
    EXPECT_FLOAT_EQ(diver().horizontalValue, 0.25f);
    EXPECT_GT(std::remainder(diver().transform().eulerAngles().y - heading, 360.f), 1.f);
    // Choosing another control lets the tilt go.
    ASSERT_EQ(UiAutomation::click("SteerPadButton"), UiAutomation::Outcome::Done);
    runFor(kFrame);
    EXPECT_FLOAT_EQ(input::Input::getAxis("Horizontal"), 0.f);
    input::Input::setAxis(mechanics::SkyDiveTilt::kTiltX, 0.f);
}

TEST_F(SkyDiveSceneTest, DraggingOnTheScreenSteersTheCanopyAndLiftingLetsGo) {
    underTheCanopy();
    ASSERT_EQ(UiAutomation::click("SteerTouchButton"), UiAutomation::Outcome::Done);
    input::TouchInjector::fingerDown(1, {640.f, 400.f});
    runFor(2 * kFrame);
    input::TouchInjector::fingerMove(1, {640.f, 460.f});  // half the drag radius up
    runFor(0.2f);
    EXPECT_FLOAT_EQ(diver().horizontalValue, 0.5f);
    input::TouchInjector::fingerMove(1, {640.f, 300.f});  // below where it went down: no push
    runFor(0.2f);
    EXPECT_FLOAT_EQ(diver().horizontalValue, 0.f);
    input::TouchInjector::fingerUp(1);
    runFor(0.2f);
    EXPECT_FLOAT_EQ(diver().horizontalValue, 0.25f);
    // A finger that goes down on the descent slider works the slider, not the steering.
    auto* touch = UiAutomation::findObject("Touch")->getComponent<mechanics::SkyDiveTouch>();
    ASSERT_NE(touch, nullptr);
    const auto at = UiAutomation::screenCenter("DescentSlider");
    ASSERT_TRUE(at.has_value());
    input::TouchInjector::fingerDown(2, *at);
    runFor(2 * kFrame);
    EXPECT_FALSE(touch->steering());
    input::TouchInjector::fingerUp(2);
    runFor(2 * kFrame);
}

}  // namespace
