// Counts heap allocations (operator new, and Detour's own allocator) made by whole frames of a
// squad walking, avoiding each other, re-planning, stopping and arriving: navigation must not
// allocate per frame once agents have joined.
#include <recastnavigation/DetourAlloc.h>

#include <cstdlib>

#include "NavFixture.h"
#include "support/HeapCounter.h"

namespace {
void* countedDetour(size_t size, dtAllocHint) {
    return testsupport::countedMalloc(size);
}
void freeDetour(void* p) {
    std::free(p);
}
}  // namespace

namespace navtest {
namespace {

class SteadyStateTest : public NavFixture {
protected:
    void SetUp() override { dtAllocSetCustom(countedDetour, freeDetour); }
    void TearDown() override { dtAllocSetCustom(nullptr, nullptr); }
};

TEST_F(SteadyStateTest, WalkingSquadAllocatesNothingPerFrame) {
    buildStandardLevel();
    frames(1);
    ASSERT_TRUE(nav().bake(*level));
    std::vector<nav::NavAgent*> squad;
    for (int i = 0; i < 6; ++i) squad.push_back(agentAt({-12.f, 0.f, -8.f + 2.5f * static_cast<float>(i)}));
    frames(2);
    for (std::size_t i = 0; i < squad.size(); ++i) {
        squad[i]->stoppingDistance = 0.5f * static_cast<float>(i % 2);
        ASSERT_TRUE(squad[i]->setDestination({5.f, 0.f, 6.f - 2.5f * static_cast<float>(i)}));
    }
    frames(30);

    const long before = testsupport::heapAllocations();
    for (int frame = 0; frame < 600; ++frame) {
        if (frame == 100) squad[0]->setStopped(true);
        if (frame == 160) squad[0]->setStopped(false);
        if (frame == 200) squad[1]->setDestination({-12.f, 0.f, 8.f});  // re-planned mid-walk
        if (frame == 250) squad[2]->speed = 1.5f;
        frames(1);
    }
    EXPECT_EQ(testsupport::heapAllocations() - before, 0);
    EXPECT_LT(squad[3]->remainingDistance(), 0.6f) << "the squad did walk";
}

}  // namespace
}  // namespace navtest
