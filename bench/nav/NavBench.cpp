// Navigation costs beside the 16.7 ms budget of a 60 fps frame: baking a full level (scene
// start), loading the same mesh baked ahead, path queries, and one frame of a crowd of soldiers.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/BoxCollider.h"

namespace {

void reportShare(benchmark::State& state) {
    // How many of these fit in one 16.7 ms frame: (iterations / 60) per second of run time.
    state.counters["fits_in_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}

// A level of the usual size: a 120 x 80 m ground and 60 boxes (houses, walls, crates, a few
// turned), laid out the same way on every run.
core::GameObject* buildLevel(core::Scene& scene) {
    core::GameObject* level = scene.createObject("Level");
    core::GameObject* ground = scene.createObject("Ground", &level->transform());
    ground->transform().setPosition({0.f, -0.5f, 0.f});
    ground->addComponent<physics::BoxCollider>()->setSize({120.f, 1.f, 80.f});
    std::uint32_t seed = 12345u;
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 60; ++i) {
        core::GameObject* box = scene.createObject("Box", &level->transform());
        const core::Vec3 size(next(1.f, 10.f), next(0.8f, 8.f), next(1.f, 10.f));
        box->transform().setPosition({next(-55.f, 55.f), size.y * 0.5f, next(-35.f, 35.f)});
        if (i % 4 == 0) box->transform().setEulerAngles({0.f, next(0.f, 90.f), 0.f});
        box->addComponent<physics::BoxCollider>()->setSize(size);
    }
    return level;
}

struct World {
    core::Engine engine;
    core::GameObject* level;
    World() : level(buildLevel(engine.activeScene())) { engine.tick(1.f / 60.f); }
};

// The argument is the cell size in centimetres (the default bake uses 20).
void BM_BakeLevel60Boxes(benchmark::State& state) {
    World world;
    auto& nav = nav::NavMeshSystem::instance();
    nav::BakeSettings settings;
    settings.cellSize = static_cast<float>(state.range(0)) / 100.f;
    for (auto _ : state) benchmark::DoNotOptimize(nav.bake(*world.level, settings));
    state.counters["polygons"] = static_cast<double>(nav.meshOf(*world.level)->polygonCount());
    reportShare(state);
}
BENCHMARK(BM_BakeLevel60Boxes)->Arg(20)->Arg(30)->Unit(benchmark::kMillisecond);

void BM_LoadBakedLevel(benchmark::State& state) {
    World world;
    auto& nav = nav::NavMeshSystem::instance();
    nav.bake(*world.level);
    const std::vector<std::uint8_t> bytes = nav.meshOf(*world.level)->toBytes();
    for (auto _ : state) benchmark::DoNotOptimize(nav.adopt(*world.level, nav::NavMesh::fromBytes(bytes)));
    state.counters["bytes"] = static_cast<double>(bytes.size());
    reportShare(state);
}
BENCHMARK(BM_LoadBakedLevel)->Unit(benchmark::kMillisecond);

void BM_FindPathAcrossLevel(benchmark::State& state) {
    World world;
    auto& nav = nav::NavMeshSystem::instance();
    nav.bake(*world.level);
    const nav::NavMesh* mesh = nav.meshOf(*world.level);
    std::vector<core::Vec3> corners;
    for (auto _ : state) benchmark::DoNotOptimize(mesh->findPath({-58.f, 0.f, -38.f}, {58.f, 0.f, 38.f}, corners));
    reportShare(state);
}
BENCHMARK(BM_FindPathAcrossLevel)->Unit(benchmark::kMicrosecond);

// 24 soldiers walking between the corners of the level, avoiding each other.
void BM_CrowdFrame24Agents(benchmark::State& state) {
    World world;
    auto& nav = nav::NavMeshSystem::instance();
    nav.bake(*world.level);
    std::vector<nav::NavAgent*> agents;
    for (int i = 0; i < 24; ++i) {
        core::GameObject* soldier = world.engine.activeScene().createObject("Soldier");
        soldier->transform().setPosition({-50.f + 4.f * static_cast<float>(i), 0.f, (i % 2) ? -36.f : 36.f});
        agents.push_back(soldier->addComponent<nav::NavAgent>());
    }
    world.engine.tick(1.f / 60.f);
    for (std::size_t i = 0; i < agents.size(); ++i)
        agents[i]->setDestination({50.f - 4.f * static_cast<float>(i), 0.f, (i % 2) ? 36.f : -36.f});
    for (auto _ : state) world.engine.tick(1.f / 60.f);
    reportShare(state);
}
BENCHMARK(BM_CrowdFrame24Agents)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    spdlog::set_level(spdlog::level::warn);  // one line per bake would bury the table
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
