// The mission scene headless: the time to build "Gameplay" with every shipped mission, and one
// frame of mission 1 in play, beside the 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "mission/GameController.h"
#include "mission/Globals.h"
#include "platform/core/Engine.h"
#include "platform/files/DataFolder.h"
#include "platform/ui/UiAutomation.h"
#include "scenes/SceneCatalog.h"

namespace {

void reportFit(benchmark::State& state) {
    state.counters["fits_in_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}

void useScratchData() {
    static const auto dir = std::filesystem::temp_directory_path() / "sniper-bench-data";
    files::DataFolder::setPath(dir);
}

void BM_BuildGameplayScene(benchmark::State& state) {
    useScratchData();
    core::Engine engine;
    scenes::SceneCatalog::registerAll(engine.sceneRegistry());
    for (auto _ : state) {
        engine.loadScene("Gameplay");
        benchmark::DoNotOptimize(mission::GameController::Instance.get());
    }
    reportFit(state);
}
BENCHMARK(BM_BuildGameplayScene)->Unit(benchmark::kMillisecond);

void BM_MissionFrame(benchmark::State& state) {
    useScratchData();
    core::Engine engine;
    scenes::SceneCatalog::registerAll(engine.sceneRegistry());
    mission::Globals::currentLevelNumber = 1;
    engine.loadScene("Gameplay");
    for (int i = 0; i < 300; ++i) engine.tick(1.f / 60.f);
    ui::UiAutomation::click("StartMissionButton");
    for (int i = 0; i < 10; ++i) engine.tick(1.f / 60.f);
    for (auto _ : state) engine.tick(1.f / 60.f);
    reportFit(state);
}
BENCHMARK(BM_MissionFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
