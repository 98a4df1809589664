// Headless, from nothing to the main menu taking input through the whole way in: the start-up
// screen, the splash and the loading screen. Headless frames run as fast as they compute, so the
// wall time is what the way in costs; game_seconds is how long it lasts for a player (the splash
// is designed to take 6 s). The windowed figure is render_bench's BM_StartToFirstMeaningfulFrameAndMenu.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/HeadlessRunner.h"
#include "app/Icons.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/files/DataFolder.h"
#include "platform/ui/UiAutomation.h"
#include "scenes/ContentPaths.h"
#include "scenes/SceneCatalog.h"

namespace {

namespace fs = std::filesystem;

void BM_HeadlessStartToInteractiveMenu(benchmark::State& state) {
    files::DataFolder::setPath(fs::temp_directory_path() / "sniper-bench-startup");
    scenes::ContentPaths::setRoot(fs::path(SNIPER_SOURCE_DIR) / "content");
    app::Icons::registerNativeSizes();
    int frames = 0;
    double gameSeconds = 0.0;
    for (auto _ : state) {
        core::Engine engine;
        scenes::SceneCatalog::registerAll(engine.sceneRegistry());
        app::HeadlessRunner runner(engine, 1.f / 60.f);
        const double began = core::Time::unscaledTime();
        engine.loadScene(0);
        frames = 0;
        while (frames < 2000 && !ui::UiAutomation::isReachable("PlayButton") &&
               !ui::UiAutomation::isReachable("PolicyAcceptButton")) {
            runner.advanceFrames(1);
            ++frames;
        }
        gameSeconds = core::Time::unscaledTime() - began;
        if (frames >= 2000) state.SkipWithError("the menu never took input");
    }
    state.counters["frames"] = frames;
    state.counters["game_seconds"] = gameSeconds;
}
BENCHMARK(BM_HeadlessStartToInteractiveMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
