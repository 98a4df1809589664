// Soldiers beside the 16.7 ms budget of a 60 fps frame. One frame of the mission scene with 40
// and with 100 alerted soldiers (mean, median and p99 per frame): their firing rays (cast every frame while they aim),
// their agents on the navmesh, their behaviour sequences and health bars, the animator of each. The soldiers are of
// every fighting category, with points to run to, cover to take and firing points to walk along;
// a low wall before the player takes most of the fire, and the player is patched up now and then
// so the mission never ends. And what a level's navmesh costs when a mission opens.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "CallTimes.h"
#include "MissionFrames.h"
#include "characters/NavMeshBaker.h"
#include "characters/TerroristController.h"
#include "mission/GameController.h"
#include "mission/Globals.h"
#include "platform/core/Engine.h"
#include "platform/files/DataFolder.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/ui/UiAutomation.h"
#include "scenes/ContentPaths.h"
#include "scenes/SceneCatalog.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.f / 60.f;

nlohmann::json soldier(int i) {
    static const char* const categories[] = {"Chief",    "Commandor",      "Soldier",    "Ranger",
                                             "Tactical", "TacticalExpert", "CustomCover"};
    const float x = static_cast<float>(i % 10) * 6.f - 27.f;
    const float z = 25.f + static_cast<float>(i / 10) * 10.f;
    nlohmann::json s = {{"name", "Soldier" + std::to_string(i)},
                        {"TypeOfEnemies", categories[i % 7]},
                        {"position", {x, 0, z}},
                        {"rotationY", 180},
                        {"AlertPoints", {{x - 2, 0, z - 3}, {x + 2, 0, z - 3}}},
                        {"CoverPoints", {{x, 0, z + 3}}},
                        {"MoveWhileFire", {{x - 2, 0, z}, {x + 2, 0, z}}},
                        {"PingPong", true},
                        {"runSpeed", 5}};
    if (i % 7 == 6) s["MyName"] = "CoverThenAlertAndAttack";
    if (i % 7 == 4) s["isCoverInOut"] = i % 2 == 0;
    return s;
}

// The shipped content with mission 1 replaced by a yard of soldiers, ten to a row.
fs::path writeContent(int soldiers) {
    const fs::path dir = fs::temp_directory_path() / "sniper-bench-soldiers";
    fs::remove_all(dir);
    fs::copy(fs::path(SNIPER_CONTENT_DIR), dir, fs::copy_options::recursive);
    nlohmann::json enemies = nlohmann::json::array();
    for (int i = 0; i < soldiers; ++i) enemies.push_back(soldier(i));
    const fs::path file = dir / "missions" / "mission01.json";
    nlohmann::json mission = nlohmann::json::parse(std::ifstream(file));
    mission.merge_patch({{"levelTimer", 3600},
                         {"playerStartingPosition", {0, 0, -10}},
                         {"startRotationAngles", {0, 0, 0}},
                         {"levelConditions", {{"totalEnemies", soldiers}}},
                         {"geometry",
                          {{{"name", "Ground"}, {"center", {0, -0.5, 60}}, {"size", {120, 1, 180}}},
                           {{"name", "LowWall"}, {"center", {0, 0.9, -6}}, {"size", {30, 1.8, 0.4}}},
                           {{"name", "CrateA"}, {"center", {-12, 0.6, 18}}, {"size", {2, 1.2, 2}}},
                           {{"name", "CrateB"}, {"center", {10, 0.6, 40}}, {"size", {2, 1.2, 2}}}}},
                         {"enemies", enemies}});
    std::ofstream(file) << mission.dump(1);
    return dir;
}

void BM_FrameWithAlertedSoldiers(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    files::DataFolder::setPath(fs::temp_directory_path() / "sniper-bench-data");
    scenes::ContentPaths::setRoot(writeContent(static_cast<int>(state.range(0))));
    core::Engine engine;
    scenes::SceneCatalog::registerAll(engine.sceneRegistry());
    mission::Globals::currentLevelNumber = 1;
    engine.loadScene("Gameplay");
    for (int i = 0; i < 270; ++i) engine.tick(kFrame);
    ui::UiAutomation::click("StartMissionButton");
    for (const auto& s : characters::TerroristController::all(engine.activeScene())) s->getAlert();
    // Past the first seconds, so every soldier is into its cycle.
    for (int i = 0; i < 600; ++i) engine.tick(kFrame);
    mission::GameController* gc = mission::GameController::Instance.get();

    timeMissionFrames(state, engine, *gc, kFrame);
    int aiming = 0;
    for (const auto& s : characters::TerroristController::all(engine.activeScene())) aiming += s->animBool("IsShoot");
    state.counters["soldiers"] = static_cast<double>(characters::TerroristController::all(engine.activeScene()).size());
    state.counters["aiming_now"] = aiming;
    state.counters["fits_in_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
    scenes::ContentPaths::setRoot({});
}
BENCHMARK(BM_FrameWithAlertedSoldiers)->Arg(40)->Arg(100)->Unit(benchmark::kMicrosecond);

// What opening a shipped mission costs for its navmesh: the bake a level does when it has no mesh
// baked ahead, and loading the one it ships with.
core::GameObject& openShippedLevel(core::Engine& engine, int number) {
    spdlog::set_level(spdlog::level::warn);
    files::DataFolder::setPath(fs::temp_directory_path() / "sniper-bench-data");
    scenes::SceneCatalog::registerAll(engine.sceneRegistry());
    mission::Globals::currentLevelNumber = number;
    engine.loadScene("Gameplay");
    engine.tick(kFrame);
    return *mission::GameController::Instance->levelObj;
}

void BM_BakeShippedLevel(benchmark::State& state) {
    core::Engine engine;
    core::GameObject& level = openShippedLevel(engine, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(nav::NavMeshSystem::instance().bake(level));
    state.counters["fits_in_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BakeShippedLevel)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_LoadShippedLevelBakedAhead(benchmark::State& state) {
    core::Engine engine;
    core::GameObject& level = openShippedLevel(engine, static_cast<int>(state.range(0)));
    const fs::path file = level.getComponent<characters::NavMeshBaker>()->bakedFile;
    for (auto _ : state) benchmark::DoNotOptimize(nav::NavMeshSystem::instance().load(level, file));
    state.counters["fits_in_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadShippedLevelBakedAhead)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
