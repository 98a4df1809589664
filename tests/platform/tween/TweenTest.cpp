/*
 * Runs tweens inside a real engine and checks what they do to an object or feed to a setter. A
 * test starts a tween with a free function such as moveLocal or value, chains options on the
 * returned handle, then ticks the engine a known number of frames and reads the box's transform or
 * the variables its lambdas captured. The fixture supplies the engine and the box, and ticks once
 * before the test body, so tweens start on an engine that is already running. Parameterised suites
 * repeat the landing and looping checks for several frame times, curves and play counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"

namespace {

using core::Vec3;

class TweenTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    core::Engine engine;
    // Belongs to the engine's active scene; the pointer must not be used once a test has passed it
    // to engine.destroy.
    core::GameObject* box = nullptr;

    void SetUp() override {
        box = engine.activeScene().createObject("box");
        engine.tick(kFrame);
    }
    // Advances n ticks of dt seconds each; tweens move during these ticks, so a test sees no
    // progress without them.
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.tick(dt);
    }
    // Whole frames in `seconds`, rounded to the nearest.
    void runFor(float seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }
    Vec3 position() const { return box->transform().localPosition(); }
    Vec3 scaleOf() const { return box->transform().localScale(); }
    tween::TweenSystem& tweens() { return engine.system<tween::TweenSystem>(); }
};

// ---- timing ----

struct Landing {
    // Seconds per tick. 0.07 does not divide the 0.5 s duration: seven ticks make 0.49, so the
    // landing falls in the eighth, at 0.56.
    float frame;
    tween::Ease ease;
};

// Joins the engine fixture with a parameter, which TEST_P needs because TweenTest itself is not
// parameterised.
class LandingTest : public TweenTest, public ::testing::WithParamInterface<Landing> {};

TEST_P(LandingTest, MoveLandsOnItsTargetInTheFrameItsTimeIsUpAndNotBefore) {
    const auto [dt, ease] = GetParam();
    // Most of these numbers have no exact binary form, so start plus difference could miss the
    // target by the last bit. The exact comparison below therefore needs the tween to finish on
    // the target itself.
    const Vec3 from{0.2f, 0.4f, 9.f}, to{3.3f, -1.7f, 0.1f};
    constexpr float kDuration = 0.5f;
    box->transform().setLocalPosition(from);
    int completions = 0;
    tween::moveLocal(box, to, kDuration).setEase(ease).setOnComplete([&] { ++completions; });

    // Summed in double so that up to 72 small steps add no visible drift of their own.
    double elapsed = 0.0;
    while (true) {
        engine.tick(dt);
        elapsed += dt;
        // The slack absorbs the rounding of dt, so thirty ticks of 1/60 count as the full 0.5 s.
        // The break comes before the assertions because this is the frame in which the move must
        // land.
        if (elapsed + 1e-6 >= kDuration) break;
        // The comparison is exact, so a curve that overshoots or bounces may come near the target
        // early without failing.
        ASSERT_NE(position(), to) << "at " << elapsed << " s";
        ASSERT_EQ(completions, 0);
    }
    EXPECT_EQ(position(), to);  // bit for bit, not just close
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween::isTweening(box));
    // Further ticks would show a second completion or a late write to the position.
    frames(3, dt);
    EXPECT_EQ(position(), to);
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(FrameRatesAndCurves, LandingTest,
                         ::testing::Values(Landing{1.f / 60.f, tween::Ease::Linear},
                                           Landing{1.f / 30.f, tween::Ease::OutBack},
                                           Landing{1.f / 144.f, tween::Ease::InOutElastic},
                                           Landing{0.07f, tween::Ease::OutBounce}));

TEST_F(TweenTest, DelayHoldsTheStartAndTheMoveBeginsFromWhereTheObjectIsThen) {
    tween::Tween t = tween::moveLocal(box, {10.f, 0.f, 0.f}, 1.f).setDelay(0.5f);
    runFor(0.25f);
    EXPECT_EQ(position(), Vec3(0.f));
    box->transform().setLocalPosition({4.f, 0.f, 0.f});  // someone else moves it during the wait
    runFor(0.25f);
    // The delay has just run out, so the move has made next to no progress from its new start. Had
    // it kept the start it saw at creation, x would be back near 0.
    EXPECT_NEAR(position().x, 4.f, 1e-4f);
    runFor(0.5f);
    // One frame moves the box 6 / 60 = 0.1, so the tolerance is half a frame's step.
    EXPECT_NEAR(position().x, 7.f, 0.05f);  // half way from 4 to 10
    EXPECT_TRUE(t.isActive());
    runFor(0.5f);
    EXPECT_EQ(position().x, 10.f);
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenTest, ScaledTweensStandStillAtTimeScaleZeroAndUnscaledOnesRunOn) {
    float scaled = 0.f, scaledDelayed = 0.f, real = 0.f;
    tween::value(0.f, 1.f, 1.f, [&](float v) { scaled = v; });
    tween::value(0.f, 1.f, 1.f, [&](float v) { scaledDelayed = v; }).setDelay(0.2f);
    // Runs on real time: 0.3 s before the pause and 1 s during it exceed its 1 s duration, so it
    // ends while the others stand still.
    tween::value(0.f, 1.f, 1.f, [&](float v) { real = v; }).setUnscaledTime();
    runFor(0.3f);
    const float scaledBefore = scaled;
    core::Time::setTimeScale(0.f);
    runFor(1.f);
    EXPECT_EQ(scaled, scaledBefore);
    // About 0.1 s of its play had passed before the pause, and the delay must not count on during
    // it either.
    EXPECT_LT(scaledDelayed, 0.2f);
    EXPECT_EQ(real, 1.f);
    core::Time::setTimeScale(0.5f);
    runFor(1.6f);
    EXPECT_EQ(scaled, 1.f);  // 0.3 s before the pause + 0.8 s at half speed
    // The same 1.1 s of scaled time less the 0.2 s delay leaves 0.9 s of a 1 s play.
    EXPECT_LT(scaledDelayed, 1.f);
}

// ---- loops ----

struct Loops {
    // Total number of plays, not of repeats: 1 means a single run from start to target.
    int plays;
    tween::LoopMode mode;
    // With ping-pong, 3 plays go 0 to 6, 6 to 0, 0 to 6 and end on the target; 2 or 6 plays end at
    // the start.
    bool endsAtStart;
};

class LoopTest : public TweenTest, public ::testing::WithParamInterface<Loops> {};

TEST_P(LoopTest, EachPlayTakesTheDurationAndPingPongWithAnEvenCountEndsAtTheStart) {
    const auto [plays, mode, endsAtStart] = GetParam();
    int completions = 0;
    tween::moveLocal(box, {6.f, 0.f, 0.f}, 0.5f).setLoops(plays, mode).setOnComplete([&] { ++completions; });
    float lowest = 0.f, highest = 0.f;
    // Stops one play short, so that the last one can be looked at half way and again at its end.
    for (int play = 1; play < plays; ++play) {
        runFor(0.5f);
        ASSERT_EQ(completions, 0) << "after play " << play;
        lowest = std::min(lowest, position().x);
        highest = std::max(highest, position().x);
    }
    runFor(0.25f);
    // Mid-way through the last play: a restart has jumped back, ping-pong is heading home.
    if (plays > 1) {
        // Both modes are at 3 here, whichever way they are heading. The tolerance is one frame's
        // step: 6 units over 30 frames.
        EXPECT_NEAR(position().x, 3.f, 0.2f);
    }
    runFor(0.25f);
    EXPECT_EQ(position().x, endsAtStart ? 0.f : 6.f);
    EXPECT_EQ(completions, 1);
    EXPECT_GE(lowest, 0.f);
    EXPECT_LE(highest, 6.f);
}

INSTANTIATE_TEST_SUITE_P(Counts, LoopTest,
                         ::testing::Values(Loops{1, tween::LoopMode::PingPong, false},
                                           Loops{2, tween::LoopMode::PingPong, true},
                                           Loops{3, tween::LoopMode::PingPong, false},
                                           Loops{6, tween::LoopMode::PingPong, true},
                                           Loops{3, tween::LoopMode::Restart, false}));

TEST_F(TweenTest, PingPongCodeSwingsBackAndForthForeverBetweenStartAndTarget) {
    // Code 37 evaluates to plain linear progress, and no loop mode is passed; the swing must still
    // result. A count of -1 never completes, so the handle stays active after 40 legs.
    tween::Tween t = tween::moveLocal(box, {0.f, 2.f, 0.f}, 0.5f).setEase(37).setLoops(-1);
    std::vector<float> atLegEnds;
    for (int leg = 0; leg < 40; ++leg) {
        runFor(0.5f);
        atLegEnds.push_back(position().y);
    }
    EXPECT_TRUE(t.isActive());
    // Leg 0 ends at the target, leg 1 back at the start, and so on. A step is 2 / 30, about 0.067.
    for (std::size_t i = 0; i < atLegEnds.size(); ++i)
        EXPECT_NEAR(atLegEnds[i], i % 2 == 0 ? 2.f : 0.f, 0.07f) << "leg " << i;  // within one frame's step
}

// ---- rotation and values ----

TEST_F(TweenTest, RotateAroundTurnsAboutTheObjectsOwnAxisThroughEveryDegree) {
    // The quarter turn moves the object's own x axis away from the world's, so the two can be told
    // apart. A half turn about the world's x axis would flip the object's right vector, which must
    // stay put.
    const core::Quat start = core::quatFromEulerDegrees({0.f, 90.f, 0.f});
    box->transform().setLocalRotation(start);
    // A full turn ends in the orientation it began with, so a blend from start to end rotation
    // would not move at all. The angle itself has to advance, which the half-way check shows.
    tween::rotateAround(box, {1.f, 0.f, 0.f}, 360.f, 1.f);
    runFor(0.5f);
    // Half a full turn about the object's own x axis: its forward points the other way.
    const Vec3 forwardStart = start * core::kForward;
    EXPECT_NEAR(glm::dot(box->transform().localRotation() * core::kForward, forwardStart), -1.f, 1e-3f);
    EXPECT_NEAR(glm::dot(box->transform().localRotation() * core::kRight, start * core::kRight), 1.f, 1e-4f);
    runFor(0.5f);
    // A quaternion and its negative are the same rotation, and a full turn can end on either,
    // hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(box->transform().localRotation(), start)), 1.f, 1e-5f);
}

TEST_F(TweenTest, RotateZSpinsInThePlaneAndLandsOnTheWholeTurn) {
    tween::rotateZ(box, -90.f, 0.4f);
    runFor(0.4f);
    const Vec3 right = box->transform().localRotation() * core::kRight;
    // Right starts as (1, 0, 0); turned by -90 degrees it becomes (cos, sin) = (0, -1).
    EXPECT_NEAR(right.x, 0.f, 1e-5f);
    EXPECT_NEAR(right.y, -1.f, 1e-5f);  // clockwise seen from the front
}

TEST_F(TweenTest, ValueTweensFeedTheSetterAndEndOnTheExactTarget) {
    std::vector<float> seen;
    Vec3 anchored{0.f};
    tween::value(0.1f, 0.3f, 0.5f, [&](float v) { seen.push_back(v); }).setEase(tween::Ease::InQuad);
    tween::value(Vec3{-675.f, 0.f, 0.f}, Vec3{-675.f, 940.f, 0.f}, 0.4f, [&](const Vec3& v) { anchored = v; });
    // Longer than both durations, so both tweens have ended and delivered their last value.
    runFor(0.6f);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 0.3f);
    // The quadratic ease-in never falls, so the values may repeat but not step back.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    EXPECT_EQ(anchored, Vec3(-675.f, 940.f, 0.f));
}

TEST_F(TweenTest, AlphaStaysInsideZeroToOneAndScalePopOvershootsThenLands) {
    std::vector<float> alphas;
    // Both given ends lie outside the range, so the setter must see limited values, finishing on 0
    // rather than -2.
    tween::alpha(box, 3.f, -2.f, 0.3f, [&](float a) { alphas.push_back(a); });
    box->transform().setLocalScale(Vec3{0.f});
    float peak = 0.f;
    tween::scale(box, Vec3{1.f}, 0.2f).setEase(tween::Ease::OutBack);
    // Twenty frames are 0.33 s, enough for the 0.2 s scale and the 0.3 s fade to finish. The peak
    // has to be sampled per frame because the overshoot is gone by the end.
    for (int i = 0; i < 20; ++i) {
        engine.tick(kFrame);
        peak = std::max(peak, scaleOf().x);
    }
    EXPECT_GT(peak, 1.f);
    EXPECT_EQ(scaleOf(), Vec3(1.f));
    ASSERT_FALSE(alphas.empty());
    EXPECT_EQ(alphas.back(), 0.f);
    for (float a : alphas) {
        EXPECT_GE(a, 0.f);
        EXPECT_LE(a, 1.f);
    }
}

// ---- ending early ----

TEST_F(TweenTest, CancelStopsWhereItIsWithoutCompletingAndOnlyHitsItsTarget) {
    core::GameObject* other = engine.activeScene().createObject("other");
    bool completed = false;
    int ownedCalls = 0;
    tween::Tween move = tween::moveLocal(box, {1.f, 0.f, 0.f}, 1.f).setOnComplete([&] { completed = true; });
    tween::scale(box, Vec3{2.f}, 1.f);
    // A value tween has no object of its own; setOwner ties it to box, so isTweening and cancel by
    // object include it.
    tween::value(0.f, 1.f, 1.f, [&](float) { ++ownedCalls; }).setOwner(box);
    tween::Tween spared = tween::moveLocal(other, {1.f, 0.f, 0.f}, 1.f);
    runFor(0.5f);

    // Cancelling through the handle ends this one tween and leaves the others on box alone.
    move.cancel();
    const Vec3 heldAt = position();
    runFor(0.2f);
    EXPECT_EQ(position(), heldAt);
    EXPECT_TRUE(tween::isTweening(box));  // the scale and the owned value still run

    tween::cancel(box);
    const int callsAtCancel = ownedCalls;
    const Vec3 scaleAtCancel = scaleOf();
    // With the 0.7 s already run, this takes the tween on the other object past its 1 s, so it
    // must have landed.
    runFor(1.f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(ownedCalls, callsAtCancel);
    EXPECT_EQ(scaleOf(), scaleAtCancel);
    EXPECT_FALSE(tween::isTweening(box));
    EXPECT_EQ(other->transform().localPosition().x, 1.f);
    EXPECT_FALSE(spared.isActive());
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, DestroyedObjectStopsItsTweensSilently) {
    int completions = 0, ownedCalls = 0;
    tween::moveLocal(box, {1.f, 0.f, 0.f}, 1.f).setOnComplete([&] { ++completions; });
    // Still waiting out its delay when the box is destroyed. It would complete at 3 s, and the
    // test runs to 3.3 s to show that it does not.
    tween::moveLocal(box, {1.f, 0.f, 0.f}, 1.f).setDelay(2.f).setOnComplete([&] { ++completions; });
    tween::value(0.f, 1.f, 1.f, [&](float) { ++ownedCalls; }).setOwner(box).setOnComplete([&] { ++completions; });
    runFor(0.3f);
    engine.destroy(box);
    const int callsAtDestroy = ownedCalls;
    runFor(3.f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(ownedCalls, callsAtDestroy);
    EXPECT_EQ(tweens().activeCount(), 0u);
    // A null target yields an inactive handle instead of a running tween.
    EXPECT_FALSE(tween::moveLocal(nullptr, Vec3{1.f}, 1.f).isActive());
}

TEST_F(TweenTest, CallBacksMayDestroyCancelAndStartTweensWhileTweensRun) {
    core::GameObject* doomed = engine.activeScene().createObject("doomed");
    // Declared before the tween so that the setter can capture it by reference; it holds the
    // handle by the time a tick runs the setter.
    tween::Tween self;
    std::vector<std::string> notes;
    // The string is held by value inside the callable and is too long for the usual in-place
    // storage of short strings, so releasing the callable during the call would leave the next use
    // reading freed memory.
    self = tween::value(0.f, 1.f, 1.f, [&, note = std::string("the setter outlived its own cancel")](float) {
        self.cancel();          // cancels the very tween whose setter is running...
        notes.push_back(note);  // ...which then goes on using what it captured
    });
    tween::value(0.f, 1.f, 0.1f, [&](float v) {
        // Destroys the owner of the very tween whose setter is running.
        if (v > 0.5f) engine.destroy(doomed);
    }).setOwner(doomed);
    // Chained moves: each completion starts the next leg.
    std::vector<float> legEnds;
    // A std::function can be called by name from its own body. It is captured by reference and
    // must outlive the run, while n is copied because it is gone once leg returns.
    std::function<void(int)> leg = [&](int n) {
        tween::moveLocal(box, {static_cast<float>(n), 0.f, 0.f}, 0.1f).setOnComplete([&, n] {
            legEnds.push_back(position().x);
            if (n < 5) leg(n + 1);
        });
    };
    leg(1);
    runFor(1.f);
    EXPECT_EQ(notes.size(), 1u);
    EXPECT_EQ(engine.activeScene().find("doomed"), nullptr);
    // Exact values: the position is already on the target when the completion is called.
    EXPECT_EQ(legEnds, (std::vector<float>{1.f, 2.f, 3.f, 4.f, 5.f}));
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, RecordsAreReusedSoTheSteadyGameGrowsNoPool) {
    for (int round = 0; round < 20; ++round) {
        // Eight scale tweens on one object run side by side; a new one does not replace the last.
        // With the value tween that makes nine records in use at once.
        for (int i = 0; i < 8; ++i) tween::scale(box, Vec3{1.f + i}, 0.05f);
        tween::value(0.f, 1.f, 0.05f, [](float) {}).setOwner(box);
        // Twice the duration, so the records are free again before the next round. The 180 tweens
        // started in total still need a pool of nine.
        runFor(0.1f);
    }
    EXPECT_EQ(tweens().activeCount(), 0u);
    EXPECT_EQ(tweens().poolSize(), 9u);
}

TEST_F(TweenTest, BadInputIsMadeHarmless) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    int completions = 0;
    // A NaN duration counts as no time at all: the move lands and completes in the first tick.
    tween::moveLocal(box, {2.f, 0.f, 0.f}, nan).setOnComplete([&] { ++completions; });
    tween::scale(box, Vec3{3.f}, -1.f).setDelay(nan).setLoops(0).setOnComplete([&] { ++completions; });
    // A zero axis gives no direction to turn about, yet the tween still runs its 0.5 s and
    // completes.
    tween::rotateAround(box, Vec3{0.f}, 90.f, 0.5f).setEase(-4).setOnComplete([&] { ++completions; });
    tween::value(0.f, 1.f, 0.2f, nullptr).setOwner(nullptr).setFrom(Vec3{1.f}).setOnComplete([&] { ++completions; });
    // An empty handle accepts the whole chain of calls and does nothing.
    tween::Tween().setEase(3).setDelay(1.f).setLoops(4).setOnComplete([] {}).cancel();
    frames(1);
    EXPECT_EQ(position().x, 2.f);
    EXPECT_EQ(scaleOf(), Vec3(3.f));
    EXPECT_EQ(completions, 2);
    runFor(0.5f);
    // The two tweens with real durations, 0.2 s and 0.5 s, have now completed as well.
    EXPECT_EQ(completions, 4);
    EXPECT_NEAR(std::abs(box->transform().localRotation().w), 1.f, 1e-6f);  // no axis, no turn
}

}  // namespace
