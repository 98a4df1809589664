// Counts heap allocations over whole frames of alerted soldiers going through their behaviours,
// walking between their points and aiming (their rays blocked, so no shot lands): once the
// soldiers are into their cycles, a frame allocates nothing.
#include <atomic>
#include <cstdlib>
#include <new>

#include "SoldierFixture.h"

namespace {
std::atomic<long> allocations{0};

void* counted(std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
}  // namespace

// Every plain form of new and delete, so all of them pair malloc with free.
void* operator new(std::size_t size) {
    if (void* p = counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return counted(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return counted(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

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

    const long before = allocations.load();
    runFor(10.f);
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_FLOAT_EQ(gc().playerHP, 100.f);
}

}  // namespace
}  // namespace soldiertest
