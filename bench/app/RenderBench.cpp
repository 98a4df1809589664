// The windowed game under Xvfb with Mesa's software renderer: frames per second of every shipped
// mission in play at 1280x720 (the whole frame: game tick, 3D, UI and the swap), and the time from
// nothing to the first scene drawn and taking input.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/Console.h"
#include "app/CoreCommands.h"
#include "app/DesktopApp.h"
#include "app/HeadlessRunner.h"
#include "app/Icons.h"
#include "app/MissionCommands.h"
#include "app/XvfbDisplay.h"  // from tests/
#include "platform/core/Engine.h"
#include "platform/files/DataFolder.h"
#include "scenes/ContentPaths.h"
#include "scenes/SceneCatalog.h"

namespace {

namespace fs = std::filesystem;

constexpr app::DesktopOptions kWindow{.width = 1280, .height = 720, .sound = false, .paceScripts = false};

void useScratchData() {
    files::DataFolder::setPath(fs::temp_directory_path() / "sniper-bench-render");
    scenes::ContentPaths::setRoot(fs::path(SNIPER_SOURCE_DIR) / "content");
}

int missionCount() {
    int n = 0;
    while (fs::exists(fs::path(SNIPER_SOURCE_DIR) / "content" / "missions" /
                      ((n + 1 < 10 ? "mission0" : "mission") + std::to_string(n + 1) + ".json")))
        ++n;
    return n;
}

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_MissionFramesPerSecond(benchmark::State& state, int mission) {
    useScratchData();
    core::Engine engine;
    scenes::SceneCatalog::registerAll(engine.sceneRegistry());
    app::HeadlessRunner runner(engine, 1.f / 60.f);
    std::ostringstream out;
    app::Console console(out);
    app::CoreCommands::install(console, engine, runner);
    app::MissionCommands::install(console, engine, runner);
    auto desktop = app::DesktopApp::open(engine, kWindow);
    if (!desktop) {
        state.SkipWithError("no window");
        return;
    }
    desktop->setDrawing(false);
    if (console.runLines("bench",
                         "mission " + std::to_string(mission) + "\nwait 4.3\npress StartMissionButton\nwait 1") != 0) {
        state.SkipWithError(out.str().c_str());
        return;
    }
    desktop->setDrawing(true);
    runner.advanceFrames(30);  // text textures and sprites made, buffers grown
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) runner.advanceFrames(1);
    // The work of every thread of the process (Mesa's rasteriser threads included) per frame: on a
    // busy machine it varies less than the frame rate does.
    state.counters["cpu_ms"] = (processCpuSeconds() - cpuBefore) * 1000.0 / static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = desktop->sceneRenderer().drawnMeshes();
}

// From no window to the first scene on screen and taking input: window and GL context, shaders
// and textures, building scene 0 (the main menu), its first frame drawn and shown.
void BM_StartToFirstSceneShown(benchmark::State& state) {
    useScratchData();
    for (auto _ : state) {
        core::Engine engine;
        scenes::SceneCatalog::registerAll(engine.sceneRegistry());
        auto desktop = app::DesktopApp::open(engine, kWindow);
        if (!desktop) {
            state.SkipWithError("no window");
            return;
        }
        engine.loadScene(0);
        engine.tick(1.f / 60.f);
        glFinish();
    }
}
BENCHMARK(BM_StartToFirstSceneShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    static XvfbDisplay display;
    if (!display.ok()) {
        std::fprintf(stderr, "render bench: %s\n", display.why().c_str());
        return 0;
    }
    app::Icons::registerNativeSizes();
    for (int m = 1; m <= missionCount(); ++m)
        benchmark::RegisterBenchmark(("BM_MissionFramesPerSecond/mission" + std::to_string(m)).c_str(),
                                     BM_MissionFramesPerSecond, m)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(2.0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
