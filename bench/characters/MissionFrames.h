#pragma once
// Times the frames of a running mission scene, one engine tick per benchmark iteration, and keeps
// the mission going: the player is patched up whenever the enemies' fire has taken half his health.
#include <benchmark/benchmark.h>

#include "CallTimes.h"
#include "mission/GameController.h"
#include "platform/core/Engine.h"

inline void timeMissionFrames(benchmark::State& state, core::Engine& engine, mission::GameController& gc, float frame) {
    CallTimes times;
    for (auto _ : state) {
        const auto before = CallTimes::Clock::now();
        engine.tick(frame);
        times.add(CallTimes::Clock::now() - before);
        if (gc.playerHP < 50.f) gc.takePlayerDamage(-50.f);
    }
    if (gc.isMissionEnded()) state.SkipWithError("the mission ended while timed");
    times.report(state);
}
