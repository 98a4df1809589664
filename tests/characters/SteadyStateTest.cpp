// Counts heap allocations over whole frames of alerted soldiers going through their behaviours,
// walking between their points and aiming (their rays blocked, so no shot lands): once the
// soldiers are into their cycles, a frame allocates nothing.
#include "SoldierFixture.h"
#include "support/HeapCounter.h"

namespace soldiertest {
namespace {

TEST_F(SoldierFixture, FramesOfAlertedSoldiersAllocateNothing) {
    std::vector<nlohmann::json> soldiers;
    const char* const categories[] = {"Chief",    "Commandor",      "Soldier",       "Ranger",
                                      "Tactical", "TacticalExpert", "rocketLauncher"};
    for (int i = 0; i < 7; ++i) {
        const float x = static_cast<float>(i) * 5.f - 15.f;
        soldiers.push_back(soldierAt(categories[i], categories[i], {x, 0, 20},
                                     {{"AlertPoints", {{x - 1.5, 0, 17}, {x + 1.5, 0, 17}}},
                                      {"CoverPoints", {{x, 0, 23}}},
                                      {"MoveWhileFire", {{x - 1.5, 0, 20}, {x + 1.5, 0, 20}}},
                                      {"PingPong", true},
                                      {"runSpeed", 4}}));
    }
    placeSoldiers(soldiers,
                  nlohmann::json::array({{{"name", "Wall"}, {"center", {0, 2.5, 0}}, {"size", {100, 5, 1}}}}));
    start(1);
    alertAll();
    runFor(15.f);  // past the alert sounds, and every kind of step has run once

    const long before = testsupport::heapAllocations();
    runFor(10.f);
    EXPECT_EQ(testsupport::heapAllocations() - before, 0);
    EXPECT_FLOAT_EQ(gc().playerHP, 100.f);
}

}  // namespace
}  // namespace soldiertest
