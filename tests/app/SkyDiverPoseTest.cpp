// The diver's drawn pose: every state of his animator file has one, and the poses say what the
// state is (arms up on the toggles, belly down in the fall, knees bent on landing).
#include "app/SkyDiverPose.h"

#include <gtest/gtest.h>

#include "platform/anim/AnimatorController.h"

namespace {

using app::SkyDiverPose;

bool standing(const SkyDiverPose& p) {
    return p.leftArmSwing == 0.f && p.rightArmSwing == 0.f && p.armSpread == 0.f && p.leftLegSwing == 0.f &&
           p.rightLegSwing == 0.f && p.legSpread == 0.f && p.bodyLean == 0.f && p.sink == 0.f;
}

TEST(SkyDiverPose, EveryStateOfTheDiversAnimatorHasAPoseOfItsOwn) {
    const auto loaded = anim::AnimatorController::loadFile(std::filesystem::path(SNIPER_SOURCE_DIR) / "content" /
                                                           "animators" / "skydiver.json");
    ASSERT_TRUE(loaded.controller);
    ASSERT_EQ(loaded.controller->layers().size(), 1u);
    for (const auto& state : loaded.controller->layers()[0].states) {
        // At a quarter of the loop, where the walk's stride is at its widest.
        EXPECT_FALSE(standing(SkyDiverPose::of(state.name, 0.25f, 0.f))) << state.name << " is drawn standing";
    }
    EXPECT_TRUE(standing(SkyDiverPose::of("NoSuchState", 0.25f, 0.f)));
}

TEST(SkyDiverPose, PosesShowWhatTheDiverDoes) {
    const SkyDiverPose fall = SkyDiverPose::of("FreeFall", 0.f, 0.f);
    EXPECT_GE(fall.bodyLean, 60.f) << "belly to the ground";
    EXPECT_GE(fall.armSpread, 45.f);
    const SkyDiverPose canopy = SkyDiverPose::of("Canopy", 0.f, 0.f);
    EXPECT_GT(canopy.leftArmSwing, 150.f) << "hands up on the toggles";
    EXPECT_FLOAT_EQ(canopy.leftArmSwing, canopy.rightArmSwing);
    // Steering right pulls the right toggle down, left the left one.
    const SkyDiverPose right = SkyDiverPose::of("Canopy", 0.f, 1.f);
    EXPECT_LT(right.rightArmSwing, canopy.rightArmSwing);
    EXPECT_FLOAT_EQ(right.leftArmSwing, canopy.leftArmSwing);
    const SkyDiverPose left = SkyDiverPose::of("Canopy", 0.f, -1.f);
    EXPECT_LT(left.leftArmSwing, canopy.leftArmSwing);
    EXPECT_GT(SkyDiverPose::of("Landing", 0.f, 0.f).sink, 0.f) << "knees bent";
    EXPECT_GT(SkyDiverPose::of("Cover", 0.f, 0.f).sink, SkyDiverPose::of("Landing", 0.f, 0.f).sink) << "crouched";
    // The walk's legs swing opposite ways, and the other way half a stride on.
    const SkyDiverPose stride = SkyDiverPose::of("Walk", 0.25f, 0.f);
    const SkyDiverPose next = SkyDiverPose::of("Walk", 0.75f, 0.f);
    EXPECT_LT(stride.leftLegSwing * stride.rightLegSwing, 0.f);
    EXPECT_NEAR(stride.leftLegSwing, -next.leftLegSwing, 1e-3f);
}

TEST(SkyDiverPose, ACrossFadeBlendsTheTwoPoses) {
    const SkyDiverPose hang = SkyDiverPose::of("Hang", 0.f, 0.f);
    const SkyDiverPose fall = SkyDiverPose::of("FreeFall", 0.f, 0.f);
    struct Case {
        float t, lean;
    } cases[] = {{0.f, hang.bodyLean},
                 {0.5f, (hang.bodyLean + fall.bodyLean) / 2.f},
                 {1.f, fall.bodyLean},
                 {2.f, fall.bodyLean}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(SkyDiverPose::blend(hang, fall, c.t).bodyLean, c.lean) << c.t;
}

}  // namespace
