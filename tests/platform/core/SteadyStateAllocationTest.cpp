// Behaviours that keep re-arming delayed calls and restarting their sequences, as soldiers do
// between their moves, must not touch the heap once running.
#include "EngineFixture.h"
#include "support/HeapCounter.h"

namespace coretest {
namespace {

// Moves, then stops to fire, then moves again: each step arms the next under a name longer than
// a short string holds, and each stop runs a sequence inside a sequence.
class Mover : public core::Behaviour {
public:
    int cycles = 0;

    void start() override {
        invoke("startMovingAgainAfterTheBurst", 0.1f, [this] { startMoving(); });
    }

private:
    void startMoving() {
        cancelInvoke("stopAndFireAtThePlayerNow");
        invoke("stopAndFireAtThePlayerNow", 0.05f, [this] { stopAndFire(); });
    }
    void stopAndFire() {
        startSequence(burst());
        invoke("startMovingAgainAfterTheBurst", 0.1f, [this] { startMoving(); });
        ++cycles;
    }
    core::Sequence aim() { co_await core::seconds(0.05f); }
    core::Sequence burst() {
        co_await aim();
        co_await core::nextFrame();
    }
};

class SteadyStateAllocationTest : public EngineFixture {};

TEST_F(SteadyStateAllocationTest, ReArmedInvocationsAndSequencesAllocateNothing) {
    std::vector<Mover*> movers;
    for (int i = 0; i < 40; ++i) movers.push_back(scene().createObject("Mover")->addComponent<Mover>());
    runFor(2.f);

    const long before = testsupport::heapAllocations();
    runFor(4.f);
    EXPECT_EQ(testsupport::heapAllocations() - before, 0);
    EXPECT_GT(movers.front()->cycles, 20) << "the movers should have kept cycling";
}

}  // namespace
}  // namespace coretest
