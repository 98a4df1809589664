// The windowed game under Xvfb with Mesa's software renderer: frames per second of every shipped
// mission in play at 1280x720 (the whole frame: game tick, 3D, UI and the swap), as the median and
// the minimum over the run (the slowest frame), and the time from nothing to the first frame that
// shows something (not one flat colour) and to the menu taking input.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "CallTimes.h"
#include "app/Console.h"
#include "app/CoreCommands.h"
#include "app/DesktopApp.h"
#include "app/HeadlessRunner.h"
#include "app/Icons.h"
#include "app/MissionCommands.h"
#include "app/SceneRenderer.h"
#include "app/Screenshot.h"
#include "app/XvfbDisplay.h"  // from tests/
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/files/DataFolder.h"
#include "platform/physics/Physics.h"
#include "platform/render/BulletMarks.h"
#include "platform/render/Camera.h"
#include "platform/render/CornerShading.h"
#include "platform/render/RenderQuality.h"
#include "platform/ui/UiAutomation.h"
#include "scenes/ContentPaths.h"
#include "scenes/SceneCatalog.h"

namespace {

namespace fs = std::filesystem;

// No vsync: a frame costs what it draws, not the wait for the display's refresh.
constexpr app::DesktopOptions kWindow{
    .width = 1280, .height = 720, .sound = false, .vsync = false, .paceScripts = false};

void useScratchData() {
    files::DataFolder::setPath(fs::temp_directory_path() / "sniper-bench-render");
    scenes::ContentPaths::setRoot(fs::path(SNIPER_SOURCE_DIR) / "content");
}

// The game's window, or the bench skipped when none opens.
std::unique_ptr<app::DesktopApp> openWindow(core::Engine& engine, benchmark::State& state) {
    auto desktop = app::DesktopApp::open(engine, kWindow);
    if (!desktop) state.SkipWithError("no window");
    return desktop;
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

// RENDER_BENCH_ACTION=fight: the player fires at frame 60 and throws a grenade at frame 150 of
// the timed run, so the first muzzle flash, point light, tracer, explosion and smoke are timed.
void actInFrame(std::size_t frame) {
    static const char* action = std::getenv("RENDER_BENCH_ACTION");
    if (!action || std::string_view(action) != "fight") return;
    // The trigger is held for a few frames, as a finger does.
    if (frame == 60) ui::UiAutomation::press("FireButton");
    if (frame == 64) ui::UiAutomation::release("FireButton");
    if (frame == 150) ui::UiAutomation::click("GrenadeButton");
}

// RENDER_BENCH_ART=shadows-off | scale-75 | scale-50 | no-corners | marks: one art feature changed
// for the whole run, to read its cost as the difference from a run without it. "marks" fills the
// bullet-mark ring on the boxes in front of the player, the most a fire fight leaves.
void applyArtVariant() {
    const char* variant = std::getenv("RENDER_BENCH_ART");
    if (!variant) return;
    const std::string v = variant;
    if (v == "shadows-off") render::RenderQuality::set({.shadows = false});
    if (v == "scale-75") render::RenderQuality::set({.resolutionScale = 0.75f});
    if (v == "scale-50") render::RenderQuality::set({.resolutionScale = 0.5f});
    if (v == "no-corners")
        if (auto* corners = render::CornerShading::current()) corners->setEnabled(false);
    if (v == "marks") {
        render::BulletMarks* marks = render::BulletMarks::current();
        const render::Camera* camera = render::Camera::main();
        if (!marks || !camera) return;
        const core::Transform& eye = camera->transform();
        for (std::size_t i = 0; i < render::BulletMarks::kCapacity; ++i) {
            // A fan of rays over the view, each marking the box it meets.
            const float a = (static_cast<float>(i % 12) - 5.5f) * 0.06f, b = (static_cast<float>(i / 12) - 4.f) * 0.04f;
            const core::Vec3 ray = glm::normalize(eye.forward() + eye.right() * a + eye.up() * b);
            if (auto hit = physics::Physics::raycast(eye.position(), ray, 300.f))
                marks->add(hit->gameObject(), hit->point, hit->normal);
        }
    }
}

// RENDER_BENCH_WORST=N prints the run's N slowest frames to stderr (which frame of the run, its
// time, the meshes and point lights drawn, the particles alive), to tell a one-off stall (a
// shader compiled at its first use, a buffer grown) from a steady cost; and a histogram.
struct FrameRecord {
    double ms;
    int index, meshes, pointLights, particles;
};

void printWorstFrames(int mission, std::vector<FrameRecord> frames, std::size_t count) {
    if (frames.empty()) return;
    std::vector<int> buckets(8, 0);  // below 12, 14, 16.7, 20, 25, 33, 50 ms, and above
    const double edges[] = {12.0, 14.0, 16.7, 20.0, 25.0, 33.3, 50.0};
    for (const FrameRecord& f : frames)
        ++buckets[static_cast<std::size_t>(std::upper_bound(std::begin(edges), std::end(edges), f.ms) -
                                           std::begin(edges))];
    std::fprintf(stderr, "mission %d, %zu frames; ms <12:%d <14:%d <16.7:%d <20:%d <25:%d <33:%d <50:%d more:%d\n",
                 mission, frames.size(), buckets[0], buckets[1], buckets[2], buckets[3], buckets[4], buckets[5],
                 buckets[6], buckets[7]);
    std::fprintf(stderr, "  in order:");
    for (std::size_t i = 0; i < std::min<std::size_t>(frames.size(), 60); ++i)
        std::fprintf(stderr, " %.1f", frames[i].ms);
    std::fprintf(stderr, "\n");
    std::sort(frames.begin(), frames.end(), [](const FrameRecord& a, const FrameRecord& b) { return a.ms > b.ms; });
    for (std::size_t i = 0; i < std::min(count, frames.size()); ++i)
        std::fprintf(stderr, "  frame %5d %7.2f ms  meshes %4d  point lights %d  particles %d\n", frames[i].index,
                     frames[i].ms, frames[i].meshes, frames[i].pointLights, frames[i].particles);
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
    auto desktop = openWindow(engine, state);
    if (!desktop) return;
    desktop->setDrawing(false);
    const auto play = [&](const std::string& lines) {
        if (console.runLines("bench", lines) == 0) return true;
        state.SkipWithError(out.str().c_str());
        return false;
    };
    if (!play("mission " + std::to_string(mission))) return;
    // A mission reached by air hands over to the dive; it is played once landed.
    if (engine.find("SkyDiveLoadingCanvas") && !play("load GamePlay")) return;
    if (!play("wait 4.3\npress StartMissionButton\nwait 1")) return;
    desktop->setDrawing(true);
    applyArtVariant();
    runner.advanceFrames(30);  // text textures and sprites made, buffers grown
    const double cpuBefore = processCpuSeconds();
    CallTimes frames;
    const char* worst = std::getenv("RENDER_BENCH_WORST");
    std::vector<FrameRecord> records;
    if (worst) records.reserve(1 << 16);
    // Under callgrind (--instr-atstart=no) only these frames are counted, every thread's
    // instructions: the figure a busy machine does not disturb.
    CALLGRIND_START_INSTRUMENTATION;
    std::size_t frame = 0;
    for (auto _ : state) {
        actInFrame(frame++);
        const auto before = CallTimes::Clock::now();
        runner.advanceFrames(1);
        const auto took = CallTimes::Clock::now() - before;
        frames.add(took);
        if (worst && records.size() < records.capacity()) {
            const app::SceneRenderer& scene = desktop->sceneRenderer();
            records.push_back({std::chrono::duration<double, std::milli>(took).count(),
                               static_cast<int>(records.size()), scene.drawnMeshes(), scene.drawnPointLights(),
                               static_cast<int>(scene.drawnParticles())});
        }
    }
    glFinish();
    CALLGRIND_STOP_INSTRUMENTATION;
    // The work of every thread of the process (Mesa's rasteriser threads included) per frame: on a
    // busy machine it varies less than the frame rate does.
    state.counters["cpu_ms"] = (processCpuSeconds() - cpuBefore) * 1000.0 / static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = desktop->sceneRenderer().drawnMeshes();
    state.counters["fps_median"] = 1e6 / frames.percentile(0.5);
    state.counters["fps_min"] = 1e6 / frames.percentile(1.0);
    if (worst) printWorstFrames(mission, std::move(records), static_cast<std::size_t>(std::atoi(worst)));
}

// The window, the GL context and the first screen's programs (the UI's): compiled from source
// (cold: no programs kept from an earlier run) or linked from the binaries kept in the data folder
// (warm). The rest of the set-up is done behind the first frames (BM_SetUpBehindTheFirstFrames).
void BM_OpenWindowWithPrograms(benchmark::State& state) {
    useScratchData();
    const bool warm = state.range(0) != 0;
    const fs::path kept = fs::temp_directory_path() / "sniper-bench-render" / "shaders";
    for (auto _ : state) {
        state.PauseTiming();
        if (!warm) fs::remove_all(kept);
        core::Engine engine;
        scenes::SceneCatalog::registerAll(engine.sceneRegistry());
        state.ResumeTiming();
        auto desktop = openWindow(engine, state);
        if (!desktop) return;
        glFinish();
    }
}
BENCHMARK(BM_OpenWindowWithPrograms)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The set-up left for after the first frame (the 3D renderer's programs, the surface textures, the
// gun pictures), one step per frame as the start-up screen and the splash draw: the whole of it
// and its longest step, the hitch a frame of the splash takes at worst. Cold and warm as above.
void BM_SetUpBehindTheFirstFrames(benchmark::State& state) {
    useScratchData();
    const bool warm = state.range(0) != 0;
    const fs::path kept = fs::temp_directory_path() / "sniper-bench-render" / "shaders";
    double longest = 0.0, total = 0.0;
    std::size_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!warm) fs::remove_all(kept);
        core::Engine engine;
        scenes::SceneCatalog::registerAll(engine.sceneRegistry());
        auto desktop = openWindow(engine, state);
        if (!desktop) return;
        glFinish();
        state.ResumeTiming();
        steps = desktop->setUpLeft();
        while (desktop->setUpLeft() > 0) {
            const auto before = std::chrono::steady_clock::now();
            desktop->step();
            glFinish();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
            longest = std::max(longest, ms);
            total += ms;
        }
    }
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames_ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SetUpBehindTheFirstFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A frame that shows something: not every pixel the same colour.
bool meaningful(const app::Screenshot* shot) {
    if (!shot || shot->rgba.size() < 4) return false;
    for (std::size_t i = 4; i < shot->rgba.size(); i += 4)
        if (std::memcmp(&shot->rgba[i], &shot->rgba[0], 3) != 0) return true;
    return false;
}

// From no window to (1) the first frame on screen that shows something, read back from each frame
// drawn, and (2) the menu taking input: its play button (or, on a first start, the privacy
// notice's accept button in front of it) shown and reachable by a tap. The second splits into the
// game's own waits (game_ms: the game clock then, which runs the start-up screen's, the splash's
// and the menu's timed steps) and what the program adds (ours_ms: the time before the first frame
// ticks and every frame held past the clock's longest step); longest_frame_ms is the worst frame.
void BM_StartToFirstMeaningfulFrameAndMenu(benchmark::State& state) {
    useScratchData();
    using Clock = std::chrono::steady_clock;
    double meaningfulMs = 0.0, menuMs = 0.0, gameMs = 0.0, longest = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        core::Engine engine;
        scenes::SceneCatalog::registerAll(engine.sceneRegistry());
        auto desktop = openWindow(engine, state);
        if (!desktop) return;
        engine.loadScene(0);
        const double clockAtStart = core::Time::unscaledTime();
        bool shown = false, menu = false;
        auto frameStart = Clock::now();
        for (int frame = 0; frame < 600 && !(shown && menu); ++frame) {
            if (!shown) desktop->captureNextFrame();
            if (!desktop->step()) break;
            const auto now = Clock::now();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(now - frameStart).count());
            frameStart = now;
            const double ms = std::chrono::duration<double, std::milli>(now - start).count();
            if (!shown && meaningful(desktop->lastCapture())) {
                shown = true;
                meaningfulMs += ms;
            }
            if (!menu &&
                (ui::UiAutomation::isReachable("PlayButton") || ui::UiAutomation::isReachable("PolicyAcceptButton"))) {
                menu = true;
                menuMs += ms;
                gameMs += (core::Time::unscaledTime() - clockAtStart) * 1000.0;
            }
        }
        if (!shown || !menu) {
            state.SkipWithError("no meaningful frame or no menu within 600 frames");
            return;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_meaningful_ms"] = meaningfulMs / n;
    state.counters["menu_interactive_ms"] = menuMs / n;
    state.counters["game_ms"] = gameMs / n;
    state.counters["ours_ms"] = (menuMs - gameMs) / n;
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_StartToFirstMeaningfulFrameAndMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    static XvfbDisplay display;
    if (!display.ok()) {
        std::fprintf(stderr, "render bench: %s\n", display.why().c_str());
        return 0;
    }
    app::Icons::registerNativeSizes();
    // RENDER_BENCH_FRAMES=N runs each mission for exactly N frames (for callgrind's count per frame).
    const char* frames = std::getenv("RENDER_BENCH_FRAMES");
    for (int m = 1; m <= missionCount(); ++m) {
        auto* bench = benchmark::RegisterBenchmark(("BM_MissionFramesPerSecond/mission" + std::to_string(m)).c_str(),
                                                   BM_MissionFramesPerSecond, m)
                          ->Unit(benchmark::kMillisecond)
                          ->UseRealTime();
        if (frames && std::atoi(frames) > 0) {
            bench->Iterations(std::atoi(frames));
        } else {
            bench->MinTime(2.0);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
