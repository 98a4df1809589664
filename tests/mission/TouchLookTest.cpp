#include "MissionFixture.h"
#include "mission/MobleInputController.h"
#include "mission/MouseLookSmooth.h"
#include "mission/SavedKeys.h"
#include "platform/input/TouchInjector.h"
#include "platform/ui/UiAutomation.h"

namespace missiontest {
namespace {

using input::TouchInjector;

// The real mission scene: fingers on its screen, the touch controls, the kit's input state and
// the eye's touch look.
class TouchLookTest : public MissionFixture {
protected:
    static constexpr core::Vec2 kOpenScreen{700.f, 500.f};  // no HUD element there

    void SetUp() override {
        MissionFixture::SetUp();
        start(1);
    }
    fpskit::InputState& kit() { return *gc().input->input; }
    mission::MouseLookSmooth& look() { return *ui().smoothMouseLook; }
    void useSensitivity(float stored) {
        mission::SavedKeys::Sensitivity.set(stored);
        gc().input->updateSensitivity();
    }
    // A finger goes down on the open screen and, one frame later, moves by `delta`.
    void dragOnce(int finger, core::Vec2 delta, core::Vec2 from = kOpenScreen) {
        TouchInjector::fingerDown(finger, from);
        frames(1);
        TouchInjector::fingerMove(finger, from + delta);
        frames(1);
    }
    void lift(int finger) {
        TouchInjector::fingerUp(finger);
        frames(2);
    }
};

TEST_F(TouchLookTest, ADragTurnsByPointZeroEightTimesTheClampedSensitivityPerPixelOutsideTheDeadZone) {
    struct Case {
        float stored;  // "Sensitivity" in the store
        float dx, dy;  // pixels in one frame
        float lookX, lookY;
    };
    const Case cases[] = {
        {0.5f, 1.f, 0.f, 0.04f, 0.f},     // one pixel: 0.08 x 0.5
        {0.5f, 0.09f, -0.09f, 0.f, 0.f},  // inside the dead zone on both axes
        {0.5f, -20.f, 0.2f, -0.8f, 0.008f}, {1.f, 10.f, 0.f, 0.8f, 0.f}, {0.05f, 10.f, 0.f, 0.16f, 0.f},  // used as 0.2
        {3.f, 10.f, 0.f, 0.8f, 0.f},                                                                      // used as 1
    };
    int finger = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sensitivity " << c.stored << ", drag " << c.dx << "," << c.dy);
        useSensitivity(c.stored);
        const float yawBefore = look().rotationX, pitchBefore = look().rotationY;
        dragOnce(finger, {c.dx, c.dy});
        EXPECT_NEAR(kit().lookX, c.lookX, 1e-4f);
        EXPECT_NEAR(kit().lookY, c.lookY, 1e-4f);
        lift(finger);
        // The eye takes each frame's look value times its multiplier of 4, so one pixel at the
        // stored default turns the view by 0.16 degrees.
        EXPECT_NEAR(look().rotationX - yawBefore, c.lookX * 4.f, 1e-3f);
        EXPECT_NEAR(look().rotationY - pitchBefore, c.lookY * 4.f, 1e-3f);
        ++finger;
    }
}

TEST_F(TouchLookTest, TheFingerOnTheOpenScreenSteersWhileAnotherHoldsTheFireButton) {
    const core::Vec2 fire = *ui::UiAutomation::screenCenter("FireButton");
    TouchInjector::fingerDown(1, fire);  // first down, over the UI
    TouchInjector::fingerDown(2, kOpenScreen);
    frames(1);
    EXPECT_TRUE(kit().fireHeld);
    TouchInjector::fingerMove(1, fire + core::Vec2(30.f, 0.f));  // the firing thumb slides on the button
    TouchInjector::fingerMove(2, kOpenScreen + core::Vec2(0.f, 10.f));
    frames(1);
    EXPECT_FLOAT_EQ(kit().lookX, 0.f);
    EXPECT_NEAR(kit().lookY, 10.f * 0.08f * 0.5f, 1e-5f);

    // With only the fire finger left, a slide on the button turns nothing.
    lift(2);
    TouchInjector::fingerMove(1, fire - core::Vec2(30.f, 0.f));
    frames(1);
    EXPECT_FLOAT_EQ(kit().lookX, 0.f);
    EXPECT_FLOAT_EQ(kit().lookY, 0.f);
}

TEST_F(TouchLookTest, ARestingFingerKeepsTurningAndALiftedOrLostOneStops) {
    for (const bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "taken away by the system" : "lifted");
        const int finger = lost ? 2 : 1;
        dragOnce(finger, {10.f, 0.f});
        frames(1);  // the finger rests: the last drag goes on
        EXPECT_NEAR(kit().lookX, 0.4f, 1e-5f);
        if (lost) {
            TouchInjector::cancel(finger);
        } else {
            TouchInjector::fingerUp(finger);
        }
        frames(2);
        EXPECT_FLOAT_EQ(kit().lookX, 0.f);
        const float yaw = look().rotationX;
        frames(10);  // no finger on the screen: the view stands
        EXPECT_FLOAT_EQ(look().rotationX, yaw);
    }
}

TEST_F(TouchLookTest, APausedGameDoesNotTurn) {
    run("press PauseButton");
    kit().lookX = 2.f;
    kit().lookY = 1.f;
    const core::Quat eye = gc().fpsPlayer->rotation();
    frames(30);
    EXPECT_FLOAT_EQ(look().rotationX, 0.f);
    EXPECT_FLOAT_EQ(look().rotationY, 0.f);
    EXPECT_EQ(gc().fpsPlayer->rotation(), eye);
    run("press ResumeButton");
    frames(1);
    EXPECT_GT(look().rotationX, 0.f);
}

TEST_F(TouchLookTest, PitchStopsAtItsLimitsAndTurnsTheOtherWayWhenInverted) {
    kit().lookY = 2.f;
    frames(30);  // 8 degrees a frame
    EXPECT_FLOAT_EQ(look().rotationY, 85.f);
    look().invertVerticalLook = true;
    frames(60);
    EXPECT_FLOAT_EQ(look().rotationY, -85.f);
    kit().lookY = 0.f;
    frames(60);
    // The eye has closed in on the pitch: it looks down at 85 degrees.
    EXPECT_NEAR(gc().fpsPlayer->forward().y, -std::sin(glm::radians(85.f)), 1e-3f);
}

TEST_F(TouchLookTest, ThePauseMenuSliderStoresTheSensitivityAndTheLookFollowsAtOnce) {
    run("press PauseButton");
    ui::Slider& slider = *ui().sensitivityslider;
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    slider.setValue(0.8f);
    EXPECT_FLOAT_EQ(mission::SavedKeys::Sensitivity.get(), 0.8f);
    EXPECT_FLOAT_EQ(mission::SavedKeys::MySliderValue.get(), 0.8f);
    EXPECT_FLOAT_EQ(look().sensitivity, 0.8f * 2.5f + 0.5f);
    EXPECT_FLOAT_EQ(gc().input->sensitivity, 0.8f);  // the touch controls scale drags by it now
    run("press ResumeButton");
    dragOnce(1, {10.f, 0.f});
    EXPECT_NEAR(kit().lookX, 10.f * 0.08f * 0.8f, 1e-5f);
}

TEST_F(TouchLookTest, OpeningTheSceneOrThePauseMenuShowsTheStoredSensitivityWithoutRewritingIt) {
    mission::SavedKeys::Sensitivity.set(0.7f);
    mission::SavedKeys::MySliderValue.set(0.3f);
    start(1);
    EXPECT_FLOAT_EQ(ui().sensitivityslider->value(), 0.3f);
    run("press PauseButton");
    EXPECT_FLOAT_EQ(ui().sensitivityslider->value(), 0.7f);
    EXPECT_FLOAT_EQ(mission::SavedKeys::Sensitivity.get(), 0.7f);
    EXPECT_FLOAT_EQ(mission::SavedKeys::MySliderValue.get(), 0.3f);
}

}  // namespace
}  // namespace missiontest
