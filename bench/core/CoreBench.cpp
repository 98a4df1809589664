// Frame-loop costs of the engine core, each beside the 16.7 ms budget of a 60 fps frame.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace {

// kIsRate makes the library divide by the run time: 12000 iterations in 2 s give 12000 / 60 / 2 =
// 100 per frame.
void reportShare(benchmark::State& state) {
    // How many of these fit in one 16.7 ms frame: (iterations / 60) per second of run time.
    state.counters["fits_in_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}

class Spinner : public core::Behaviour {
public:
    float angle = 0.f;
    void update() override { angle += core::Time::deltaTime(); }
};

void BM_UpdateDispatch10k(benchmark::State& state) {
    core::Engine engine;
    for (int i = 0; i < 10000; ++i) engine.activeScene().createObject("spinner")->addComponent<Spinner>();
    // An untimed tick first, so that work done only on a first frame stays out of the figure.
    engine.tick(1.f / 60.f);
    for (auto _ : state) engine.tick(1.f / 60.f);
    reportShare(state);
}
BENCHMARK(BM_UpdateDispatch10k)->Unit(benchmark::kMicrosecond);

class Waiter : public core::Behaviour {
public:
    core::Sequence loop() {
        while (true) co_await core::seconds(0.5f);
    }
};

void BM_SchedulerStep1000(benchmark::State& state) {
    core::Engine engine;
    std::vector<Waiter*> waiters;
    for (int i = 0; i < 1000; ++i) waiters.push_back(engine.activeScene().createObject("w")->addComponent<Waiter>());
    engine.tick(1.f / 60.f);
    int counter = 0;
    for (Waiter* w : waiters) {
        w->startSequence(w->loop());
        // At 1/60 s a step, this fires about every 15 steps and the 0.5 s wait in loop() ends
        // about every 30. All 1000 start together and fall due together, so the figure averages
        // many idle steps with a few busy ones.
        w->invokeRepeating("pulse", 0.25f, 0.25f, [&counter] { ++counter; });
    }
    for (auto _ : state) {
        // The scheduler is stepped without engine.tick, so the clock has to be advanced by hand or
        // no wait would run out.
        core::Time::beginFrame(1.f / 60.f);
        engine.scheduler().step();
    }
    benchmark::DoNotOptimize(counter);
    reportShare(state);
}
BENCHMARK(BM_SchedulerStep1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
