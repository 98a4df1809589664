/*
 * Checks when a virtual button driven by aiming lets go, by ticking a bare engine at 60 frames a
 * second and reading the button through the input state.
 */
#include <gtest/gtest.h>

#include "mission/vButtonOnOFF.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace missiontest {
namespace {

TEST(VirtualButtonTest, AnAimingPressLetsGoTwoSecondsAfterTheAimingEndsUnlessZooming) {
    core::Engine engine;
    auto* aim = engine.activeScene().createObject("Aim")->addComponent<mission::vButtonOnOFF>();
    aim->Name = "Aim";
    auto seconds = [&](float s) {
        // Adding a half rounds to the nearest whole frame: 1.9 s becomes 114 frames.
        for (int i = 0; i < static_cast<int>(s * 60.f + 0.5f); ++i) engine.tick(1.f / 60.f);
    };
    seconds(3.f);  // nothing pressed yet, nothing to let go
    aim->AutoAiming(true);
    seconds(3.f);
    EXPECT_TRUE(input::Input::getButton("Aim"));  // held while aiming
    aim->AutoAiming(false);
    seconds(1.9f);
    EXPECT_TRUE(input::Input::getButton("Aim"));
    seconds(0.2f);
    EXPECT_FALSE(input::Input::getButton("Aim"));

    aim->AutoAimingInZooming();
    seconds(3.f);
    EXPECT_TRUE(input::Input::getButton("Aim"));  // zooming holds it
    // The same call works as a toggle: this second one releases at once, without the two-second
    // delay.
    aim->AutoAimingInZooming();
    EXPECT_FALSE(input::Input::getButton("Aim"));
}

}  // namespace
}  // namespace missiontest
