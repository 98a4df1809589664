/*
 * Checks the easing curves by sampling tween::evaluate, which takes an integer code or an Ease
 * value plus a progress t. One parameterised suite walks the code range and tests the ends of each
 * curve; another compares the in, out and in-out curves of a family with one another. Plain tests
 * cover how curves differ, how far the back curve overshoots, and what unknown codes or progress
 * outside 0 to 1 give.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "platform/tween/Ease.h"

namespace {

using tween::Ease;

constexpr int kSamples = 200;

// Maps 0..kSamples onto 0..1, so i = 50 gives 0.25 and i = 200 gives exactly 1. Without the cast,
// integer division would give 0 for everything below 200.
float sampleT(int i) {
    return static_cast<float>(i) / kSamples;
}

class EveryCode : public ::testing::TestWithParam<int> {};

TEST_P(EveryCode, StartsAtZeroEndsAtOneAndJoinsItsEndsSmoothly) {
    const int code = GetParam();
    EXPECT_NEAR(tween::evaluate(code, 0.f), 0.f, 1e-6f);
    EXPECT_NEAR(tween::evaluate(code, 1.f), 1.f, 1e-6f);
    // A table entry pointing at a broken formula shows as a jump right next to an end.
    EXPECT_NEAR(tween::evaluate(code, 1e-5f), 0.f, 0.01f);
    // The usual circular curve meets its end with a vertical slope: sqrt(2 * 1e-5) is about
    // 0.0045, which a tolerance of 0.01 still lets pass.
    EXPECT_NEAR(tween::evaluate(code, 1.f - 1e-5f), 1.f, 0.01f);
    for (int i = 0; i <= kSamples; ++i) ASSERT_TRUE(std::isfinite(tween::evaluate(code, sampleT(i))));
    EXPECT_EQ(tween::easeFromCode(code), static_cast<Ease>(code));
    EXPECT_FALSE(tween::easeName(static_cast<Ease>(code)).empty());
}

// Range leaves out its end value, so the + 1 brings the last code in.
INSTANTIATE_TEST_SUITE_P(AllCodes, EveryCode, ::testing::Range(tween::kFirstEaseCode, tween::kLastEaseCode + 1));

TEST(Ease, CurvesTwoToThirtyFourAreAllDifferentAndNoneIsLinear) {
    std::set<std::vector<float>> seen;
    for (int code = 2; code <= 34; ++code) {
        std::vector<float> curve;
        float farthestFromLinear = 0.f;
        // The ends are skipped because the curves agree there; the 19 points from 0.05 to 0.95 can
        // tell them apart.
        for (int i = 1; i < 20; ++i) {
            const float t = i / 20.f;
            curve.push_back(tween::evaluate(code, t));
            farthestFromLinear = std::max(farthestFromLinear, std::abs(curve.back() - t));
        }
        EXPECT_GT(farthestFromLinear, 0.01f) << "code " << code;
        // The set compares samples exactly, so insert reports false for an equal curve, not for a
        // merely similar one.
        EXPECT_TRUE(seen.insert(curve).second) << "code " << code << " repeats another curve";
    }
}

struct Family {
    const char* name;
    Ease in, out, inOut;
    bool inOutIsHalvedIn;  // the in-out curve is the in curve squeezed into the first half
};

class FamilyTest : public ::testing::TestWithParam<Family> {};

// Every Penner family obeys these mirror rules; a sign or constant typo in one formula breaks them.
TEST_P(FamilyTest, OutMirrorsInAndInOutIsPointSymmetric) {
    const Family f = GetParam();
    for (int i = 0; i <= kSamples; ++i) {
        const float t = sampleT(i);
        // Quad at t = 0.25: in(0.75) is 0.5625, so out must give 0.4375.
        EXPECT_NEAR(tween::evaluate(f.out, t), 1.f - tween::evaluate(f.in, 1.f - t), 1e-4f) << f.name << " t=" << t;
        EXPECT_NEAR(tween::evaluate(f.inOut, t), 1.f - tween::evaluate(f.inOut, 1.f - t), 1e-4f)
            << f.name << " t=" << t;
        // Cubic at t = 0.25: in(0.5) / 2 is 0.0625. The second half follows from the symmetry
        // checked above.
        if (f.inOutIsHalvedIn && t <= 0.5f) {
            EXPECT_NEAR(tween::evaluate(f.inOut, t), tween::evaluate(f.in, 2.f * t) / 2.f, 1e-4f)
                << f.name << " t=" << t;
        }
    }
    EXPECT_NEAR(tween::evaluate(f.inOut, 0.5f), 0.5f, 1e-4f) << f.name;
}

INSTANTIATE_TEST_SUITE_P(Penner, FamilyTest,
                         ::testing::Values(Family{"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
                                           Family{"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
                                           Family{"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
                                           Family{"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
                                           Family{"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
                                           Family{"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
                                           Family{"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
                                           Family{"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
                                           Family{"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
                                                  false},
                                           Family{"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Ease, BackOutOvershootsByTheStandardTenPercentThenSettlesOnOne) {
    float peak = 0.f, peakAt = 0.f;
    for (int i = 0; i <= kSamples; ++i) {
        const float v = tween::evaluate(Ease::OutBack, sampleT(i));
        // The strict comparison keeps the first sample that reaches the peak.
        if (v > peak) peak = v, peakAt = sampleT(i);
    }
    EXPECT_GT(peak, 1.09f);
    EXPECT_LT(peak, 1.11f);
    EXPECT_LT(peakAt, 0.9f);
    EXPECT_EQ(tween::evaluate(Ease::OutBack, 1.f), 1.f);
    // Past the peak it only comes down.
    for (float t = peakAt; t < 1.f; t += 0.01f)
        EXPECT_GE(tween::evaluate(Ease::OutBack, t) + 1e-6f, tween::evaluate(Ease::OutBack, t + 0.01f));
}

TEST(Ease, UnknownCodesAndOutOfRangeProgressAreHarmless) {
    for (int code : {0, -1, 35, 36, 37, 38, 1000, INT_MIN, INT_MAX})
        for (float t : {0.f, 0.25f, 0.7f, 1.f}) EXPECT_FLOAT_EQ(tween::evaluate(code, t), t) << "code " << code;
    // 35, 36 and 37 are not in this list: evaluate returns t for them, but nothing here says that
    // easeFromCode turns them into Linear.
    for (int code : {0, -1, 38, INT_MAX}) EXPECT_EQ(tween::easeFromCode(code), Ease::Linear);
    EXPECT_EQ(tween::evaluate(Ease::OutElastic, 3.f), 1.f);
    EXPECT_EQ(tween::evaluate(Ease::InBack, -2.f), 0.f);
    // NaN fails every ordered comparison, so a simple clamp can let it through; the expected
    // result is the start value.
    EXPECT_EQ(tween::evaluate(Ease::OutBounce, std::numeric_limits<float>::quiet_NaN()), 0.f);
}

}  // namespace
