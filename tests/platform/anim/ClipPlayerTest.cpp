/*
 * Runs an anim::ClipPlayer with four clips through frames and checks its clip times, weights and
 * fades. play() hands over at once, while crossFade() shares a total weight of 1 between the old
 * and the new clip until the old one stops. Both name the new clip as current straight away and do
 * not rewind a clip that is already the current one. Clip times move only as frames are advanced.
 */
#include "platform/anim/ClipPlayer.h"

#include "AnimFixture.h"

namespace animtest {
namespace {

using ::testing::Gt;

// The guard dog's clips.
class ClipPlayerTest : public AnimFixture {
protected:
    anim::ClipPlayer* dog = [this] {
        auto* clips = object("dog")->addComponent<anim::ClipPlayer>();
        clips->addClip("Walk", 1.f, true);
        clips->addClip("IdleA", 2.f, true);
        clips->addClip("Run", 0.6f, true);
        clips->addClip("Graze", 1.5f, false);
        return clips;
    }();
};

TEST_F(ClipPlayerTest, PlayRunsOneClipAtFullWeight) {
    EXPECT_FALSE(dog->isPlaying());
    EXPECT_EQ(dog->currentClip(), "");
    EXPECT_TRUE(dog->play("Walk"));
    runFor(0.5f);
    EXPECT_TRUE(dog->isPlaying("Walk"));
    EXPECT_EQ(dog->currentClip(), "Walk");
    EXPECT_FLOAT_EQ(dog->weight("Walk"), 1.f);
    EXPECT_NEAR(dog->time("Walk"), 0.5f, 1e-3f);

    EXPECT_TRUE(dog->play("Walk"));  // already playing: no rewind
    EXPECT_NEAR(dog->time("Walk"), 0.5f, 1e-3f);
    EXPECT_TRUE(dog->play("Run"));
    EXPECT_FALSE(dog->isPlaying("Walk"));
    EXPECT_EQ(dog->weight("Walk"), 0.f);
    EXPECT_EQ(dog->time("Run"), 0.f);
    runFor(1.f);
    // One second of a 0.6 s clip reads about 1.67, because normalized time is not wrapped to each
    // round.
    EXPECT_NEAR(dog->normalizedTime("Run"), 1.f / 0.6f, 0.01f);  // a looping clip counts on
}

TEST_F(ClipPlayerTest, CrossFadeHandsTheWeightOverWithinTheFade) {
    dog->play("IdleA");
    runFor(0.5f);
    ASSERT_TRUE(dog->crossFade("Walk", 0.4f));
    EXPECT_EQ(dog->currentClip(), "Walk");

    float lastOld = 1.f, lastNew = 0.f, elapsed = 0.f;
    // The old clip stops playing when the fade is done, so the loop measures the length of the
    // fade. The 1 s cap ends it if the clip never stops.
    while (dog->isPlaying("IdleA") && elapsed < 1.f) {
        const float oldWeight = dog->weight("IdleA"), newWeight = dog->weight("Walk");
        EXPECT_LE(oldWeight, lastOld);
        EXPECT_GE(newWeight, lastNew);
        EXPECT_NEAR(oldWeight + newWeight, 1.f, 1e-4f);
        lastOld = oldWeight;
        lastNew = newWeight;
        frames(1);
        elapsed += kFrame;
    }
    EXPECT_NEAR(elapsed, 0.4f, 1.5f * kFrame);
    EXPECT_FALSE(dog->isPlaying("IdleA"));
    EXPECT_FLOAT_EQ(dog->weight("Walk"), 1.f);
    EXPECT_NEAR(dog->time("Walk"), elapsed, 1e-3f);  // the new clip ran during the fade
}

TEST_F(ClipPlayerTest, AskingEveryFrameForTheSameClipStillFinishesTheFade) {
    dog->play("Walk");
    frames(1);
    // The dog's frame tick asks for its clip on every frame of a chase.
    const float took = runUntil(
        [&] {
            // Asking again for the clip that is already fading in must not start the fade over. If
            // it did, a 0.3 s fade asked for on each frame would never end.
            dog->crossFade("Run", 0.3f);
            return !dog->isPlaying("Walk");
        },
        2.f);
    EXPECT_THAT(took, Gt(0.f));
    EXPECT_LE(took, 0.3f + 2 * kFrame);
    const float runTime = dog->time("Run");
    dog->crossFade("Run", 0.3f);
    EXPECT_EQ(dog->time("Run"), runTime);
}

TEST_F(ClipPlayerTest, FadingBackMidwayKeepsTheWeightsWhole) {
    dog->play("IdleA");
    dog->crossFade("Walk", 0.5f);
    runFor(0.25f);
    // Turns the fade around at its halfway point, where both clips still carry weight. A reversal
    // that reset either weight would break the sum of 1 checked below.
    dog->crossFade("IdleA", 0.5f);
    for (int i = 0; i < 40; ++i) {
        EXPECT_NEAR(dog->weight("IdleA") + dog->weight("Walk"), 1.f, 1e-4f);
        frames(1);
    }
    EXPECT_FLOAT_EQ(dog->weight("IdleA"), 1.f);
    EXPECT_FALSE(dog->isPlaying("Walk"));
}

TEST_F(ClipPlayerTest, OneShotClipStopsAtItsEndAndSpeedScalesTime) {
    dog->setSpeed("Graze", 1.5f);
    dog->play("Graze");
    const float ended = runUntil([&] { return !dog->isPlaying("Graze"); }, 3.f);
    EXPECT_NEAR(ended, 1.f, 1.5f * kFrame);  // 1.5 s at 1.5x
    EXPECT_EQ(dog->currentClip(), "");

    dog->play("Walk");
    dog->speed = 0.f;
    runFor(0.5f);
    EXPECT_EQ(dog->time("Walk"), 0.f);
    // Tests disabling by itself: the speed goes back to 1, so only the disabled component can be
    // what holds the clock at 0.
    dog->setEnabled(false);
    dog->speed = 1.f;
    runFor(0.5f);
    EXPECT_EQ(dog->time("Walk"), 0.f);
}

TEST_F(ClipPlayerTest, UnknownClipIsIgnoredAndLoggedOnce) {
    dog->play("Walk");
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(dog->play("Bark"));
        EXPECT_FALSE(dog->crossFade("Bark"));
        EXPECT_FALSE(dog->isPlaying("Bark"));
    }
    // Nine calls through three methods give one message, and the failed fade leaves Walk playing.
    EXPECT_EQ(log.count("\"Bark\""), 1u);
    EXPECT_TRUE(dog->isPlaying("Walk"));
}

}  // namespace
}  // namespace animtest
