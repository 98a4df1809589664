/*
 * Steps an anim::Animator through frames against a small JSON controller and checks which state,
 * fade and normalized time its layers report. A test writes parameters, advances frames and then
 * reads the state info, in that order, because a parameter write moves nothing until a frame runs.
 * A direct play() shows in the state info at once. The expected numbers come from the durations,
 * thresholds and exit time in the JSON, so a change there has to be carried into the tests.
 */
#include "AnimFixture.h"
#include "platform/core/Time.h"

namespace animtest {
namespace {

using ::testing::Gt;

// A guard: idles, walks when Speed rises, aims when alerted, fires a shot per Fire trigger, and
// drops dead from anywhere when Mode is 9. A second layer nods along on its own.
constexpr std::string_view kGuard = R"({
  "parameters": [
    {"name": "Alert", "type": "bool"},
    {"name": "Speed", "type": "float"},
    {"name": "Rate", "type": "float", "default": 1},
    {"name": "Mode", "type": "int", "default": 2},
    {"name": "Fire", "type": "trigger"}
  ],
  "layers": [
    {"name": "Base", "entry": "Idle",
     "states": [
       {"name": "Idle", "duration": 2, "loop": true},
       {"name": "Walk", "duration": 1, "loop": true, "speedParameter": "Rate"},
       {"name": "Aim", "duration": 1, "loop": true},
       {"name": "Shot", "duration": 0.5},
       {"name": "Dead", "duration": 1}
     ],
     "transitions": [
       {"from": "Any", "to": "Dead", "conditions": [{"parameter": "Mode", "equals": 9}], "duration": 0.2},
       {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Speed", "greater": 0.5}]},
       {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Speed", "less": 0.5}]},
       {"from": ["Idle", "Walk"], "to": "Aim", "conditions": [{"parameter": "Alert", "equals": true}],
        "duration": 0.25},
       {"from": "Aim", "to": "Idle", "conditions": [{"parameter": "Alert", "equals": false}]},
       {"from": "Aim", "to": "Shot", "conditions": [{"parameter": "Fire"}]},
       {"from": "Shot", "to": "Aim", "exitTime": 1}
     ]},
    {"name": "Head", "weight": 0.5, "states": [{"name": "Nod", "duration": 4, "loop": true}]}
  ]
})";

class AnimatorTest : public AnimFixture {
protected:
    // Set by a member initializer, and gtest builds a new fixture object for each test, so
    // parameters and states changed in one test do not reach the next.
    anim::Animator* guard = animatorFrom(kGuard);
};

TEST_F(AnimatorTest, ParametersKeepTheirKindAndDefaults) {
    EXPECT_FLOAT_EQ(guard->getFloat("Rate"), 1.f);
    EXPECT_EQ(guard->getInteger("Mode"), 2);
    EXPECT_FALSE(guard->getBool("Alert"));

    // No frame runs in this test, so no transition can use up Fire: it stays set until
    // resetTrigger clears it.
    guard->setFloat("Speed", 0.25f);
    guard->setInteger("Mode", 4);
    guard->setBool("Alert", true);
    guard->setTrigger("Fire");
    EXPECT_FLOAT_EQ(guard->getFloat("Speed"), 0.25f);
    EXPECT_EQ(guard->getInteger("Mode"), 4);
    EXPECT_TRUE(guard->getBool("Alert"));
    EXPECT_TRUE(guard->getBool("Fire"));  // a trigger reads as whether it is set
    guard->resetTrigger("Fire");
    EXPECT_FALSE(guard->getBool("Fire"));

    // The wrong kind changes nothing and reads as nothing.
    guard->setFloat("Alert", 0.f);
    guard->setBool("Speed", false);
    guard->setTrigger("Mode");
    // The stored values differ from what a converted write would leave: 0 would have turned Alert
    // off and false would have turned Speed into 0.
    EXPECT_TRUE(guard->getBool("Alert"));
    EXPECT_FLOAT_EQ(guard->getFloat("Speed"), 0.25f);
    EXPECT_EQ(guard->getInteger("Mode"), 4);
    EXPECT_EQ(guard->getFloat("Alert"), 0.f);

    // rebind() returns parameters to the controller's defaults: Speed names none and goes to 0,
    // while Mode goes back to 2.
    guard->rebind();
    EXPECT_FLOAT_EQ(guard->getFloat("Speed"), 0.f);
    EXPECT_EQ(guard->getInteger("Mode"), 2);
}

// Names are found by their hash, worked out once; "PtAZJ" and "PLcnD" share one.
TEST_F(AnimatorTest, ParameterIdsMadeOnceReachTheirOwnParameterEvenWhenHashesMeet) {
    // Checked while compiling, so a new hash function that parts these two names stops the build
    // instead of leaving a test that no longer covers a collision.
    static_assert(anim::ParameterId::hashOf("PtAZJ") == anim::ParameterId::hashOf("PLcnD"));
    anim::Animator* a = animatorFrom(R"({
      "parameters": [{"name": "PtAZJ", "type": "int", "default": 1}, {"name": "PLcnD", "type": "int", "default": 2}],
      "layers": [{"name": "Base", "states": [{"name": "Idle", "duration": 1}]}]
    })");
    static constexpr anim::ParameterId first{"PtAZJ"};
    // Joined at run time so that the id is made from a string that is no literal. The variable
    // stays alive for as long as the id is used.
    const std::string runtimeName = std::string("PLc") + "nD";
    const anim::ParameterId second{runtimeName};
    EXPECT_EQ(a->getInteger(first), 1);
    EXPECT_EQ(a->getInteger(second), 2);
    a->setInteger(second, 7);
    // A lookup that compared hashes alone would take both ids to the same parameter, and the 7
    // would show up here in place of 1.
    EXPECT_EQ(a->getInteger(first), 1);
    EXPECT_EQ(a->getInteger("PLcnD"), 7);

    // A name the controller lacks stays unknown, and a runtime string finds what a literal does.
    guard->setBool("PtAZJ", true);
    EXPECT_FALSE(guard->hasParameter("PtAZJ"));
    EXPECT_TRUE(guard->hasParameter(anim::ParameterId{std::string("Alert")}));
}

TEST_F(AnimatorTest, UnknownNamesAreIgnoredAndLoggedOncePerName) {
    // Has to exist before the first unknown name is used, since that first use is the one that
    // gets logged.
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        guard->setBool("Alertt", true);
        EXPECT_FALSE(guard->getBool("Alertt"));
        EXPECT_EQ(guard->getFloat("Sped"), 0.f);
        guard->setTrigger("Alertt");
        // The controller has layers 0 and 1 only. A layer out of range gives an info that matches
        // no state name.
        EXPECT_FALSE(guard->getCurrentStateInfo(7).isName("Idle"));
        EXPECT_FALSE(guard->play("Sprint"));
        frames(1);
    }
    // Nine calls used this name, through setBool, getBool and setTrigger in three rounds, so the
    // message is counted per name and not per method or per frame.
    EXPECT_EQ(log.count("\"Alertt\""), 1u);
    EXPECT_EQ(log.count("\"Sped\""), 1u);
    EXPECT_EQ(log.count("layer 7"), 1u);
    EXPECT_EQ(log.count("\"Sprint\""), 1u);
    EXPECT_EQ(current(*guard), "Idle");
}

// Idle and Walk swap without a fade, so one frame is enough to see the new state as current. Aim
// is entered over 0.25 s, which is why those checks wait with settled().
TEST_F(AnimatorTest, BoolAndFloatConditionsMoveBetweenStates) {
    frames(1);
    guard->setFloat("Speed", 0.5f);  // "greater" is strict
    frames(5);
    EXPECT_EQ(current(*guard), "Idle");
    guard->setFloat("Speed", 0.9f);
    frames(1);
    EXPECT_EQ(current(*guard), "Walk");
    guard->setFloat("Speed", 0.1f);
    frames(1);
    EXPECT_EQ(current(*guard), "Idle");

    guard->setFloat("Speed", 0.9f);
    frames(1);
    guard->setBool("Alert", true);
    EXPECT_EQ(settled(*guard), "Aim");
    guard->setBool("Alert", false);
    // Speed is still 0.9, so the condition for Walk already holds again. Idle has to be read
    // before another frame runs.
    EXPECT_EQ(settled(*guard), "Idle");
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheOneTransitionThatUsesIt) {
    guard->setBool("Alert", true);
    ASSERT_EQ(settled(*guard), "Aim");

    guard->setTrigger("Fire");
    frames(1);
    EXPECT_EQ(current(*guard), "Shot");
    EXPECT_FALSE(guard->getBool("Fire"));
    // Shot lasts 0.5 s and leaves at exit time 1, with no parameter involved, so the way back
    // needs nothing but time.
    float back = runUntil([&] { return current(*guard) == "Aim"; });
    EXPECT_THAT(back, Gt(0.f));
    frames(60);  // one shot per trigger
    EXPECT_EQ(current(*guard), "Aim");

    // A trigger that no transition of the current state uses waits for one that does.
    guard->setBool("Alert", false);
    ASSERT_EQ(settled(*guard), "Idle");
    guard->setTrigger("Fire");
    frames(30);
    // Idle has no transition on Fire, so 30 frames pass without using it up. Once Alert brings the
    // guard to Aim, the waiting trigger fires the shot.
    EXPECT_TRUE(guard->getBool("Fire"));
    guard->setBool("Alert", true);
    EXPECT_THAT(runUntil([&] { return current(*guard) == "Shot"; }), Gt(0.f));
    EXPECT_FALSE(guard->getBool("Fire"));
}

TEST_F(AnimatorTest, NormalizedTimeRunsFromZeroToOneOverTheDurationAndExitTimeLeaves) {
    guard->setBool("Alert", true);
    ASSERT_EQ(settled(*guard), "Aim");
    guard->setTrigger("Fire");
    frames(1);
    ASSERT_EQ(current(*guard), "Shot");
    // Exactly 0: the frame that switches to Shot does not also advance it. The loop below relies
    // on this, as it starts counting its own seconds from 0 here.
    EXPECT_EQ(guard->getCurrentStateInfo(0).normalizedTime, 0.f);
    EXPECT_FLOAT_EQ(guard->getCurrentStateInfo(0).length, 0.5f);

    float last = 0.f, inShot = 0.f;  // seconds
    // The 2 s cap ends the loop, and lets the checks after it fail, if Shot is never left.
    while (current(*guard) == "Shot" && inShot < 2.f) {
        const float now = guard->getCurrentStateInfo(0).normalizedTime;
        EXPECT_GE(now, last);
        EXPECT_LE(now, 1.f);  // a state that does not loop stops at its end
        // Seconds divided by the length of 0.5 s, so 0.25 s into Shot reads as 0.5. The time is
        // read before the frame is advanced, which keeps both sides at the same moment.
        EXPECT_NEAR(now, inShot / 0.5f, 1e-3f);
        last = now;
        frames(1);
        inShot += kFrame;
    }
    EXPECT_GT(last, 0.9f);
    EXPECT_NEAR(inShot, 0.5f, 1.5f * kFrame);
    EXPECT_EQ(current(*guard), "Aim");

    // A looping state keeps counting: Aim (1 s) after 2.5 s more.
    guard->resetTrigger("Fire");
    // Compared as a difference, so that whatever Aim has already played does not matter. The time
    // of a looping state is not wrapped: 2.5 s of a 1 s state adds 2.5.
    const float before = guard->getCurrentStateInfo(0).normalizedTime;
    runFor(2.5f);
    EXPECT_NEAR(guard->getCurrentStateInfo(0).normalizedTime - before, 2.5f, 2 * kFrame);
}

TEST_F(AnimatorTest, StateTimeFollowsScaledTimeAnimatorSpeedAndSpeedParameter) {
    struct Case {
        // The expected rate is the product of the other three: time scale 0.25 at speed 1 and rate
        // 1 gives 0.25 per second, and a 0 in the time scale or the speed stops the state.
        float timeScale, speed, rate, expectedPerSecond;
    };
    // Walk lasts 1 s: at rate 1 its normalized time grows by 1 per second of game time.
    for (const Case c : {Case{1.f, 1.f, 1.f, 1.f}, Case{0.25f, 1.f, 1.f, 0.25f}, Case{1.f, 2.f, 1.f, 2.f},
                         Case{1.f, 1.f, 1.5f, 1.5f}, Case{0.f, 1.f, 1.f, 0.f}, Case{1.f, 0.f, 1.f, 0.f}}) {
        SCOPED_TRACE(testing::Message() << "timeScale " << c.timeScale << " speed " << c.speed << " rate " << c.rate);
        guard->speed = 1.f;
        core::Time::setTimeScale(1.f);
        // Walk is still current from the previous case, so play() with a start time of 0 is needed
        // to rewind it. Otherwise the time would add up from case to case.
        guard->play("Walk", 0, 0.f);
        // Keeps Walk from leaving: with Speed at its default of 0, the "less than 0.5" transition
        // would return the guard to Idle.
        guard->setFloat("Speed", 1.f);
        guard->setFloat("Rate", c.rate);
        guard->speed = c.speed;
        core::Time::setTimeScale(c.timeScale);
        // Counts unscaled frame time, so at time scale 0.25 this second moves Walk on by only
        // 0.25.
        runFor(1.f);
        EXPECT_EQ(current(*guard), "Walk");
        EXPECT_NEAR(guard->getCurrentStateInfo(0).normalizedTime, c.expectedPerSecond, 0.02f);
    }
    // The time scale is global and not part of the animator, so it is put back by hand.
    core::Time::setTimeScale(1.f);
}

TEST_F(AnimatorTest, DisabledAnimatorFreezesAndResumesWhereItWas) {
    runFor(0.5f);
    const float frozenAt = guard->getCurrentStateInfo(0).normalizedTime;
    const float headAt = guard->getCurrentStateInfo(1).normalizedTime;
    guard->setEnabled(false);
    // Parameters can still be written while the animator is disabled. They are kept, and they are
    // acted on in the first frame after it is enabled.
    guard->setBool("Alert", true);
    guard->setInteger("Mode", 9);
    runFor(2.f);
    EXPECT_EQ(current(*guard), "Idle");
    EXPECT_FALSE(guard->isInTransition(0));
    // Compared exactly, because a frozen state must gain no time at all, not even a rounding
    // error.
    EXPECT_EQ(guard->getCurrentStateInfo(0).normalizedTime, frozenAt);
    EXPECT_EQ(guard->getCurrentStateInfo(1).normalizedTime, headAt);

    guard->setEnabled(true);
    frames(1);
    // Alert and Mode both offer a way out of Idle in this frame. Dead wins, and its 0.2 s fade
    // makes it the next state and not yet the current one.
    EXPECT_TRUE(guard->getNextStateInfo(0).isName("Dead"));  // Any transitions come first
}

TEST_F(AnimatorTest, AnyTransitionReachesDeadFromEveryStateAndNeverRestartsIt) {
    for (const char* state : {"Idle", "Walk", "Aim", "Shot"}) {
        SCOPED_TRACE(state);
        // Puts Mode back to 2. The 9 left over from the previous round would otherwise send the
        // guard to Dead again at once.
        guard->rebind();
        ASSERT_TRUE(guard->play(state, 0, 0.3f));
        frames(1);
        guard->setInteger("Mode", 9);
        EXPECT_EQ(settled(*guard), "Dead");
        // Dead has no way out, and Mode staying 9 does not start it over.
        guard->setBool("Alert", true);
        guard->setFloat("Speed", 1.f);
        guard->setTrigger("Fire");
        float last = 0.f;
        for (int i = 0; i < 120; ++i) {
            frames(1);
            ASSERT_TRUE(guard->getCurrentStateInfo(0).isName("Dead"));
            ASSERT_FALSE(guard->isInTransition(0));
            // A restart would drop the time back to 0, so a time that never falls shows that Any
            // does not enter Dead again from Dead itself.
            ASSERT_GE(guard->getCurrentStateInfo(0).normalizedTime, last);
            last = guard->getCurrentStateInfo(0).normalizedTime;
        }
        EXPECT_FLOAT_EQ(last, 1.f);
    }
}

TEST_F(AnimatorTest, CrossFadeKeepsTheSourceCurrentUntilItEnds) {
    frames(1);
    guard->setBool("Alert", true);
    frames(1);
    ASSERT_TRUE(guard->isInTransition(0));
    EXPECT_EQ(current(*guard), "Idle");
    EXPECT_TRUE(guard->getNextStateInfo(0).isName("Aim"));

    float lastFade = 0.f, faded = 0.f;
    while (guard->isInTransition(0)) {
        // Read before each frame is advanced, so the info belongs to a fade that is still running.
        const auto fade = guard->getAnimatorTransitionInfo(0);
        EXPECT_EQ(fade.from, "Idle");
        EXPECT_EQ(fade.to, "Aim");
        EXPECT_GE(fade.normalizedTime, lastFade);
        lastFade = fade.normalizedTime;
        frames(1);
        faded += kFrame;
    }
    EXPECT_NEAR(faded, 0.25f, 1.5f * kFrame);
    EXPECT_EQ(current(*guard), "Aim");
    // The destination played during the fade.
    EXPECT_NEAR(guard->getCurrentStateInfo(0).normalizedTime, faded, 2 * kFrame);
    EXPECT_FALSE(guard->getAnimatorTransitionInfo(0).active);

    // An Any transition cuts into a fade under way.
    guard->setBool("Alert", false);
    // Aim to Idle has no fade, so one frame lands in Idle. The next frame, with Alert on again,
    // starts a new 0.25 s fade that is still young when Mode changes.
    frames(1);
    guard->setBool("Alert", true);
    frames(1);
    ASSERT_TRUE(guard->getNextStateInfo(0).isName("Aim"));
    guard->setInteger("Mode", 9);
    frames(1);
    EXPECT_TRUE(guard->getNextStateInfo(0).isName("Dead"));
    EXPECT_EQ(settled(*guard), "Dead");
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndLayersRunApart) {
    EXPECT_EQ(guard->layerCount(), 2);
    EXPECT_EQ(guard->getLayerIndex("Head"), 1);
    EXPECT_FLOAT_EQ(guard->getLayerWeight(1), 0.5f);
    // Weights are clamped to the range 0 to 1, so 2 becomes 1. The base layer keeps its full
    // weight even when told 0.
    guard->setLayerWeight(1, 2.f);
    guard->setLayerWeight(0, 0.f);
    EXPECT_FLOAT_EQ(guard->getLayerWeight(1), 1.f);
    EXPECT_FLOAT_EQ(guard->getLayerWeight(0), 1.f);

    // Set before Shot is played, so that the guard stays in Aim once Shot has ended. With Alert
    // off, Aim would go on to Idle.
    guard->setBool("Alert", true);
    EXPECT_TRUE(guard->play("Nod", -1, 0.75f));  // found on layer 1
    EXPECT_TRUE(guard->play("Shot", 0, 0.5f));
    // Naming a layer limits the search to it. Nod lives on layer 1, so the call fails and leaves
    // Shot in place.
    EXPECT_FALSE(guard->play("Nod", 0));
    EXPECT_EQ(current(*guard, 1), "Nod");
    EXPECT_FLOAT_EQ(guard->getCurrentStateInfo(1).normalizedTime, 0.75f);
    EXPECT_EQ(current(*guard, 0), "Shot");
    runFor(1.f);
    EXPECT_EQ(current(*guard, 0), "Aim");  // Shot ran out and left
    // Nod lasts 4 s, so one second adds 0.25 to the 0.75 it started from.
    EXPECT_NEAR(guard->getCurrentStateInfo(1).normalizedTime, 1.f, 0.01f);
}

TEST_F(AnimatorTest, AnimatorOnAnInactiveObjectDoesNotRun) {
    frames(1);
    guard->gameObject().setActive(false);
    // Written while the object is inactive: the value is kept but moves nothing until the object
    // is active again.
    guard->setBool("Alert", true);
    runFor(1.f);
    EXPECT_EQ(current(*guard), "Idle");
    guard->gameObject().setActive(true);
    EXPECT_EQ(settled(*guard), "Aim");
}

}  // namespace
}  // namespace animtest
