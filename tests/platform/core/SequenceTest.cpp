/*
 * Drives coroutine sequences and delayed invocations through the engine's scheduler and checks
 * when each one resumes, fires or ends. Sequencer supplies the sequences, each of which writes to
 * the fixture's log around its waits, so the log's order and length show how far it got. The
 * fixture puts one Sequencer on a holder object, and tests then advance time with runFor() or
 * single frames. Stopping, deactivating, disabling and destroying are compared for their different
 * effects on sequences and invocations.
 */
#include "EngineFixture.h"
#include "platform/core/Time.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;

// A behaviour whose sequences write to the log.
class Sequencer : public core::Behaviour {
public:
    explicit Sequencer(Log& log) : log_(log) {}
    Log& log_;
    bool gate = false;

    core::Sequence waits() {
        log_.push_back("begin");
        co_await core::seconds(1.f);
        log_.push_back("scaled");
        co_await core::realSeconds(1.f);
        log_.push_back("real");
        co_await core::nextFrame();
        log_.push_back("frame");
        // The condition is tested again as frames pass, so it reads the current value of gate and
        // not the one at the time of the call.
        co_await core::until([this] { return gate; });
        log_.push_back("gate");
    }
    // The tag is taken by value because a coroutine keeps its parameters in its own frame; a
    // reference to a temporary string would dangle after the first wait.
    core::Sequence child(std::string tag) {
        log_.push_back(tag + ".in");
        co_await core::seconds(0.5f);
        log_.push_back(tag + ".out");
    }
    core::Sequence parent() {
        co_await child("c1");
        co_await child("c2");
        log_.push_back("parent.done");
    }
    // Steps a sequence awaits: one that ends without waiting, and ones that log when their frame
    // goes.
    struct Farewell {
        // A local of this type is destroyed with the coroutine's frame, even when the coroutine is
        // suspended and never reaches its end. Its log entry therefore marks the moment the frame
        // goes.
        Log& log;
        std::string tag;
        ~Farewell() { log.push_back(tag); }
    };
    core::Sequence instant(std::string tag) {
        log_.push_back(tag);
        // Without a co_ keyword the function would not be a coroutine at all, and would lack a
        // return value.
        co_return;
    }
    core::Sequence held(std::string tag) {
        Farewell bye{log_, tag + ".gone"};
        co_await core::seconds(10.f);
        log_.push_back("never");
    }
    core::Sequence holding(std::string tag) {
        Farewell bye{log_, tag + ".gone"};
        co_await held("inner");
        log_.push_back("never");
    }
    core::Sequence layered() {
        co_await instant("first");
        co_await instant("second");
        log_.push_back("same step");
        co_await holding("outer");
        log_.push_back("never");
    }
    core::Sequence ticking(std::string tag) {
        // Never ends by itself; it goes only when stopped from outside while suspended at the
        // wait.
        while (true) {
            log_.push_back(tag);
            co_await core::seconds(0.25f);
        }
    }
    core::Sequence stopsItself() {
        log_.push_back("before");
        // Called from within the running step, so the frame has to stay alive until the next
        // suspension; the line after this still uses it.
        stopAllSequences();
        log_.push_back("after");  // the current step still finishes
        co_await core::nextFrame();
        log_.push_back("never");
    }
};

class SequenceTest : public EngineFixture {
protected:
    Sequencer* seq = nullptr;
    core::GameObject* holder = nullptr;
    void SetUp() override {
        holder = scene().createObject("holder");
        seq = holder->addComponent<Sequencer>(log);
        frames(1);
    }
};

TEST_F(SequenceTest, WaitsResumeOnTheirOwnClocks) {
    seq->startSequence(seq->waits());
    EXPECT_THAT(log, ElementsAre("begin"));  // runs at once to the first wait
    runFor(0.9f);
    EXPECT_THAT(log, ElementsAre("begin"));
    runFor(0.2f);
    EXPECT_THAT(log, ElementsAre("begin", "scaled"));
    // That makes about 2.2 s in total: the scaled wait ended near 1.0 s and the real one, started
    // then, near 2.0 s. The next-frame wait needs one frame more.
    runFor(1.1f);
    frames(1);
    EXPECT_THAT(log, ElementsAre("begin", "scaled", "real", "frame"));
    frames(3);
    EXPECT_EQ(log.size(), 4u);
    seq->gate = true;
    frames(1);
    EXPECT_EQ(log.back(), "gate");
}

TEST_F(SequenceTest, TimeScaleZeroStallsScaledWaitsAndFixedStepsButNotRealWaits) {
    class FixedCounter : public core::Behaviour {
    public:
        int fixedSteps = 0;
        void fixedUpdate() override { ++fixedSteps; }
    };
    auto* counter = holder->addComponent<FixedCounter>();
    seq->startSequence(seq->child("scaled"));
    // The log is a parameter, not a capture: the lambda object dies at the end of this statement,
    // while parameters live on in the coroutine's frame.
    core::Sequence realWait = [](Log& l) -> core::Sequence {
        co_await core::realSeconds(0.5f);
        l.push_back("real.out");
    }(log);
    seq->startSequence(std::move(realWait));
    bool invoked = false;
    seq->invoke("scaledInvoke", 0.5f, [&] { invoked = true; });
    bool realInvoked = false;
    seq->invoke(
        "realInvoke", 0.5f, [&] { realInvoked = true; }, core::Clock::Real);
    frames(1);
    const int stepsBefore = counter->fixedSteps;

    core::Time::setTimeScale(0.f);
    // Two real seconds pass, far more than the 0.5 s each wait needs, so only what runs on the
    // real clock can finish.
    runFor(2.f);
    EXPECT_EQ(counter->fixedSteps, stepsBefore);
    EXPECT_FALSE(invoked);
    EXPECT_TRUE(realInvoked);
    EXPECT_THAT(log, ElementsAre("scaled.in", "real.out"));

    core::Time::setTimeScale(1.f);
    // The scaled waits kept what was left of their 0.5 s, so 0.6 s at normal speed completes them.
    runFor(0.6f);
    EXPECT_TRUE(invoked);
    EXPECT_THAT(log, ElementsAre("scaled.in", "real.out", "scaled.out"));
    EXPECT_GT(counter->fixedSteps, stepsBefore);
}

TEST_F(SequenceTest, AwaitedSequencesRunInsideTheirParent) {
    seq->startSequence(seq->parent());
    // The two children wait 0.5 s each, one after the other, so 1.0 s is needed and 1.2 s leaves
    // room for frame rounding.
    runFor(1.2f);
    EXPECT_THAT(log, ElementsAre("c1.in", "c1.out", "c2.in", "c2.out", "parent.done"));
    EXPECT_EQ(engine.scheduler().pendingSequences(), 0u);
}

TEST_F(SequenceTest, StepsThatDoNotWaitRunInTheirParentsStepAndStoppingEndsEveryNestedStep) {
    seq->startSequence(seq->layered());
    // No frame has run yet: startSequence went through both instant steps and on to the first real
    // wait, inside held().
    EXPECT_THAT(log, ElementsAre("first", "second", "same step"));
    frames(2);
    EXPECT_EQ(log.size(), 3u);
    seq->stopAllSequences();
    // The innermost frame is destroyed first, and both are gone by the time stopAllSequences()
    // returns.
    EXPECT_THAT(log, ElementsAre("first", "second", "same step", "inner.gone", "outer.gone"));
    frames(1);
    EXPECT_EQ(engine.scheduler().pendingSequences(), 0u);
}

TEST_F(SequenceTest, DeactivationStopsSequencesButNotInvocations) {
    seq->startSequence(seq->ticking("tick"));
    bool invoked = false;
    seq->invoke("later", 0.5f, [&] { invoked = true; });
    EXPECT_TRUE(seq->isInvoking("later"));
    // Deactivating the object ends the sequence for good after its first tick, but the invocation
    // due at 0.5 s stays scheduled and fires.
    holder->setActive(false);
    runFor(1.f);
    EXPECT_THAT(log, ElementsAre("tick"));
    EXPECT_TRUE(invoked);
    EXPECT_FALSE(seq->isInvoking("later"));
    holder->setActive(true);
    runFor(1.f);
    EXPECT_THAT(log, ElementsAre("tick"));  // nothing restarted it
}

TEST_F(SequenceTest, DisablingTheBehaviourKeepsItsSequencesRunning) {
    seq->startSequence(seq->ticking("tick"));
    seq->setEnabled(false);
    runFor(0.6f);
    // Ticks fall at the start and near 0.25 s and 0.5 s, giving three within 0.6 s.
    EXPECT_GE(log.size(), 3u);
}

TEST_F(SequenceTest, StopSequenceStopAllAndDestructionEndThem) {
    auto first = seq->startSequence(seq->ticking("a"));
    seq->startSequence(seq->ticking("b"));
    EXPECT_TRUE(seq->isSequenceRunning(first));
    seq->stopSequence(first);
    EXPECT_FALSE(seq->isSequenceRunning(first));
    runFor(0.3f);
    // Both log once on starting; after that only b reaches its 0.25 s tick.
    EXPECT_THAT(log, ElementsAre("a", "b", "b"));
    seq->stopAllSequences();
    runFor(0.5f);
    EXPECT_EQ(log.size(), 3u);

    seq->startSequence(seq->ticking("c"));
    bool invoked = false;
    seq->invoke("late", 0.5f, [&] { invoked = true; });
    // Destroying the owner must end both kinds of pending work. The tick due at 0.25 s and the
    // call due at 0.5 s would otherwise run on a dead behaviour.
    engine.destroy(holder);
    frames(1);
    runFor(1.f);
    EXPECT_EQ(log.back(), "c");
    EXPECT_FALSE(invoked);
    EXPECT_EQ(engine.scheduler().pendingSequences(), 0u);
    EXPECT_EQ(engine.scheduler().pendingInvocations(), 0u);
}

TEST_F(SequenceTest, StoppingFromInsideFinishesTheCurrentStepOnly) {
    seq->startSequence(seq->stopsItself());
    frames(3);
    EXPECT_THAT(log, ElementsAre("before", "after"));
    EXPECT_EQ(engine.scheduler().pendingSequences(), 0u);
}

TEST_F(SequenceTest, InvocationsCancelAndRepeatByName) {
    int fired = 0, repeated = 0;
    seq->invoke("once", 0.2f, [&] { ++fired; });
    // Adds 100 so that a cancelled call that still fired would show up as 101 instead of 1.
    seq->invoke("cancelled", 0.2f, [&] { fired += 100; });
    seq->cancelInvoke("cancelled");
    seq->invokeRepeating("pulse", 0.f, 0.25f, [&] { ++repeated; });
    runFor(1.05f);
    EXPECT_EQ(fired, 1);
    // Calls are due at 0, 0.25, 0.5, 0.75 and 1.0 s. They fire on frame boundaries, so the fifth
    // may slip past 1.05 s.
    EXPECT_GE(repeated, 4);
    EXPECT_LE(repeated, 5);
    EXPECT_TRUE(seq->isInvoking("pulse"));
    // Without a name this cancels every invocation of the behaviour, and isInvoking() likewise
    // asks about any of them.
    seq->cancelInvoke();
    EXPECT_FALSE(seq->isInvoking());
}

TEST_F(SequenceTest, InvocationScheduledFromAnInvocationWaitsForTheNextFrame) {
    int depth = 0;
    // A std::function so that the lambda can pass itself on. It refers to chain and depth by
    // reference, so both must outlive the last scheduled call.
    std::function<void()> chain = [&] {
        ++depth;
        if (depth < 5) seq->invoke("chain", 0.f, chain);
    };
    seq->invoke("chain", 0.f, chain);
    frames(1);
    // One link runs per frame, even with zero delay; otherwise the whole chain would run down
    // within this single frame.
    EXPECT_EQ(depth, 1);
    frames(4);
    EXPECT_EQ(depth, 5);
}

}  // namespace
}  // namespace coretest
