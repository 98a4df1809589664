/*
 * Places agents on a baked level, steps the engine and checks where they stand, how fast they move
 * and what they report about their path. The fixture builds and bakes the level before a test body
 * starts; a test then adds an agent, runs a frame so that it joins the mesh, gives it a
 * destination and steps on. Stops, teleports, unreachable goals, a late bake and a time scale of
 * zero each interrupt that sequence at a different point. Sixty frames count as one second.
 */
#include <cmath>

#include "NavFixture.h"
#include "platform/core/Time.h"

namespace navtest {
namespace {

class AgentTest : public NavFixture {
protected:
    void SetUp() override {
        buildStandardLevel();
        frames(1);
        // A fatal failure here makes gtest skip the test body, so no test of this fixture runs
        // without a mesh. The order is fixed: the build fills level, a frame passes over the new
        // objects, then the bake reads them.
        ASSERT_TRUE(nav().bake(*level));
    }
};

// Stopping distances: where the agent comes to rest relative to the destination behind the block.
class ArrivalTest : public AgentTest, public ::testing::WithParamInterface<float> {};

TEST_P(ArrivalTest, ReachesTheDestinationAroundTheBlockAndStops) {
    nav::NavAgent* agent = agentAt({-8.f, 0.f, 0.f});
    agent->stoppingDistance = GetParam();
    frames(1);
    ASSERT_TRUE(agent->isOnNavMesh());
    const Vec3 goal{8.f, 0.f, 1.f};
    ASSERT_TRUE(agent->setDestination(goal));
    EXPECT_FALSE(agent->pathPending()) << "planned at once";
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), nav::PathStatus::Complete);
    EXPECT_EQ(agent->destination(), goal);
    const float initial = agent->remainingDistance();
    EXPECT_GT(initial, glm::distance(Vec3(-8.f, 0.f, 0.f), goal)) << "along the path, around the block";

    // Remaining distance shrinks second by second while the agent walks.
    float previous = initial;
    std::vector<Vec3> trail;
    // The loop ends 0.1 m before the stopping distance because an agent at rest no longer gets
    // closer, which would fail the strict comparison. With a stopping distance of 2 it ends once
    // 2.1 m or less remain, or after 20 seconds.
    for (int second = 0; second < 20 && agent->remainingDistance() > agent->stoppingDistance + 0.1f; ++second) {
        for (int i = 0; i < 60; ++i) {
            frames(1);
            trail.push_back(agent->transform().position());
        }
        EXPECT_LT(agent->remainingDistance(), previous) << "second " << second;
        previous = agent->remainingDistance();
    }
    // The last part of the walk joins the trail, so the clearance check below covers braking and
    // arrival too.
    const auto rest = walk(*agent, 5.f);
    trail.insert(trail.end(), rest.begin(), rest.end());

    EXPECT_LE(agent->remainingDistance(), agent->stoppingDistance + nav::NavAgent::kArrivalTolerance);
    const float off = glm::distance(agent->transform().position(), goal);
    EXPECT_LE(off, agent->stoppingDistance + 0.15f);
    // With a stopping distance of 2 the agent must rest between 1.7 and 2.15 m from the goal. With
    // 0 this lower bound is -0.3, which no distance can miss, so the upper one alone decides.
    EXPECT_GE(off, agent->stoppingDistance - 0.3f) << "braked at its stopping distance, not at the goal";
    EXPECT_TRUE(agent->hasPath()) << "an arrived agent keeps its path";
    EXPECT_FALSE(polylineEnters(trail, footprintOf(kBlockCenter, kBlockSize).grown(kRadius * 0.5f)));

    // It stays put.
    const Vec3 stopped = agent->transform().position();
    frames(60);
    EXPECT_LT(glm::distance(agent->transform().position(), stopped), 0.02f);
    EXPECT_LT(glm::length(agent->velocity()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(StoppingDistances, ArrivalTest, ::testing::Values(0.f, 0.5f, 2.f));

TEST_F(AgentTest, WalksAtItsSpeedFacingWhereItGoes) {
    nav::NavAgent* agent = agentAt({-8.f, 0.f, -6.f});
    agent->speed = 2.f;
    agent->angularSpeed = 720.f;
    frames(1);
    ASSERT_TRUE(agent->setDestination({8.f, 0.f, -6.f}));
    // In 90 frames at 2 m/s the agent covers about 3 m of its 16 m route, so the speed is read
    // while it cruises, long before it brakes for the goal.
    frames(90);
    const Vec3 v = agent->velocity();
    EXPECT_NEAR(glm::length(v), 2.f, 0.1f);
    EXPECT_GT(glm::dot(agent->transform().forward(), glm::normalize(v)), 0.98f);
    EXPECT_NEAR(agent->transform().position().y, 0.f, 0.15f) << "feet on the ground";

    // Without rotation updates the object keeps its heading.
    agent->updateRotation = false;
    // Turned to face -z while the new route runs along -x. If the agent still steered its own
    // rotation, forward.z would move away from -1 during the next 60 frames.
    agent->transform().setEulerAngles({0.f, 180.f, 0.f});
    agent->setDestination({-8.f, 0.f, -6.f});
    frames(60);
    EXPECT_GT(glm::length(agent->velocity()), 1.f);
    EXPECT_LT(agent->transform().forward().z, -0.99f);
}

TEST_F(AgentTest, IsStoppedFreezesItAndClearingItWalksOn) {
    nav::NavAgent* agent = agentAt({-8.f, 0.f, -6.f});
    frames(1);
    const Vec3 goal{8.f, 0.f, -6.f};
    ASSERT_TRUE(agent->setDestination(goal));
    frames(30);
    agent->setStopped(true);
    EXPECT_TRUE(agent->isStopped());
    const Vec3 frozen = agent->transform().position();
    const float remaining = agent->remainingDistance();
    // Stopping ends the motion but not the path: after a full second the destination and the
    // remaining distance must read as they did at the stop.
    frames(60);
    EXPECT_LT(glm::distance(agent->transform().position(), frozen), 1e-3f);
    EXPECT_EQ(glm::length(agent->velocity()), 0.f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->destination(), goal);
    EXPECT_NEAR(agent->remainingDistance(), remaining, 1e-3f);

    agent->setStopped(false);
    frames(30);
    EXPECT_GT(glm::distance(agent->transform().position(), frozen), 0.5f);
    walk(*agent, 10.f);
    EXPECT_LT(glm::distance(agent->transform().position(), goal), 0.15f);

    // A destination given while stopped waits for the resume.
    agent->setStopped(true);
    agent->setDestination({-8.f, 0.f, -6.f});
    // The agent already stands at the old goal, so staying within 0.15 m of it shows that the new
    // destination moved nothing. Once resumed, half a second must bring it below x = 7.5.
    frames(30);
    EXPECT_LT(glm::distance(agent->transform().position(), goal), 0.15f);
    agent->setStopped(false);
    frames(30);
    EXPECT_LT(agent->transform().position().x, goal.x - 0.5f);
}

// Destinations that cannot be reached: the agent heads for the nearest reachable point and never
// passes a wall.
struct UnreachableCase {
    const char* label;
    Vec3 goal;
    nav::PathStatus status;
    bool accepted;  // what setDestination returns
};

// gtest finds this overload by argument-dependent lookup and prints the label when a case fails;
// without it the parameter would appear as raw bytes.
void PrintTo(const UnreachableCase& c, std::ostream* os) {
    *os << c.label;
}

class UnreachableTest : public AgentTest, public ::testing::WithParamInterface<UnreachableCase> {};

TEST_P(UnreachableTest, ReportsItAndKeepsOutsideTheWalls) {
    const UnreachableCase& c = GetParam();
    nav::NavAgent* agent = agentAt({0.f, 0.f, -6.f});
    frames(1);
    // A partial path is accepted and walked to its end. An invalid one is refused and leaves no
    // path, and the remaining distance then reads kNoDistance.
    EXPECT_EQ(agent->setDestination(c.goal), c.accepted);
    EXPECT_EQ(agent->pathStatus(), c.status);
    EXPECT_FALSE(agent->pathPending());
    if (c.status == nav::PathStatus::Invalid) {
        EXPECT_FALSE(agent->hasPath());
        EXPECT_EQ(agent->remainingDistance(), nav::NavAgent::kNoDistance);
    }
    const std::vector<Vec3> trail = walk(*agent, 15.f);
    // The whole trail is checked, not just its last point, since an agent could cut through a wall
    // and still end up in a permitted place.
    for (const Vec3& p : trail) {
        ASSERT_FALSE(insideAnyWall(p, 0.f)) << p.x << ", " << p.z;
        ASSERT_FALSE(roomFootprint().contains(p)) << "inside the closed room";
        ASSERT_LT(p.y, 0.3f) << "climbed onto something";
    }
    if (c.status == nav::PathStatus::Partial) {
        // It got as close as the mesh allows and halted there.
        EXPECT_LT(glm::distance(agent->transform().position(), agent->pathEnd()), 0.15f);
        EXPECT_LT(glm::length(agent->velocity()), 0.05f);
    } else {
        EXPECT_LT(flatDistance(agent->transform().position(), Vec3(0.f, 0.f, -6.f)), 0.05f) << "did not move";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Goals, UnreachableTest,
    ::testing::Values(UnreachableCase{"inside the closed room", kRoomCenter, nav::PathStatus::Partial, true},
                      UnreachableCase{"on the tower roof", kTowerCenter + Vec3(0.f, 3.f, 0.f), nav::PathStatus::Partial,
                                      true},
                      UnreachableCase{"far off the level", {200.f, 0.f, 200.f}, nav::PathStatus::Invalid, false}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(AgentTest, AgentEnabledBeforeTheBakeJoinsWhenTheMeshExists) {
    core::GameObject* second = scene().createObject("Level2");
    core::GameObject* floor = scene().createObject("Floor", &second->transform());
    // The floor spans x from 90 to 110 with its top at y = 0, so the start at 95 and the goal at
    // 105 both lie on it.
    floor->transform().setPosition({100.f, -0.5f, 0.f});
    floor->addComponent<physics::BoxCollider>()->setSize({20.f, 1.f, 20.f});
    core::GameObject* soldier = scene().createObject("Soldier", &second->transform());
    soldier->transform().setPosition({95.f, 0.f, 0.f});
    auto* agent = soldier->addComponent<nav::NavAgent>();
    frames(1);
    EXPECT_FALSE(agent->isOnNavMesh()) << "the first level's mesh is not under it";
    EXPECT_TRUE(agent->setDestination({105.f, 0.f, 0.f}));
    EXPECT_TRUE(agent->pathPending());
    EXPECT_EQ(agent->remainingDistance(), nav::NavAgent::kNoDistance);
    frames(10);
    EXPECT_LT(glm::distance(soldier->transform().position(), Vec3(95.f, 0.f, 0.f)), 1e-3f);

    ASSERT_TRUE(nav().bake(*second));
    // No frame runs between the bake and these checks: the bake itself takes in the waiting agent
    // and plans the path to the destination it kept.
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->pathStatus(), nav::PathStatus::Complete);
    walk(*agent, 10.f);
    EXPECT_LT(glm::distance(soldier->transform().position(), Vec3(105.f, 0.f, 0.f)), 0.15f);
}

TEST_F(AgentTest, GameMovesAndWarpsTeleportTheAgent) {
    nav::NavAgent* agent = agentAt({-8.f, 0.f, -6.f});
    frames(1);
    const Vec3 goal{8.f, 0.f, -6.f};
    agent->setDestination(goal);
    frames(20);

    // Moved by game code: stands there and still heads for its destination.
    agent->transform().setPosition({-5.f, 0.f, 7.f});
    frames(2);
    // The 0.2 m leave room for the steps the agent already takes toward its destination in these
    // two frames.
    EXPECT_LT(flatDistance(agent->transform().position(), Vec3(-5.f, 0.f, 7.f)), 0.2f);
    EXPECT_EQ(agent->destination(), goal);
    walk(*agent, 15.f);
    EXPECT_LT(glm::distance(agent->transform().position(), goal), 0.15f);

    // warp() drops the path.
    EXPECT_TRUE(agent->warp({-5.f, 0.3f, 6.f}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_NEAR(agent->transform().position().y, 0.f, 0.15f) << "put on the mesh";
    frames(30);
    EXPECT_LT(flatDistance(agent->transform().position(), Vec3(-5.f, 0.f, 6.f)), 0.01f) << "no path, no walk";
    // A failed warp still has an effect: the agent is off the mesh afterwards, not back at its
    // earlier place.
    EXPECT_FALSE(agent->warp({300.f, 0.f, 0.f})) << "no mesh there";
    EXPECT_FALSE(agent->isOnNavMesh());
}

TEST_F(AgentTest, TimeScaleZeroFreezesAgents) {
    nav::NavAgent* agent = agentAt({-8.f, 0.f, -6.f});
    frames(1);
    agent->setDestination({8.f, 0.f, -6.f});
    frames(20);
    core::Time::setTimeScale(0.f);
    const Vec3 at = agent->transform().position();
    frames(30);
    EXPECT_EQ(agent->transform().position(), at);
    // The scale is set through a static call and not on the agent, so it stays at zero until it is
    // set back; the walk below depends on that.
    core::Time::setTimeScale(1.f);
    frames(30);
    EXPECT_GT(glm::distance(agent->transform().position(), at), 0.5f);
}

}  // namespace
}  // namespace navtest
