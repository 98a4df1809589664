/*
 * Puts several agents on one mesh and checks that they keep apart, that the crowd holds as many as
 * it was sized for and that leaving and rejoining it works. Most tests bake a narrow corridor
 * first, where agents cannot avoid each other by a wide detour. They then step frame by frame and
 * read positions and the system's agent count. The last tests destroy, deactivate or cut off
 * agents in mid-walk, where pointers and crowd membership have to be handled in the right order.
 */
#include <algorithm>

#include "NavFixture.h"

namespace navtest {
namespace {

class CrowdTest : public NavFixture {
protected:
    // A 24 m corridor, 3 m between its walls.
    void buildCorridor() {
        levelRoot();
        ground({30.f, 1.f, 10.f});
        // The walls are 0.5 m thick and centred at z = 1.75 and -1.75, so their inner faces stand
        // at 1.5 and -1.5. The crossing test uses that 1.5 as its limit.
        box("WallA", {0.f, 1.5f, 1.75f}, {24.f, 3.f, 0.5f});
        box("WallB", {0.f, 1.5f, -1.75f}, {24.f, 3.f, 0.5f});
        frames(1);
        ASSERT_TRUE(nav().bake(*level));
    }
};

TEST_F(CrowdTest, AgentsCrossingInACorridorNeverOverlap) {
    buildCorridor();
    nav::NavAgent* a = agentAt({-10.f, 0.f, 0.f}, "A");
    nav::NavAgent* b = agentAt({10.f, 0.f, 0.f}, "B");
    frames(1);
    ASSERT_TRUE(a->setDestination({10.f, 0.f, 0.f}));
    ASSERT_TRUE(b->setDestination({-10.f, 0.f, 0.f}));

    float closest = 1e9f;
    for (int i = 0; i < 60 * 20; ++i) {
        frames(1);
        const Vec3 pa = a->transform().position(), pb = b->transform().position();
        // The smallest gap is tracked on each frame because the agents meet only briefly; the end
        // positions would not show an overlap. Height is left out, so a difference in y cannot
        // pass for distance.
        closest = std::min(closest, glm::distance(core::Vec2(pa.x, pa.z), core::Vec2(pb.x, pb.z)));
        ASSERT_LT(std::abs(pa.z), 1.5f) << "inside the corridor";
        ASSERT_LT(std::abs(pb.z), 1.5f) << "inside the corridor";
    }
    EXPECT_GT(closest, a->radius + b->radius - 0.1f);
    EXPECT_LT(glm::distance(a->transform().position(), Vec3(10.f, 0.f, 0.f)), 0.3f) << "got past";
    EXPECT_LT(glm::distance(b->transform().position(), Vec3(-10.f, 0.f, 0.f)), 0.3f) << "got past";
}

TEST_F(CrowdTest, ASquadHeadingForOnePointKeepsApart) {
    buildCorridor();
    std::vector<nav::NavAgent*> squad;
    // They start 1.2 m apart in a row, from x = -10 to -5.2. Arrival is not checked, since five
    // agents that keep their distance cannot all stand on one point.
    for (int i = 0; i < 5; ++i) squad.push_back(agentAt({-10.f + 1.2f * static_cast<float>(i), 0.f, 0.f}));
    frames(1);
    for (nav::NavAgent* agent : squad) agent->setDestination({8.f, 0.f, 0.f});
    for (int i = 0; i < 60 * 10; ++i) {
        frames(1);
        for (std::size_t m = 0; m < squad.size(); ++m)
            for (std::size_t n = m + 1; n < squad.size(); ++n) {
                const Vec3 p = squad[m]->transform().position(), q = squad[n]->transform().position();
                ASSERT_GT(glm::distance(core::Vec2(p.x, p.z), core::Vec2(q.x, q.z)), 2.f * kRadius - 0.1f)
                    << "frame " << i;
            }
    }
}

// A mesh's crowd holds BakeSettings::maxAgents; a level that knows it holds more reserves room
// for them, and those already walking rejoin the larger crowd with their destinations.
TEST_F(CrowdTest, ALevelReservesACrowdForEveryoneWhoWalksIt) {
    buildStandardLevel();
    frames(1);
    ASSERT_TRUE(nav().bake(*level));
    const int defaultSize = nav::BakeSettings{}.maxAgents;
    ASSERT_EQ(mesh().crowdCapacity(), defaultSize);
    std::vector<nav::NavAgent*> agents;
    // Fills rows of 26 agents, 0.9 m apart in x and 1.2 m in z. Agent 27 is in column 1 of row 1,
    // at (-11.1, -6.8).
    for (int i = 0; i < defaultSize + 36; ++i)
        agents.push_back(agentAt({-12.f + 0.9f * static_cast<float>(i % 26), 0.f, -8.f + 1.2f * (i / 26)}));
    frames(1);
    const auto onMesh = [&] {
        return std::count_if(agents.begin(), agents.end(), [](const nav::NavAgent* a) { return a->isOnNavMesh(); });
    };
    EXPECT_EQ(onMesh(), defaultSize) << "the rest find the crowd full";
    ASSERT_TRUE(agents.front()->setDestination({12.f, 0.f, -8.f}));

    ASSERT_TRUE(nav().reserveAgents(*level, defaultSize + 36));
    EXPECT_EQ(mesh().crowdCapacity(), defaultSize + 36);
    frames(1);
    EXPECT_EQ(onMesh(), defaultSize + 36);
    EXPECT_TRUE(agents.front()->hasPath()) << "kept its destination";
    // Asking for less never shrinks it; asking past the bound gets the bound.
    EXPECT_TRUE(nav().reserveAgents(*level, 10));
    EXPECT_EQ(mesh().crowdCapacity(), defaultSize + 36);
    // A false result does not mean that nothing changed: the crowd still grows to kMaxCrowd, and
    // the agents in it stay on the mesh.
    EXPECT_FALSE(nav().reserveAgents(*level, nav::NavMeshSystem::kMaxCrowd + 1));
    EXPECT_EQ(mesh().crowdCapacity(), nav::NavMeshSystem::kMaxCrowd);
    EXPECT_EQ(onMesh(), defaultSize + 36);
}

TEST_F(CrowdTest, DestroyedOrDeactivatedAgentsLeaveTheCrowd) {
    buildCorridor();
    nav::NavAgent* walker = agentAt({-10.f, 0.f, 0.f}, "Walker");
    nav::NavAgent* doomed = agentAt({10.f, 0.f, 0.f}, "Doomed");
    nav::NavAgent* sleeper = agentAt({0.f, 0.f, 0.f}, "Sleeper");
    frames(1);
    EXPECT_EQ(nav().agentCount(), 3u);
    walker->setDestination({10.f, 0.f, 0.f});
    doomed->setDestination({-10.f, 0.f, 0.f});
    frames(60);

    engine.destroy(&doomed->gameObject());  // mid-walk, between frames
    sleeper->gameObject().setActive(false);
    // No frame has run since the destroy and the deactivation, so both take agents out of the
    // count at once. The doomed pointer must not be used from here on.
    EXPECT_EQ(nav().agentCount(), 1u);
    EXPECT_FALSE(sleeper->isOnNavMesh());
    EXPECT_FALSE(sleeper->hasPath());

    // The walker goes straight through where the others stood.
    walk(*walker, 10.f);
    EXPECT_LT(glm::distance(walker->transform().position(), Vec3(10.f, 0.f, 0.f)), 0.15f);

    // Back on: joins again where it is and walks.
    sleeper->gameObject().setActive(true);
    frames(1);
    EXPECT_TRUE(sleeper->isOnNavMesh());
    // Deactivation dropped the path, so the agent needs a new destination after it rejoins.
    ASSERT_TRUE(sleeper->setDestination({-10.f, 0.f, 0.f}));
    walk(*sleeper, 10.f);
    EXPECT_LT(glm::distance(sleeper->transform().position(), Vec3(-10.f, 0.f, 0.f)), 0.15f);

    // Destroyed during a frame by a behaviour, and the component alone.
    class Killer : public core::Behaviour {
    public:
        core::GameObject* victim = nullptr;
        void update() override {
            if (victim) core::Engine::current().destroy(victim);
            // Cleared after the destroy, so that the next update does not pass on a pointer to an
            // object that is gone.
            victim = nullptr;
        }
    };
    sleeper->setDestination({10.f, 0.f, 0.f});
    frames(10);
    scene().createObject("Killer")->addComponent<Killer>()->victim = &sleeper->gameObject();
    frames(3);
    EXPECT_EQ(nav().agentCount(), 1u);
    // Removes only the component; its game object stays in the scene.
    engine.destroy(walker);
    frames(3);
    EXPECT_EQ(nav().agentCount(), 0u);
}

TEST_F(CrowdTest, AgentsOfARemovedLevelWaitForTheNextMesh) {
    buildCorridor();
    core::GameObject* soldier = scene().createObject("Soldier", &level->transform());
    soldier->transform().setPosition({-10.f, 0.f, 0.f});
    auto* agent = soldier->addComponent<nav::NavAgent>();
    frames(1);
    agent->setDestination({10.f, 0.f, 0.f});
    frames(30);
    const Vec3 at = soldier->transform().position();

    nav().remove(*level);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->pathPending()) << "its destination waits for a mesh";
    frames(30);
    EXPECT_LT(glm::distance(soldier->transform().position(), at), 1e-3f);

    ASSERT_TRUE(nav().bake(*level));  // re-baked: walks on from where it stood
    // No new setDestination is needed: the one given before the removal stayed pending and is
    // taken up with the new mesh.
    walk(*agent, 15.f);
    EXPECT_LT(glm::distance(soldier->transform().position(), Vec3(10.f, 0.f, 0.f)), 0.15f);

    engine.destroy(level);  // the mesh goes with its root, the agent with it
    frames(2);
    EXPECT_EQ(nav().meshCount(), 0u);
    EXPECT_EQ(nav().agentCount(), 0u);
}

}  // namespace
}  // namespace navtest
