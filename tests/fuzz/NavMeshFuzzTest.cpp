// Mutated navmesh files, their checksum recomputed as a hostile author would: each is refused, or
// loads and answers queries and moves a crowd without crashing.
#include <gtest/gtest.h>
#include <recastnavigation/DetourCrowd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Mutator.h"
#include "platform/files/TempFolder.h"
#include "platform/nav/NavMesh.h"

namespace {

namespace fs = std::filesystem;

// The file: magic, version, 7 settings floats, max agents, layers, tile size, checksum, tile.
constexpr std::size_t kChecksumAt = 8 + 4 + 7 * 4 + 4 + 4 + 4;
constexpr std::size_t kTileAt = kChecksumAt + 4;

void recomputeChecksum(std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < kTileAt) return;
    std::uint32_t hash = 2166136261u;  // FNV-1a, as the file has it
    for (std::size_t i = kTileAt; i < bytes.size(); ++i) hash = (hash ^ bytes[i]) * 16777619u;
    std::memcpy(bytes.data() + kChecksumAt, &hash, sizeof hash);
}

// Every query a level makes, from points spread over the mesh's bounds and beyond them.
void exercise(nav::NavMesh& mesh, fuzz::Mutator& random) {
    const core::Vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
    auto point = [&] {
        auto along = [&](float a, float b) { return a + (b - a) * static_cast<float>(random.pick(-10, 110)) / 100.f; };
        return core::Vec3{along(lo.x, hi.x), along(lo.y, hi.y), along(lo.z, hi.z)};
    };
    for (int i = 0; i < 4; ++i) {
        const core::Vec3 a = point(), b = point();
        mesh.nearestPoint(a);
        mesh.findPath(a, b);
        mesh.raycast(a, b);
    }
    dtCrowdAgentParams params{};
    params.radius = 0.4f;
    params.height = 1.8f;
    params.maxAcceleration = 8.f;
    params.maxSpeed = 3.f;
    params.collisionQueryRange = 2.f;
    params.pathOptimizationRange = 6.f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    const core::Vec3 start = point();
    const int agent = mesh.crowd().addAgent(&start.x, &params);
    if (agent < 0) return;
    if (const auto goal = mesh.nearestPoint(point())) {
        dtPolyRef ref = 0;
        float onMesh[3];
        const float extents[3] = {2.f, 4.f, 2.f};
        mesh.query().findNearestPoly(&goal->x, extents, &mesh.filter(), &ref, onMesh);
        if (ref) mesh.crowd().requestMoveTarget(agent, ref, onMesh);
    }
    for (int step = 0; step < 10; ++step) mesh.crowd().update(1.f / 60.f, nullptr);
    mesh.crowd().removeAgent(agent);
}

TEST(NavMeshFuzz, MutatedFilesAreRefusedOrAnswerQueries) {
    std::vector<fs::path> navFiles;  // sorted: the same mutants on every file system
    for (const auto& entry : fs::directory_iterator(fs::path(SNIPER_SOURCE_DIR) / "content" / "navmesh"))
        if (entry.path().extension() == ".nav") navFiles.push_back(entry.path());
    std::sort(navFiles.begin(), navFiles.end());
    std::vector<std::vector<std::uint8_t>> seeds;
    for (const fs::path& file : navFiles) {
        const std::string bytes = files::TempFolder::readBytes(file);
        seeds.emplace_back(bytes.begin(), bytes.end());
    }
    ASSERT_FALSE(seeds.empty());
    fuzz::Mutator mutate(20261227);
    int loaded = 0, refused = 0;
    for (int i = 0; i < fuzz::Mutator::runs(1500); ++i) {
        const auto& seed = seeds[static_cast<std::size_t>(i) % seeds.size()];
        // Mostly the tile behind a fresh checksum; now and then the file's own header too.
        std::vector<std::uint8_t> mutant = mutate.binary(seed, i % 8 == 0 ? 0 : kTileAt);
        if (i % 16 == 1) mutant.resize(static_cast<std::size_t>(mutate.pick(0, static_cast<int>(mutant.size()))));
        if (i % 8 != 0) recomputeChecksum(mutant);
        std::unique_ptr<nav::NavMesh> mesh = nav::NavMesh::fromBytes(mutant);
        if (!mesh) {
            ++refused;
            continue;
        }
        ++loaded;
        exercise(*mesh, mutate);
    }
    EXPECT_GT(refused, 0);
    RecordProperty("loaded", loaded);
}

}  // namespace
