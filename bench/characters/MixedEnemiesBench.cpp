// One frame of the mission scene with 40 and with 100 alerted enemies of all three kinds, beside the 16.7 ms budget of
// a 60 fps frame: soldiers (behaviour sequences, agents, rays every frame while they aim), gunmen (side-stepping,
// running or standing, firing on their scheduled calls) and ship enemies (agents following the player or firing from
// their waypoints, five shots a second, 4 m detector spheres). A low wall before the player takes most of the fire; the
// player is patched up now and then so the mission never ends.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "CallTimes.h"
#include "MissionFrames.h"
#include "characters/EnemyController.h"
#include "characters/ShipEnemy.h"
#include "characters/TerroristController.h"
#include "mission/GameController.h"
#include "mission/Globals.h"
#include "platform/core/Engine.h"
#include "platform/files/DataFolder.h"
#include "platform/ui/UiAutomation.h"
#include "scenes/ContentPaths.h"
#include "scenes/SceneCatalog.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.f / 60.f;
struct Mix {
    int soldiers, gunmen, ships;
};

// A third of each kind, as many as a level may hold (40 gunmen, 16 ship enemies); the soldiers
// take the rest.
Mix mixOf(int total) {
    const int gunmen = std::min(total / 3, 40);
    const int ships = std::min(total / 3, 16);
    return {total - gunmen - ships, gunmen, ships};
}

glm::vec2 spot(int i) {
    return {static_cast<float>(i % 10) * 6.f - 27.f, 25.f + static_cast<float>(i / 10) * 10.f};
}

fs::path writeContent(const Mix& mix) {
    const fs::path dir = fs::temp_directory_path() / "sniper-bench-mixed";
    fs::remove_all(dir);
    fs::copy(fs::path(SNIPER_CONTENT_DIR), dir, fs::copy_options::recursive);
    nlohmann::json soldiers = nlohmann::json::array();
    nlohmann::json gunmen = nlohmann::json::array();
    nlohmann::json ships = nlohmann::json::array();
    int i = 0;
    static const char* const categories[] = {"Soldier", "Ranger", "Tactical", "Chief"};
    for (int n = 0; n < mix.soldiers; ++n, ++i) {
        const glm::vec2 p = spot(i);
        soldiers.push_back({{"name", "Soldier" + std::to_string(n)},
                            {"TypeOfEnemies", categories[n % 4]},
                            {"position", {p.x, 0, p.y}},
                            {"rotationY", 180},
                            {"AlertPoints", {{p.x - 2, 0, p.y - 3}, {p.x + 2, 0, p.y - 3}}},
                            {"CoverPoints", {{p.x, 0, p.y + 3}}}});
    }
    for (int n = 0; n < mix.gunmen; ++n, ++i) {
        const glm::vec2 p = spot(i);
        nlohmann::json g = {{"name", "Gunman" + std::to_string(n)},
                            {"position", {p.x, 0, p.y}},
                            {"rotationY", 180},
                            {"HP", 5000},
                            {"bulletDamage", 1}};
        if (n % 3 == 0) g["sideStep"] = {{"maxMoveTo", {p.x + 3, 0, p.y}}};
        if (n % 3 == 1) g["run"] = {{"moveToPoints", {{p.x, 0, p.y}, {p.x, 0, p.y - 4}}}};
        if (n % 3 == 2) g["cantMove"] = true;
        gunmen.push_back(g);
    }
    static const char* const motions[] = {"FOLLOWER", "STAFER", "CROUCHER", "CHANGE_POSITIONS"};
    for (int n = 0; n < mix.ships; ++n, ++i) {
        const glm::vec2 p = spot(i);
        ships.push_back({{"name", "Deckhand" + std::to_string(n)},
                         {"position", {p.x, 0, p.y}},
                         {"BasicBehavior", "WALKER"},
                         {"AlertMotions", motions[n % 4]},
                         {"TotalHelath", 5000},
                         {"FireDistance", 15},
                         {"DetectorRange", 4},
                         {"Waypoints", {{p.x, 0, p.y}, {p.x + 3, 0, p.y + 2}}}});
    }
    const fs::path file = dir / "missions" / "mission01.json";
    nlohmann::json mission = nlohmann::json::parse(std::ifstream(file));
    mission.merge_patch({{"levelTimer", 3600},
                         {"playerStartingPosition", {0, 0, -10}},
                         {"startRotationAngles", {0, 0, 0}},
                         {"levelConditions", {{"totalEnemies", mix.soldiers}}},
                         {"geometry",
                          {{{"name", "Ground"}, {"center", {0, -0.5, 60}}, {"size", {120, 1, 180}}},
                           {{"name", "LowWall"}, {"center", {0, 0.9, -6}}, {"size", {30, 1.8, 0.4}}}}},
                         {"enemies", soldiers},
                         {"gunmen", gunmen},
                         {"shipEnemies", ships}});
    std::ofstream(file) << mission.dump(1);
    return dir;
}

void BM_FrameWithMixedEnemies(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    files::DataFolder::setPath(fs::temp_directory_path() / "sniper-bench-data");
    scenes::ContentPaths::setRoot(writeContent(mixOf(static_cast<int>(state.range(0)))));
    core::Engine engine;
    scenes::SceneCatalog::registerAll(engine.sceneRegistry());
    mission::Globals::currentLevelNumber = 1;
    engine.loadScene("Gameplay");
    for (int i = 0; i < 270; ++i) engine.tick(kFrame);
    ui::UiAutomation::click("StartMissionButton");
    mission::GameController* gc = mission::GameController::Instance.get();
    core::Scene& scene = engine.activeScene();
    for (const auto& s : characters::TerroristController::all(scene)) s->getAlert();
    for (const auto& g : characters::EnemyController::all(scene)) g->sawPlayerInRange(gc->fpsPlayer.get());
    for (const auto& s : characters::ShipEnemy::all(scene)) s->CanAlert(true);
    // Past the first seconds, so every enemy is into its cycle.
    for (int i = 0; i < 600; ++i) engine.tick(kFrame);

    timeMissionFrames(state, engine, *gc, kFrame);
    state.counters["soldiers"] = static_cast<double>(characters::TerroristController::all(scene).size());
    state.counters["gunmen"] = static_cast<double>(characters::EnemyController::all(scene).size());
    state.counters["ship_enemies"] = static_cast<double>(characters::ShipEnemy::all(scene).size());
    state.counters["fits_in_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
    scenes::ContentPaths::setRoot({});
}
BENCHMARK(BM_FrameWithMixedEnemies)->Arg(40)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
