/*
 * Pins the numbers that three look components produce: how each wraps and clamps an angle, how the
 * two averaging looks follow an axis held at a constant value, and how a stored preference becomes
 * a touch sensitivity. The angle checks call static functions and need no scene. The averaging
 * checks add a component to a bare scene, tick the engine at a fixed 1/60 s and read the
 * component's fields afterwards. Axis values are set through static calls rather than on the
 * engine, so a value set once holds for all the frames that follow.
 */
#include <gtest/gtest.h>

#include "mission/MouseLookSmooth.h"
#include "mission/SavedKeys.h"
#include "mission/SmoothMouseLookPre.h"
#include "mission/SmoothMouseLookScript.h"
#include "platform/core/Engine.h"
#include "platform/files/DataFolder.h"
#include "platform/input/Input.h"

namespace missiontest {
namespace {

TEST(LookAngleTest, AnglesWrapByWholeTurnsAndClampToTheirLimits) {
    struct Case {
        float angle, min, max, smooth, pre;
    };
    // The last two columns differ where the turns taken off matter: 725 less two turns is 5, while
    // 725 less one turn is 365, which the limit cuts to 360. An angle of exactly 360 also differs,
    // as the first two functions count it as a whole turn and give 0.
    const Case cases[] = {
        {370.f, -360.f, 360.f, 10.f, 10.f}, {-370.f, -360.f, 360.f, -10.f, -10.f},
        {725.f, -360.f, 360.f, 5.f, 360.f},  // the simple pre-averaged look takes off one turn only
        {100.f, -85.f, 85.f, 85.f, 85.f},   {-90.f, -85.f, 85.f, -85.f, -85.f},
        {360.f, -360.f, 360.f, 0.f, 360.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_FLOAT_EQ(mission::MouseLookSmooth::ClampAngle(c.angle, c.min, c.max), c.smooth);
        EXPECT_FLOAT_EQ(mission::SmoothMouseLookScript::ClampAngle(c.angle, c.min, c.max), c.smooth);
        EXPECT_FLOAT_EQ(mission::SmoothMouseLookPre::ClampAngle(c.angle, c.min, c.max), c.pre);
    }
}

// The simple look components on an object of a bare scene, fed through the virtual axes.
class SimpleLookTest : public ::testing::Test {
protected:
    core::Engine engine;
    core::GameObject* head = engine.activeScene().createObject("Head");
    // Each test sets Mouse X itself; Mouse Y is zeroed here so that a test of yaw alone gets no
    // pitch input.
    void SetUp() override { input::Input::setAxis("Mouse Y", 0.f); }
    void frame() { engine.tick(1.f / 60.f); }
};

TEST_F(SimpleLookTest, TheJoystickLookReachesTheFullRateOnlyOnceItsWindowIsFull) {
    auto* look = head->addComponent<mission::SmoothMouseLookScript>();
    look->axes = mission::RotationAxes::MouseX;
    look->sensitivityX = 1.f;
    input::Input::setAxis("Mouse X", 1.f);  // one degree a frame
    std::vector<float> averages;
    for (int i = 0; i < 22; ++i) {
        frame();
        averages.push_back(look->rotAverageX);
    }
    // With one degree a frame the window holds 1, 2, ... n, whose mean (n + 1) / 2 grows by 0.5.
    // From frame 20 the oldest sample drops out: the mean of 1..19 is 10 and that of 2..20 is 11,
    // a full degree more.
    for (int n = 2; n <= 19; ++n) EXPECT_FLOAT_EQ(averages[n - 1] - averages[n - 2], 0.5f) << "frame " << n;
    for (int n = 20; n <= 22; ++n) EXPECT_FLOAT_EQ(averages[n - 1] - averages[n - 2], 1.f) << "frame " << n;
    EXPECT_EQ(look->rotArrayX.size(), 19u);
    EXPECT_TRUE(look->rotArrayY.empty());  // yaw only: the pitch is left alone
}

TEST_F(SimpleLookTest, TheMouseLookAveragesThisFrameAndTheLastWithinItsLimits) {
    auto* look = head->addComponent<mission::SmoothMouseLookPre>();
    look->sensitivityX = 1.f;
    look->sensitivityY = 10.f;
    input::Input::setAxis("Mouse X", 4.f);
    input::Input::setAxis("Mouse Y", 1.f);
    frame();
    EXPECT_FLOAT_EQ(look->rotationX, 2.f);  // (4 + 0) / 2
    frame();
    // The second frame averages two equal inputs, (4 + 4) / 2 = 4, and adds that to the 2 already
    // turned.
    EXPECT_FLOAT_EQ(look->rotationX, 6.f);
    for (int i = 0; i < 10; ++i) frame();
    // Twelve frames of pitch would add up to 5 + 11 * 10 = 115 degrees, so 60 shows the upper
    // limit at work.
    EXPECT_FLOAT_EQ(look->rotationY, 60.f);
    EXPECT_NEAR(head->transform().forward().y, std::sin(glm::radians(60.f)), 1e-4f);
}

TEST(TouchLookSensitivityTest, TheStoredSensitivityMapsOntoHalfToThree) {
    const auto dir = std::filesystem::temp_directory_path() / ("sniper-look-" + std::to_string(::getpid()));
    // The preference store must point at the test's own folder before the first value is set.
    files::DataFolder::setPath(dir);
    core::Engine engine;
    auto* look = engine.activeScene().createObject("Eye")->addComponent<mission::MouseLookSmooth>();
    // The mapping is linear, 0.5 + 2.5 * stored, so the midpoint gives 0.5 + 1.25 = 1.75.
    for (const auto& [stored, expected] : {std::pair{1.f, 3.f}, {0.f, 0.5f}, {0.5f, 1.75f}}) {
        mission::SavedKeys::Sensitivity.set(stored);
        look->updateSensitivity();
        EXPECT_FLOAT_EQ(look->sensitivity, expected) << stored;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace missiontest
