#include <functional>

#include "PhysicsFixture.h"
#include "platform/core/Time.h"

namespace physicstest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;

// Moves its object at a constant world velocity in update(), as game code walks a soldier.
class Walker : public core::Behaviour {
public:
    explicit Walker(const Vec3& velocity) : velocity_(velocity) {}
    void update() override { transform().translate(velocity_ * core::Time::deltaTime(), core::Space::World); }

private:
    Vec3 velocity_;
};

// A trigger box 2 x 2 x 2 at the origin, with two behaviours that log what they are sent.
class TriggerTest : public PhysicsFixture {
protected:
    core::GameObject* zone = nullptr;

    void SetUp() override {
        zone = box("Zone", {0.f, 0.f, 0.f}, Vec3(2.f));
        zone->getComponent<physics::BoxCollider>()->setTrigger(true);
        zone->addComponent<Probe>(log, "Zone.a");
        zone->addComponent<Probe>(log, "Zone.b");
    }
    core::GameObject* mover(const Vec3& position) {
        core::GameObject* m = ball("Mover", position, 0.25f);
        m->addComponent<Probe>(log);
        return m;
    }
    void kinematicBody(core::GameObject& m) { m.addComponent<physics::RigidBody>()->setKinematic(true); }
};

enum class Motion { KinematicBody, MovedCollider, SimulatedBody };

const char* motionName(Motion m) {
    switch (m) {
        case Motion::KinematicBody:
            return "KinematicBody";
        case Motion::MovedCollider:
            return "MovedCollider";
        case Motion::SimulatedBody:
            return "SimulatedBody";
    }
    return "";
}
void PrintTo(Motion m, std::ostream* os) {
    *os << motionName(m);
}

class PassThroughTest : public TriggerTest, public ::testing::WithParamInterface<Motion> {};

TEST_P(PassThroughTest, EnterAndExitAreSentOnceToBothObjects) {
    // From x = -3 to x = 3 at 3 m/s; the sphere overlaps the zone for |x| < 1.25.
    core::GameObject* m = mover({-3.f, 0.f, 0.f});
    const Vec3 velocity(3.f, 0.f, 0.f);
    switch (GetParam()) {
        case Motion::KinematicBody:
            kinematicBody(*m);
            m->addComponent<Walker>(velocity);
            break;
        case Motion::MovedCollider:
            m->addComponent<Walker>(velocity);
            break;
        case Motion::SimulatedBody: {
            auto* body = m->addComponent<physics::RigidBody>();
            body->setUseGravity(false);
            body->setVelocity(velocity);  // before it is in the world
            break;
        }
    }

    runFor(0.5f);  // x = -1.5: not yet
    EXPECT_THAT(log, IsEmpty());
    runFor(0.5f);  // x = 0: inside
    EXPECT_THAT(log, UnorderedElementsAre("Zone.a.enter:Mover", "Zone.b.enter:Mover", "Mover.enter:Zone"));
    log.clear();
    runFor(0.3f);  // still inside
    EXPECT_THAT(log, IsEmpty());
    runFor(0.7f);  // x = 3: out
    EXPECT_THAT(log, UnorderedElementsAre("Zone.a.exit:Mover", "Zone.b.exit:Mover", "Mover.exit:Zone"));
    EXPECT_GT(m->transform().position().x, 2.5f);
    log.clear();
    runFor(0.5f);
    EXPECT_THAT(log, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Motions, PassThroughTest,
                         ::testing::Values(Motion::KinematicBody, Motion::MovedCollider, Motion::SimulatedBody),
                         [](const auto& info) { return std::string(motionName(info.param)); });

// Something ends the overlap without any motion; the exit must come once, and only to objects
// that still take call-backs.
struct LeaveCase {
    const char* label;
    std::function<void(core::GameObject& zone, core::GameObject& mover)> leave;
    std::vector<std::string> expected;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.label;
}

class LeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

// Destroys its object from update(), inside a frame, when armed.
class SelfDestruct : public core::Behaviour {
public:
    bool armed = false;
    void update() override {
        if (armed) core::Engine::current().destroy(&gameObject());
    }
};

TEST_P(LeaveTest, ExitIsSentOnceWhenTheOverlapEnds) {
    const LeaveCase& c = GetParam();
    core::GameObject* m = mover({0.3f, 0.f, 0.f});
    kinematicBody(*m);
    m->addComponent<SelfDestruct>();
    frames(3);
    ASSERT_THAT(log, UnorderedElementsAre("Zone.a.enter:Mover", "Zone.b.enter:Mover", "Mover.enter:Zone"));
    log.clear();

    c.leave(*zone, *m);
    frames(5);
    EXPECT_THAT(log, UnorderedElementsAreArray(c.expected));
}

using core::GameObject;

INSTANTIATE_TEST_SUITE_P(
    Cases, LeaveTest,
    ::testing::Values(
        LeaveCase{"MoverDeactivated",
                  [](GameObject&, GameObject& m) { m.setActive(false); },
                  {"Zone.a.exit:Mover", "Zone.b.exit:Mover"}},
        LeaveCase{"MoverColliderDisabled",
                  [](GameObject&, GameObject& m) { m.getComponent<physics::SphereCollider>()->setEnabled(false); },
                  {"Zone.a.exit:Mover", "Zone.b.exit:Mover", "Mover.exit:Zone"}},
        LeaveCase{"MoverDestroyedBetweenFrames",
                  [](GameObject&, GameObject& m) { core::Engine::current().destroy(&m); },
                  {"Zone.a.exit:Mover", "Zone.b.exit:Mover"}},
        LeaveCase{"MoverDestroyedDuringFrame",
                  [](GameObject&, GameObject& m) { m.getComponent<SelfDestruct>()->armed = true; },
                  {"Zone.a.exit:Mover", "Zone.b.exit:Mover"}},
        LeaveCase{"ZoneDeactivated", [](GameObject& zone, GameObject&) { zone.setActive(false); }, {"Mover.exit:Zone"}},
        LeaveCase{"ZoneStopsBeingATrigger",
                  [](GameObject& zone, GameObject&) { zone.getComponent<physics::BoxCollider>()->setTrigger(false); },
                  {"Zone.a.exit:Mover", "Zone.b.exit:Mover", "Mover.exit:Zone"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TriggerTest, ReactivatedColliderEntersAgain) {
    core::GameObject* m = mover({0.3f, 0.f, 0.f});
    kinematicBody(*m);
    frames(2);
    m->setActive(false);
    frames(2);
    log.clear();
    m->setActive(true);
    frames(2);
    EXPECT_THAT(log, UnorderedElementsAre("Zone.a.enter:Mover", "Zone.b.enter:Mover", "Mover.enter:Zone"));
}

// On enter, deactivates (or destroys) the object that came in, as a mine or a pickup would.
class Mine : public core::Behaviour {
public:
    explicit Mine(bool destroy) : destroy_(destroy) {}
    void onTriggerEnter(physics::Collider& other) override {
        if (destroy_) {
            core::Engine::current().destroy(&other.gameObject());
        } else {
            other.gameObject().setActive(false);
        }
    }

private:
    bool destroy_;
};

class CallBackTest : public PhysicsFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(CallBackTest, CallBacksMayRemoveTheCollidersTheyAreToldAbout) {
    const bool destroy = GetParam();
    core::GameObject* mine = box("Mine", {0.f, 0.f, 0.f}, Vec3(2.f));
    mine->getComponent<physics::BoxCollider>()->setTrigger(true);
    mine->addComponent<Mine>(destroy);
    mine->addComponent<Probe>(log);  // after Mine: told about the enter only while it still holds
    for (const char* name : {"First", "Second"}) {
        core::GameObject* m = ball(name, {0.f, 0.f, 0.f}, 0.25f);
        m->addComponent<physics::RigidBody>()->setKinematic(true);
        m->addComponent<Probe>(log);
    }
    frames(4);

    if (destroy) {
        // Destruction waits for the end of the frame; objects on their way out hear nothing more.
        EXPECT_THAT(log, ElementsAre("Mine.enter:First", "Mine.enter:Second", "Mine.exit:First", "Mine.exit:Second"));
    } else {
        // Deactivated at once, inside Mine's call: the rest of the enter is void, the exit is owed.
        EXPECT_THAT(log, ElementsAre("Mine.exit:First", "Mine.exit:Second"));
    }
    EXPECT_EQ(world().colliderCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CallBackTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Destroy" : "Deactivate"; });

TEST_F(TriggerTest, UnloadingTheSceneSendsExitsToKeptObjects) {
    engine.sceneRegistry().add("Empty", [](core::Scene&) {});
    core::GameObject* player = mover({0.f, 0.f, 0.f});
    player->name = "Player";
    kinematicBody(*player);
    engine.dontDestroyOnLoad(player);
    frames(2);
    log.clear();

    engine.loadScene("Empty");
    EXPECT_THAT(log, ElementsAre("Player.exit:Zone"));
    frames(2);
    EXPECT_THAT(log, ElementsAre("Player.exit:Zone"));
    EXPECT_EQ(world().colliderCount(), 1u);
}

TEST_F(TriggerTest, DetectorSunkIntoTheGroundEntersOnceAndLeavesWhenLifted) {
    // A ship's 4 m detector sphere carried 1 m above the ground: most of it is inside the ground.
    core::GameObject* ground = box("Ground", {0.f, -10.5f, 0.f}, {120.f, 1.f, 180.f});
    ground->addComponent<Probe>(log);
    core::GameObject* detector = ball("Detector", {0.f, -9.f, 0.f}, 4.f);
    detector->getComponent<physics::SphereCollider>()->setTrigger(true);
    kinematicBody(*detector);
    detector->addComponent<Probe>(log);
    runFor(1.f);
    EXPECT_THAT(only("Detector"), ElementsAre("Detector.enter:Ground"));
    EXPECT_THAT(only("Ground"), ElementsAre("Ground.enter:Detector"));
    log.clear();

    // Walking along, and up until it just grazes the ground's top (at -10).
    for (float x : {1.f, 2.f, 3.f}) {
        detector->transform().setPosition({x, -9.f, 0.f});
        frames(10);
    }
    detector->transform().setPosition({3.f, -6.01f, 0.f});
    frames(10);
    EXPECT_THAT(log, IsEmpty());

    detector->transform().setPosition({3.f, -5.5f, 0.f});
    frames(2);
    EXPECT_THAT(log, UnorderedElementsAre("Detector.exit:Ground", "Ground.exit:Detector"));
}

TEST_F(TriggerTest, BodyAsleepInsideAZoneStaysInside) {
    // A crate dropped on a floor inside the zone comes to rest and sleeps there.
    box("Floor", {0.f, -1.5f, 0.f}, {10.f, 1.f, 10.f});
    core::GameObject* crate = box("Crate", {0.f, -0.6f, 0.f}, Vec3(0.6f));
    crate->addComponent<physics::RigidBody>();
    crate->addComponent<Probe>(log);
    runFor(0.5f);
    EXPECT_THAT(only("Zone"), UnorderedElementsAre("Zone.a.enter:Crate", "Zone.b.enter:Crate"));
    EXPECT_THAT(only("Crate.enter"), ElementsAre("Crate.enter:Zone"));
    log.clear();
    runFor(5.f);
    EXPECT_TRUE(crate->getComponent<physics::RigidBody>()->isSleeping()) << "the crate should have gone to sleep";
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(TriggerTest, CollidersOfOneObjectOrOneBodyDoNotMeet) {
    // A soldier: a simulated body with a trigger around it and a head box on a child.
    core::GameObject* soldier = object("Soldier", {5.f, 0.f, 0.f});
    soldier->addComponent<physics::CapsuleCollider>();
    soldier->addComponent<physics::RigidBody>()->setUseGravity(false);
    auto* hearing = soldier->addComponent<physics::SphereCollider>();
    hearing->setRadius(3.f);
    hearing->setTrigger(true);
    core::GameObject* head = object("Head", {5.f, 0.8f, 0.f}, &soldier->transform());
    head->addComponent<physics::BoxCollider>()->setSize(Vec3(0.3f));
    head->addComponent<Probe>(log);
    soldier->addComponent<Probe>(log);
    frames(5);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(head->getComponent<physics::BoxCollider>()->attachedRigidBody(),
              soldier->getComponent<physics::RigidBody>());
}

}  // namespace
}  // namespace physicstest
