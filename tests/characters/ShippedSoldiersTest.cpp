// The soldiers of the shipped missions on their levels' baked navmesh: every point a soldier is
// given can be walked to from where it stands.
#include "SoldierFixture.h"
#include "platform/nav/NavMeshSystem.h"

namespace soldiertest {
namespace {

using characters::TerroristController;

class ShippedSoldiersTest : public missiontest::MissionFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedSoldiersTest, EverySoldierCanWalkToEachOfItsPointsOnTheBakedNavmesh) {
    open(GetParam());
    const auto soldiers = level().gameObject().getComponentsInChildren<TerroristController>(true);
    ASSERT_FALSE(soldiers.empty());
    const nav::NavMeshSystem& nav = nav::NavMeshSystem::instance();
    ASSERT_NE(nav.meshOf(level().gameObject()), nullptr);
    int points = 0;
    for (const TerroristController* s : soldiers) {
        const core::Vec3 feet = s->transform().position();
        for (const auto* list : {&s->WalkingPoints, &s->AlertPoints, &s->CoverPoints, &s->MoveWhileFire}) {
            for (const core::Ref<core::Transform>& point : *list) {
                ++points;
                const nav::NavPath path = nav.findPath(feet, point->position());
                EXPECT_EQ(path.status, nav::PathStatus::Complete)
                    << s->gameObject().name << " to " << point->gameObject().name;
                if (!path.corners.empty()) {
                    EXPECT_LT(glm::distance(path.corners.back(), point->position()), 0.5f)
                        << s->gameObject().name << " to " << point->gameObject().name;
                }
            }
        }
    }
    EXPECT_GT(points, 0);
}

INSTANTIATE_TEST_SUITE_P(Missions, ShippedSoldiersTest, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace soldiertest
