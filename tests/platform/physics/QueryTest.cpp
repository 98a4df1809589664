/*
 * Checks rays and sphere overlaps against colliders whose surfaces can be worked out by hand.
 * Scenes are built and run for a few frames, then often changed and queried again with no frame in
 * between, so the answers must follow the current transforms, layers and enabled states rather
 * than those of the last step. RayFilterTest and MovedColliderTest each run one test body over a
 * table of cases.
 */
#include <functional>
#include <optional>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using physics::layerBit;
using physics::Physics;
using physics::QueryTriggers;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class QueryTest : public PhysicsFixture {};

// Keeps the order the query returned, which is why callers compare with unordered matchers.
std::vector<std::string> names(const std::vector<physics::Collider*>& colliders) {
    std::vector<std::string> out;
    for (const physics::Collider* c : colliders) out.push_back(c->gameObject().name);
    return out;
}

// Target is created before Wall, so returning the first collider added would fail; the nearer one
// has to win by distance.
TEST_F(QueryTest, RayStopsAtTheNearerOfTwoObstacles) {
    box("Target", {0.f, 0.f, 10.f});
    box("Wall", {0.f, 0.f, 5.f});
    frames(1);

    // The direction need not be unit length.
    auto hit = Physics::raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 3.f}, 100.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().name, "Wall");
    // The wall is 1 m thick around z = 5, so its near face is at 4.5. The distance is in world
    // units, not in multiples of the direction: with a direction of length 3 that would give 1.5.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(glm::distance(hit->point, Vec3(0.f, 0.f, 4.5f)), 0.f, 1e-3f);
    // The normal faces back along the ray, towards where it came from.
    EXPECT_GT(glm::dot(hit->normal, Vec3(0.f, 0.f, -1.f)), 0.999f);

    EXPECT_FALSE(Physics::raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 4.f)) << "the wall is beyond maxDistance";
    EXPECT_FALSE(Physics::raycast({0.f, 0.f, 0.f}, {0.f, 0.f, -1.f})) << "nothing behind";

    // All hits come sorted by distance, so Target is second, with its near face at 10 - 0.5 = 9.5.
    std::vector<physics::RaycastHit> all = Physics::raycastAll({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject().name, "Wall");
    EXPECT_EQ(all[1].gameObject().name, "Target");
    EXPECT_NEAR(all[1].distance, 9.5f, 1e-3f);
}

// A ray along +z meets "Front" at z = 5, then "Back" at z = 10.
struct FilterCase {
    // Used as the test's name as well, so it must be unique within the table and valid as a gtest
    // name.
    const char* label;
    int frontLayer;
    bool frontIsTrigger;
    // One bit per layer. Back keeps the default layer 0, so ~layerBit(8) still finds it while
    // layerBit(9) finds neither box.
    physics::LayerMask mask;
    QueryTriggers triggers;
    const char* expected;
};

// gtest finds this by argument-dependent lookup and prints the label in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.label;
}

class RayFilterTest : public PhysicsFixture, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(RayFilterTest, HitsTheFirstColliderTheFilterAccepts) {
    const FilterCase& c = GetParam();
    box("Back", {0.f, 0.f, 10.f});
    core::GameObject* front = box("Front", {0.f, 0.f, 5.f});
    front->getComponent<physics::BoxCollider>()->setTrigger(c.frontIsTrigger);
    frames(1);
    // The layer 8 cases pass only if the mask is tested against the layer the object has at the
    // time of the query, not the one it had when its collider was added.
    front->layer = c.frontLayer;  // changed after it joined the world

    EXPECT_EQ(nameOf(Physics::raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 50.f, c.mask, c.triggers)), c.expected);
    auto all = Physics::raycastAll({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 50.f, c.mask, c.triggers);
    // The single-hit query and the first of all hits must agree under the same filter; the empty
    // check keeps front() from being called on an empty vector.
    EXPECT_EQ(all.empty() ? std::string("(none)") : all.front().gameObject().name, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RayFilterTest,
    ::testing::Values(FilterCase{"AllLayers", 0, false, physics::kAllLayers, QueryTriggers::Ignore, "Front"},
                      FilterCase{"MaskSkipsFrontLayer", 8, false, ~layerBit(8), QueryTriggers::Ignore, "Back"},
                      FilterCase{"MaskOnlyFrontLayer", 8, false, layerBit(8), QueryTriggers::Ignore, "Front"},
                      FilterCase{"MaskMatchesNothing", 8, false, layerBit(9), QueryTriggers::Ignore, "(none)"},
                      FilterCase{"TriggerIgnoredByDefault", 0, true, physics::kAllLayers, QueryTriggers::Ignore,
                                 "Back"},
                      FilterCase{"TriggerOnRequest", 0, true, physics::kAllLayers, QueryTriggers::Collide, "Front"}),
    [](const auto& info) { return std::string(info.param.label); });

// Game code changes a transform between fixed steps; the next query must see the new pose.
struct MoveCase {
    const char* label;
    // Runs before the first frame and may be null, unlike move, which is called unconditionally.
    std::function<void(core::GameObject& mover)> setUp;
    std::function<void(core::GameObject& mover)> move;
    float newDistance;  // along the ray from (3, 0, 0) towards +z
    // False only for ParentScaled: scaling by (8, 8, 1) stretches the box over x from -4 to 4 but
    // leaves it 1 deep, so the rays at x = 0 and x = 3 both meet it at 4.5.
    bool leavesOldPlace = true;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.label;
}

class MovedColliderTest : public PhysicsFixture, public ::testing::WithParamInterface<MoveCase> {};

// The mover starts 1 m wide around x = 0, so the ray at x = 3 can hit it only after the move. No
// frame runs between the move and the two queries that follow it, so a pose refreshed only during
// a step would fail here.
TEST_P(MovedColliderTest, RayHitsItAtItsNewPlaceInTheSameFrame) {
    const MoveCase& c = GetParam();
    core::GameObject* root = object("Root", {0.f, 0.f, 0.f});
    core::GameObject* mover = object("Mover", {0.f, 0.f, 5.f}, &root->transform());
    mover->addComponent<physics::BoxCollider>();
    if (c.setUp) c.setUp(*mover);
    frames(3);
    // Makes sure the mover was really in the world at its old place; without this, a miss there
    // later would prove nothing.
    ASSERT_EQ(nameOf(Physics::raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 50.f)), "Mover");

    c.move(*mover);
    auto atNewPlace = Physics::raycast({3.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 50.f);
    ASSERT_EQ(nameOf(atNewPlace), "Mover");
    EXPECT_NEAR(atNewPlace->distance, c.newDistance, 1e-3f);
    if (c.leavesOldPlace) {
        EXPECT_EQ(nameOf(Physics::raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 50.f)), "(none)");
    }

    // And it stays there through the following steps.
    frames(3);
    // Catches a step that writes the old pose back over the transform, which matters most for
    // bodies whose motion the simulation drives.
    EXPECT_EQ(nameOf(Physics::raycast({3.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 50.f)), "Mover");
}

// With gravity off the simulated mover has nothing pulling it off the ray's line while the steps
// run.
void floating(core::GameObject& o) {
    o.addComponent<physics::RigidBody>()->setUseGravity(false);
}
void kinematic(core::GameObject& o) {
    o.addComponent<physics::RigidBody>()->setKinematic(true);
}
void moveSelf(core::GameObject& o) {
    o.transform().setPosition({3.f, 0.f, 5.f});
}
// The parent is looked up when the move runs, so the reparented case moves Crate and leaves Root
// alone. A mover 5 m ahead of its parent ends at (3, 0, 5), the same place moveSelf puts it.
void moveParent(core::GameObject& o) {
    o.transform().parent()->setPosition({3.f, 0.f, 0.f});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MovedColliderTest,
    ::testing::Values(MoveCase{"StaticColliderMoved", nullptr, moveSelf, 4.5f},
                      MoveCase{"ParentMoved", nullptr, moveParent, 4.5f},
                      // Grown to 8 x 8 x 8 around z = 5, so x = 3 is now inside its width.
                      MoveCase{"ParentScaled", nullptr,
                               [](core::GameObject& o) { o.transform().parent()->setLocalScale(Vec3(8.f, 8.f, 1.f)); },
                               4.5f, false},
                      MoveCase{"KinematicBodyMoved", kinematic, moveSelf, 4.5f},
                      MoveCase{"SimulatedBodyTeleported", floating, moveSelf, 4.5f},
                      MoveCase{"CenterOffsetMoved",
                               [](core::GameObject& o) {
                                   // Shifts the box 1 m along z from its object, so after the move
                                   // its centre is at z = 6 and its near face at 5.5. Dropping the
                                   // offset when the pose is refreshed would give 4.5.
                                   o.getComponent<physics::BoxCollider>()->setCenter({0.f, 0.f, 1.f});
                               },
                               moveSelf, 5.5f},
                      // Hung under another object that then moves: the move reaches it through
                      // its new parent.
                      MoveCase{"ReparentedThenNewParentMoved",
                               [](core::GameObject& o) {
                                   core::GameObject* crate = o.scene().createObject("Crate");
                                   o.transform().setParent(&crate->transform());
                               },
                               moveParent, 4.5f},
                      // Moved while out of the world, then back in.
                      MoveCase{"MovedWhileDisabled",
                               [](core::GameObject& o) {
                                   // One round of leaving and rejoining before the first frame, so
                                   // the move happens on a collider that has already been through
                                   // it.
                                   o.getComponent<physics::BoxCollider>()->setEnabled(false);
                                   o.getComponent<physics::BoxCollider>()->setEnabled(true);
                               },
                               [](core::GameObject& o) {
                                   auto* box = o.getComponent<physics::BoxCollider>();
                                   box->setEnabled(false);
                                   // While disabled the collider is out of the world, so rejoining
                                   // has to pick up the current transform rather than the pose it
                                   // left with.
                                   moveSelf(o);
                                   box->setEnabled(true);
                               },
                               4.5f}),
    [](const auto& info) { return std::string(info.param.label); });

// Rifle sits two levels below Shooter, under Arm, so skipping only direct children would return
// Rifle instead of Wall.
TEST_F(QueryTest, RayPastTheShooterSkipsItsOwnZonesAtAnyDepth) {
    // A soldier at the origin firing along +z: its chest zone and the rifle on its arm lie on the
    // ray before the wall; another soldier's zone stands behind the wall.
    core::GameObject* shooter = object("Shooter", {0.f, 0.f, 0.f});
    core::GameObject* chest = box("Chest", {0.f, 0.f, 0.5f});
    chest->transform().setParent(&shooter->transform());
    core::GameObject* arm = object("Arm", {0.f, 0.f, 1.f}, &shooter->transform());
    core::GameObject* rifle = box("Rifle", {0.f, 0.f, 1.5f}, Vec3(0.2f));
    rifle->transform().setParent(&arm->transform());
    box("Wall", {0.f, 0.f, 5.f});
    core::GameObject* other = object("Other", {0.f, 0.f, 8.f});
    box("OtherChest", {0.f, 0.f, 8.f})->transform().setParent(&other->transform());
    frames(1);

    const Vec3 from(0.f, 0.f, -1.f);
    const Vec3 along(0.f, 0.f, 1.f);
    EXPECT_EQ(nameOf(Physics::raycast(from, along, 50.f)), "Chest");
    auto past = Physics::raycastPast(shooter->transform(), from, along, 50.f);
    ASSERT_TRUE(past);
    EXPECT_EQ(past->gameObject().name, "Wall");
    // From z = -1 to the wall's near face at 4.5 is 5.5 m; the distance still counts from the
    // ray's start, not from where it leaves the skipped zones.
    EXPECT_NEAR(past->distance, 5.5f, 1e-3f);
    // Past the other soldier's own zones, its shot meets the wall from behind.
    EXPECT_EQ(nameOf(Physics::raycastPast(other->transform(), {0.f, 0.f, 10.f}, -along, 50.f)), "Wall");
    // A range of 4 m ends at z = 3, short of the wall, so skipping the shooter's own zones must
    // not extend the ray.
    EXPECT_EQ(nameOf(Physics::raycastPast(shooter->transform(), from, along, 4.f)), "(none)");
    // Every collider here is on the default layer 0, so the mask leaves nothing to hit.
    EXPECT_EQ(nameOf(Physics::raycastPast(shooter->transform(), from, along, 50.f, ~layerBit(0))), "(none)");
}

// What counts is the surface, not the centre: Edge has its centre at 2.4, outside the 2 m sphere,
// but reaches in to 1.9 and is found.
TEST_F(QueryTest, OverlapSphereFindsWhatItTouches) {
    box("Near", {1.f, 0.f, 0.f});          // nearest face at 0.5
    ball("Edge", {2.4f, 0.f, 0.f}, 0.5f);  // reaches in to 1.9
    box("Far", {5.f, 0.f, 0.f});           // starts at 4.5
    ball("OtherLayer", {-1.f, 0.f, 0.f}, 0.5f)->layer = 8;
    box("Zone", {0.f, 0.f, -1.f})->getComponent<physics::BoxCollider>()->setTrigger(true);
    core::GameObject* soldier = object("Soldier", {0.f, 0.f, 1.6f});
    soldier->addComponent<physics::CapsuleCollider>()->setAxis(physics::CapsuleCollider::Axis::Z);  // tip at 0.6
    frames(1);

    const Vec3 center(0.f);
    // Zone is missing because triggers are ignored by default; asking for QueryTriggers::Collide
    // below adds it.
    EXPECT_THAT(names(Physics::overlapSphere(center, 2.f)),
                UnorderedElementsAre("Near", "Edge", "OtherLayer", "Soldier"));
    EXPECT_THAT(names(Physics::overlapSphere(center, 2.f, ~layerBit(8))),
                UnorderedElementsAre("Near", "Edge", "Soldier"));
    EXPECT_THAT(names(Physics::overlapSphere(center, 2.f, physics::kAllLayers, QueryTriggers::Collide)),
                UnorderedElementsAre("Near", "Edge", "OtherLayer", "Soldier", "Zone"));
    // The closest surfaces are 0.5 m away, so a radius of 0.4 touches none of them.
    EXPECT_THAT(names(Physics::overlapSphere(center, 0.4f)), ElementsAre());

    // A soldier walking away this frame is no longer found.
    soldier->transform().setPosition({0.f, 0.f, 4.f});
    EXPECT_THAT(names(Physics::overlapSphere(center, 2.f, ~layerBit(8))), UnorderedElementsAre("Near", "Edge"));
}

TEST_F(QueryTest, DisabledAndUnloadedCollidersAreGoneFromQueries) {
    core::GameObject* wall = box("Wall", {0.f, 0.f, 5.f});
    box("Target", {0.f, 0.f, 10.f});
    frames(1);
    // Takes effect on the very next ray, without a frame, and so does enabling it again.
    wall->getComponent<physics::BoxCollider>()->setEnabled(false);
    EXPECT_EQ(nameOf(Physics::raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f})), "Target");
    wall->getComponent<physics::BoxCollider>()->setEnabled(true);
    EXPECT_EQ(nameOf(Physics::raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f})), "Wall");

    // Crate has a collider alone and Barrel a collider with a body, so the unload has to clean up
    // both kinds.
    engine.sceneRegistry().add("Range", [](core::Scene& s) {
        s.createObject("Crate")->addComponent<physics::BoxCollider>();
        core::GameObject* barrel = s.createObject("Barrel");
        barrel->transform().setPosition({0.f, 0.f, 3.f});
        barrel->addComponent<physics::CapsuleCollider>();
        barrel->addComponent<physics::RigidBody>();
    });
    engine.sceneRegistry().add("Empty", [](core::Scene&) {});
    engine.loadScene("Range");
    frames(2);
    // Exactly the two colliders of the new scene: Wall and Target must have left with the old one.
    EXPECT_EQ(world().colliderCount(), 2u);
    EXPECT_EQ(nameOf(Physics::raycast({0.f, 0.f, -5.f}, {0.f, 0.f, 1.f})), "Crate");
    engine.loadScene("Empty");
    frames(2);
    EXPECT_EQ(world().colliderCount(), 0u);
    EXPECT_EQ(nameOf(Physics::raycast({0.f, 0.f, -5.f}, {0.f, 0.f, 1.f})), "(none)");
}

}  // namespace
}  // namespace physicstest
