// A mission whose navmesh baked ahead was tampered with (a vertex at NaN behind a recomputed
// checksum): the level refuses the file, bakes its own mesh from its colliders, and plays on it.
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>

#include <cstring>
#include <limits>

#include "SoldierFixture.h"
#include "characters/NavMeshBaker.h"
#include "platform/files/TempFolder.h"
#include "platform/nav/NavMeshSystem.h"

namespace soldiertest {
namespace {

using characters::TerroristController;

class TamperedNavMeshFileTest : public missiontest::MissionFixture {};

TEST_F(TamperedNavMeshFileTest, TheLevelBakesItsOwnMeshAndItsSoldiersWalkIt) {
    fs::path shipped;
    for (const auto& entry : fs::directory_iterator(dir / "content" / "navmesh"))
        if (entry.path().filename().string().rfind("mission01-", 0) == 0) shipped = entry.path();
    ASSERT_FALSE(shipped.empty());
    std::string bytes = files::TempFolder::readBytes(shipped);
    // The file: magic, version, 7 settings floats, max agents, layers, tile size, checksum, tile.
    constexpr std::size_t checksumAt = 8 + 4 + 7 * 4 + 4 + 4 + 4, tileAt = checksumAt + 4;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(bytes.data() + tileAt + dtAlign4(sizeof(dtMeshHeader)), &nan, sizeof nan);
    std::uint32_t hash = 2166136261u;  // the file's FNV-1a over the tile
    for (std::size_t i = tileAt; i < bytes.size(); ++i) hash = (hash ^ static_cast<std::uint8_t>(bytes[i])) * 16777619u;
    std::memcpy(bytes.data() + checksumAt, &hash, sizeof hash);
    files::TempFolder::writeBytes(shipped, bytes);

    start(1);
    EXPECT_FALSE(level().getComponent<characters::NavMeshBaker>()->usedBakedFile()) << "the file was refused";
    const nav::NavMeshSystem& nav = nav::NavMeshSystem::instance();
    ASSERT_NE(nav.meshOf(level().gameObject()), nullptr) << "and a mesh baked from the level instead";
    const auto soldiers = level().gameObject().getComponentsInChildren<TerroristController>(true);
    ASSERT_FALSE(soldiers.empty());
    for (const TerroristController* s : soldiers)
        for (const core::Ref<core::Transform>& point : s->WalkingPoints)
            EXPECT_EQ(nav.findPath(s->transform().position(), point->position()).status, nav::PathStatus::Complete)
                << s->gameObject().name << " to " << point->gameObject().name;
    runFor(5.f);  // the soldiers patrol on it
}

}  // namespace
}  // namespace soldiertest
