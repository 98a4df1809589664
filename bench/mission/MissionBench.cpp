// The mission scene headless, beside the 16.7 ms frame budget.
// - Opening a mission in a campaign of the shipped missions and in one of 32: the cost must not
//   grow with the campaign.
// - One frame of each shipped mission kept in play: started, every soldier alerted, its countdown
//   held and the player patched up, so that no timed frame is a game-over frame (a run whose
//   mission ends anyway is reported as an error, not as a figure). Mean, median and p99 per frame.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "CallTimes.h"
#include "characters/TerroristController.h"
#include "content/MissionLoader.h"
#include "mission/GameController.h"
#include "mission/Globals.h"
#include "mission/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/files/DataFolder.h"
#include "platform/ui/UiAutomation.h"
#include "scenes/ContentPaths.h"
#include "scenes/SceneCatalog.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.f / 60.f;

void reportFit(benchmark::State& state) {
    state.counters["fits_in_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}

void quietScratchData() {
    spdlog::set_level(spdlog::level::warn);
    files::DataFolder::setPath(fs::temp_directory_path() / "sniper-bench-data");
}

int shippedMissionCount() {
    return content::MissionLoader::readIndex(fs::path(SNIPER_CONTENT_DIR) / "missions").count();
}

// The shipped content with the campaign filled up to `missions` by copies of the shipped ones.
fs::path campaignOf(int missions) {
    const fs::path dir = fs::temp_directory_path() / ("sniper-bench-campaign-" + std::to_string(missions));
    fs::remove_all(dir);
    fs::copy(fs::path(SNIPER_CONTENT_DIR), dir, fs::copy_options::recursive);
    const int shipped = shippedMissionCount();
    auto fileOf = [&](int n) {
        char name[32];
        std::snprintf(name, sizeof name, "mission%02d.json", n);
        return dir / "missions" / name;
    };
    for (int n = shipped + 1; n <= missions; ++n) {
        nlohmann::json mission = nlohmann::json::parse(std::ifstream(fileOf((n - 1) % shipped + 1)));
        mission["number"] = n;
        std::ofstream(fileOf(n)) << mission.dump(1);
    }
    return dir;
}

void BM_OpenMissionInCampaign(benchmark::State& state) {
    quietScratchData();
    const int missions = std::max(static_cast<int>(state.range(0)), shippedMissionCount());
    scenes::ContentPaths::setRoot(campaignOf(missions));
    core::Engine engine;
    scenes::SceneCatalog::registerAll(engine.sceneRegistry());
    mission::Globals::currentLevelNumber = 1;
    for (auto _ : state) {
        engine.loadScene("Gameplay");
        benchmark::DoNotOptimize(mission::GameController::Instance.get());
    }
    state.counters["missions"] = missions;
    reportFit(state);
    scenes::ContentPaths::setRoot({});
}
BENCHMARK(BM_OpenMissionInCampaign)->Arg(0)->Arg(32)->Unit(benchmark::kMillisecond);

// Keeps the mission from ending: the countdown wound back up, the player patched up.
void keepInPlay(mission::GameController& gc) {
    if (mission::LevelController* level = gc.currentLevel.get(); level && level->levelTimer < 60.f)
        level->levelTimer = 3600.f;
    if (gc.playerHP < 50.f) gc.takePlayerDamage(-50.f);
}

void BM_MissionFrameInPlay(benchmark::State& state, int number) {
    quietScratchData();
    core::Engine engine;
    scenes::SceneCatalog::registerAll(engine.sceneRegistry());
    mission::Globals::currentLevelNumber = number;
    if (!engine.loadScene("Gameplay")) {
        state.SkipWithError("the mission scene did not build");
        return;
    }
    for (int i = 0; i < 300; ++i) engine.tick(kFrame);
    ui::UiAutomation::click("StartMissionButton");
    const auto soldiers = characters::TerroristController::all(engine.activeScene());
    for (const auto& s : soldiers) s->getAlert();
    mission::GameController& gc = *mission::GameController::Instance;
    for (int i = 0; i < 120; ++i) {
        keepInPlay(gc);
        engine.tick(kFrame);
    }

    CallTimes times;
    for (auto _ : state) {
        keepInPlay(gc);
        const auto before = CallTimes::Clock::now();
        engine.tick(kFrame);
        times.add(CallTimes::Clock::now() - before);
    }
    if (!gc.isMissionStarted || gc.isMissionEnded()) {
        state.SkipWithError("the mission was not in play through the run");
        return;
    }
    times.report(state);
    state.counters["soldiers"] = static_cast<double>(soldiers.size());
    reportFit(state);
}

}  // namespace

int main(int argc, char** argv) {
    for (int n = 1; n <= shippedMissionCount(); ++n)
        benchmark::RegisterBenchmark(("BM_MissionFrameInPlay/" + std::to_string(n)).c_str(), BM_MissionFrameInPlay, n)
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
