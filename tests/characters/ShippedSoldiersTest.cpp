// The soldiers of the shipped missions on their levels' navmesh: each level opens with the mesh
// baked ahead for its current geometry, and every point a soldier is given can be walked to from
// where it stands.
#include <set>

#include "SoldierFixture.h"
#include "characters/NavMeshBaker.h"
#include "content/MissionLoader.h"
#include "platform/nav/NavMeshSystem.h"
#include "scenes/LevelBuilder.h"
#include "scenes/SkyDiveScene.h"

namespace soldiertest {
namespace {

using characters::TerroristController;

// Opens a shipped mission by its number, given as the test parameter, and asks the navmesh for a
// path from each soldier to each of its points. The other tests guard the baked files from two
// more sides: a file in the folder must match a current level or the sky dive scene, and a level
// with no matching file must bake its own mesh while loading.
class ShippedSoldiersTest : public missiontest::MissionFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedSoldiersTest, EverySoldierCanWalkToEachOfItsPointsOnTheBakedNavmesh) {
    open(GetParam());
    // Without this check a stale file would go unnoticed, because the level would bake a mesh for
    // itself and the paths below could still succeed.
    EXPECT_TRUE(level().getComponent<characters::NavMeshBaker>()->usedBakedFile())
        << "no mesh baked ahead for this level's geometry: run content/navmesh/bake.script";
    const auto soldiers = level().gameObject().getComponentsInChildren<TerroristController>(true);
    // An empty list would let the loops below pass without testing anything; the points count at
    // the end guards against the same.
    ASSERT_FALSE(soldiers.empty());
    const nav::NavMeshSystem& nav = nav::NavMeshSystem::instance();
    ASSERT_NE(nav.meshOf(level().gameObject()), nullptr);
    int points = 0;
    for (const TerroristController* s : soldiers) {
        const core::Vec3 feet = s->transform().position();
        // Takes the lists by address, so none of them is copied.
        for (const auto* list : {&s->WalkingPoints, &s->AlertPoints, &s->CoverPoints, &s->MoveWhileFire}) {
            for (const core::Ref<core::Transform>& point : *list) {
                ++points;
                const nav::NavPath path = nav.findPath(feet, point->position());
                EXPECT_EQ(path.status, nav::PathStatus::Complete)
                    << s->gameObject().name << " to " << point->gameObject().name;
                // Calling back() on an empty vector is undefined; a path that is not complete has
                // already failed above.
                if (!path.corners.empty()) {
                    // The path must also end near the point itself, not merely somewhere on the
                    // mesh.
                    EXPECT_LT(glm::distance(path.corners.back(), point->position()), 0.5f)
                        << s->gameObject().name << " to " << point->gameObject().name;
                }
            }
        }
    }
    EXPECT_GT(points, 0);
}

// Range leaves out its end, so this runs missions 1 to 8; a ninth needs the end raised to 10.
INSTANTIATE_TEST_SUITE_P(Missions, ShippedSoldiersTest, ::testing::Range(1, 9));

TEST(ShippedNavMeshes, EveryMeshBakedAheadBelongsToAShippedLevelAsItIsNow) {
    const std::filesystem::path content = std::filesystem::path(SNIPER_SOURCE_DIR) / "content";
    const content::MissionFolderResult missions = content::MissionLoader::loadFolder(content / "missions");
    ASSERT_TRUE(missions.ok());
    std::set<std::string> current;
    // The name is computed from the mission and the bake settings, so a file whose name is not in
    // the set belongs to no current level.
    for (const content::MissionDefinition& m : missions.missions)
        current.insert(scenes::LevelBuilder::bakedNavMeshName(m, nav::BakeSettings{}));
    // The sky dive scene is not in the missions folder and names its mesh itself.
    current.insert(scenes::SkyDiveScene::bakedNavMeshName());
    for (const auto& entry : std::filesystem::directory_iterator(content / "navmesh")) {
        // The folder also holds other files, such as the bake script.
        if (entry.path().extension() != ".nav") continue;
        EXPECT_TRUE(current.contains(entry.path().filename().string()))
            << entry.path().filename().string() << " is left from an older level: delete it";
    }
}

class BakedAheadTest : public SoldierFixture {};

TEST_F(BakedAheadTest, ALevelWhoseGeometryChangedBakesItsOwnMeshAndItsSoldiersWalkOnIt) {
    // The shed covers x -1.5 to 1.5 and z 12.5 to 13.5, right across the straight line from the
    // soldier at z = 10 to its first point at z = 16.
    placeSoldiers({soldierAt("Walker", "Soldier", {0, 0, 10},
                             {{"CurrentBehave", "WALKING"}, {"WalkingPoints", {{0, 0, 16}, {6, 0, 16}}}})},
                  nlohmann::json::array({{{"name", "Shed"}, {"center", {0, 1, 13}}, {"size", {3, 2, 1}}}}));
    open(1);
    const characters::NavMeshBaker& baker = *level().getComponent<characters::NavMeshBaker>();
    EXPECT_FALSE(baker.usedBakedFile());
    EXPECT_NE(nav::NavMeshSystem::instance().meshOf(level().gameObject()), nullptr);
    // Having moved more than 1 unit shows that the soldier really walks on the mesh baked for this
    // level.
    EXPECT_GT(glm::distance(soldier("Walker").transform().position(), core::Vec3(0.f, 0.f, 10.f)), 1.f)
        << "walks round the shed";
}

// The bake happens while the scene loads, so the first frame of play does not carry it.
TEST_F(BakedAheadTest, ALevelWithoutAMeshBakedAheadHasItsMeshBeforeTheFirstFrame) {
    placeSoldiers({soldierAt("Walker", "Soldier", {0, 0, 10},
                             {{"CurrentBehave", "WALKING"}, {"WalkingPoints", {{0, 0, 16}, {6, 0, 16}}}})},
                  nlohmann::json::array({{{"name", "Shed"}, {"center", {0, 1, 13}}, {"size", {3, 2, 1}}}}));
    // The scene is loaded directly, with no frame run afterwards, so a mesh found below can only
    // come from loading. The level number has to be set before that.
    mission::Globals::currentLevelNumber = 1;
    ASSERT_TRUE(engine.loadScene("Gameplay"));
    const characters::NavMeshBaker& baker = *level().getComponent<characters::NavMeshBaker>();
    EXPECT_FALSE(baker.usedBakedFile());
    const nav::NavMesh* mesh = nav::NavMeshSystem::instance().meshOf(level().gameObject());
    ASSERT_NE(mesh, nullptr) << "baked as the scene loaded";
    // The shed is in it: a path across goes round.
    const nav::NavPath path = mesh->findPath({0, 0, 10}, {0, 0, 16});
    EXPECT_EQ(path.status, nav::PathStatus::Complete);
    // A straight path has two corners, its start and its end; a third means it bends round the
    // shed.
    EXPECT_GT(path.corners.size(), 2u);
}

}  // namespace
}  // namespace soldiertest
