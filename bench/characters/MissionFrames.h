#pragma once
// Times the frames of a running mission scene, one engine tick per benchmark iteration, and keeps
// the mission going: the player is patched up whenever the enemies' fire has taken half his health.
// Beside the frame times it reports the heap allocations per timed frame (allocs_per_frame), which
// the steady loop should keep at 0; the program links the counting allocator of tests/support.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "CallTimes.h"
#include "mission/GameController.h"
#include "platform/core/Engine.h"
#include "support/HeapCounter.h"

inline void timeMissionFrames(benchmark::State& state, core::Engine& engine, mission::GameController& gc, float frame) {
    CallTimes times;
    const long allocationsBefore = testsupport::heapAllocations();
    for (auto _ : state) {
        const auto before = CallTimes::Clock::now();
        engine.tick(frame);
        times.add(CallTimes::Clock::now() - before);
        if (gc.playerHP < 50.f) gc.takePlayerDamage(-50.f);
    }
    const long allocations = testsupport::heapAllocations() - allocationsBefore;
    if (gc.isMissionEnded()) state.SkipWithError("the mission ended while timed");
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    times.report(state);
}
