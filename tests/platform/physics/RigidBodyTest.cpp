/*
 * Runs bodies through the simulation and compares heights, speeds and collision reports with
 * values from simple mechanics. Components are added and configured first, then time is advanced,
 * mostly with runFor(); the force tests tick the engine by hand because they need an exact number
 * of physics steps. Tolerances leave room for the fixed step, which does not line up with the 1/60
 * s frames.
 */
#include "PhysicsFixture.h"
#include "platform/core/Time.h"

namespace physicstest {
namespace {

using ::testing::ElementsAre;

class RigidBodyTest : public PhysicsFixture {
protected:
    // A 20 x 1 x 20 floor whose top is at y = 0.5.
    core::GameObject* floor() {
        core::GameObject* f = box("Floor", {0.f, 0.f, 0.f}, {20.f, 1.f, 20.f});
        f->addComponent<Probe>(log);
        return f;
    }
};

// The parameter is whether the body is added before the collider; both orders must behave the
// same.
class FallingCrateTest : public RigidBodyTest, public ::testing::WithParamInterface<bool> {};

// The crate's centre drops from 5 to 1, where its lower face meets the floor top. Those 4 m take
// about 0.9 s and end at about 8.9 m/s, so it is still in the air at 0.5 s and long at rest by the
// end.
TEST_P(FallingCrateTest, FallsUnderGravityAndComesToRestOnTheFloor) {
    const bool bodyFirst = GetParam();
    core::GameObject* f = floor();
    core::GameObject* crate = object("Crate", {0.f, 5.f, 0.f});
    physics::RigidBody* body = nullptr;
    if (bodyFirst) body = crate->addComponent<physics::RigidBody>();
    crate->addComponent<physics::BoxCollider>();
    if (!bodyFirst) body = crate->addComponent<physics::RigidBody>();
    auto* probe = crate->addComponent<Probe>(log);

    runFor(0.5f);
    // The formula uses the engine's clock, while the body moves in whole steps. At about 4.9 m/s
    // one 0.02 s step is 0.1 m, which the tolerance of 0.15 covers.
    const float t = static_cast<float>(core::Time::time());
    EXPECT_NEAR(crate->transform().position().y, 5.f - 0.5f * 9.81f * t * t, 0.15f) << "free fall";
    EXPECT_LT(body->velocity().y, -3.f);
    EXPECT_TRUE(log.empty());

    runFor(3.f);
    EXPECT_NEAR(crate->transform().position().y, 1.f, 0.03f) << "resting on the floor top";
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
    // The absolute value is needed because q and -q are the same rotation. Above 0.999, the crate
    // is tilted by no more than about 5 degrees.
    EXPECT_GT(std::abs(glm::dot(crate->transform().rotation(), core::Quat(1.f, 0.f, 0.f, 0.f))), 0.999f);
    EXPECT_EQ(f->transform().position(), Vec3(0.f)) << "the floor does not move";

    // One impact, seen from both sides.
    EXPECT_THAT(log, ElementsAre("Floor.hit:Crate", "Crate.hit:Floor"));
    // Lying on the floor for the remaining seconds must not add further entries.
    ASSERT_EQ(probe->collisions.size(), 1u);
    const physics::Collision& hit = probe->collisions[0];
    EXPECT_GT(hit.normal.y, 0.99f) << "pointing from the floor to the crate";
    EXPECT_LT(hit.relativeVelocity.y, -6.f) << "the crate came down fast";
    EXPECT_NEAR(hit.point.y, 0.5f, 0.1f);
    // Each side gets the report from its own view: the normal points towards the receiver and the
    // velocity is the receiver's relative to the other, so both signs flip for the floor.
    const physics::Collision& seenByFloor = f->getComponent<Probe>()->collisions.at(0);
    EXPECT_LT(seenByFloor.normal.y, -0.99f);
    EXPECT_GT(seenByFloor.relativeVelocity.y, 6.f);
}

INSTANTIATE_TEST_SUITE_P(ComponentOrder, FallingCrateTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BodyFirst" : "ColliderFirst"; });

TEST_F(RigidBodyTest, SleepingCrateFallsWhenItsFloorGoes) {
    core::GameObject* f = floor();
    core::GameObject* crate = object("Crate", {0.f, 1.f, 0.f});
    crate->addComponent<physics::BoxCollider>();
    auto* body = crate->addComponent<physics::RigidBody>();
    runFor(3.f);
    // The test proves something only if the crate is asleep here, since a sleeping body is not
    // simulated until something wakes it.
    ASSERT_TRUE(body->isSleeping());

    f->setActive(false);
    runFor(0.5f);
    // Falling from y = 1 to below 0 takes about 0.45 s of the 0.5 s, so the crate must wake almost
    // as soon as the floor goes.
    EXPECT_LT(crate->transform().position().y, 0.f);
}

TEST_F(RigidBodyTest, WithoutGravityABodyKeepsItsPlaceAndItsVelocity) {
    core::GameObject* drone = object("Drone", {0.f, 5.f, 0.f});
    drone->addComponent<physics::SphereCollider>();
    auto* body = drone->addComponent<physics::RigidBody>();
    body->setUseGravity(false);
    runFor(1.f);
    EXPECT_NEAR(drone->transform().position().y, 5.f, 1e-4f);

    body->setVelocity({0.f, 0.f, 2.f});
    runFor(1.f);
    EXPECT_NEAR(drone->transform().position().z, 2.f, 0.1f);
    EXPECT_NEAR(body->velocity().z, 2.f, 1e-4f);

    // Gravity back on: it falls again.
    body->setUseGravity(true);
    runFor(0.5f);
    // Half a second of free fall is about 1.2 m, which brings it from 5 to about 3.8.
    EXPECT_LT(drone->transform().position().y, 4.f);
}

struct ForceCase {
    const char* label;
    physics::ForceMode mode;
    float expectedSpeed;  // after one fixed step of 0.02 s, for 10 units along x on a 2 kg body
};

void PrintTo(const ForceCase& c, std::ostream* os) {
    *os << c.label;
}

class ForceModeTest : public RigidBodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityByTheModesRule) {
    core::GameObject* puck = object("Puck", {0.f, 0.f, 0.f});
    puck->addComponent<physics::SphereCollider>();
    auto* body = puck->addComponent<physics::RigidBody>();
    // A mass other than 1 is what separates Force from Acceleration and Impulse from
    // VelocityChange.
    body->setMass(2.f);
    body->setUseGravity(false);
    engine.tick(0.f);  // alive, no step yet

    body->addForce({10.f, 0.f, 0.f}, GetParam().mode);
    engine.tick(core::Time::fixedDeltaTime());  // exactly one step
    EXPECT_NEAR(body->velocity().x, GetParam().expectedSpeed, 1e-4f);
    EXPECT_GT(puck->transform().position().x, 0.f);
    EXPECT_NEAR(body->velocity().y, 0.f, 1e-6f);

    // Continuous forces last one step only.
    engine.tick(core::Time::fixedDeltaTime());
    // If a Force of 10 were kept, the speed would double from 0.1 to 0.2 here; an impulse applied
    // again would go from 5 to 10.
    EXPECT_NEAR(body->velocity().x, GetParam().expectedSpeed, 1e-4f);
}

// Force and Impulse are divided by the mass, Force and Acceleration are multiplied by the step
// time, giving 0.1, 0.2, 5 and 10 m/s.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", physics::ForceMode::Force, 10.f / 2.f * 0.02f},
                                           ForceCase{"Acceleration", physics::ForceMode::Acceleration, 10.f * 0.02f},
                                           ForceCase{"Impulse", physics::ForceMode::Impulse, 10.f / 2.f},
                                           ForceCase{"VelocityChange", physics::ForceMode::VelocityChange, 10.f}),
                         [](const auto& info) { return std::string(info.param.label); });

// Fifty steps that each divide the speed by 1.02 leave 4 / 2.69, about 1.49 m/s. The tolerance
// also admits one step more or less, which changes the result by about 0.03.
TEST_F(RigidBodyTest, DragSlowsABodyDown) {
    core::GameObject* puck = object("Puck", {0.f, 0.f, 0.f});
    puck->addComponent<physics::SphereCollider>();
    auto* body = puck->addComponent<physics::RigidBody>();
    body->setUseGravity(false);
    body->setVelocity({4.f, 0.f, 0.f});
    body->setDrag(1.f);
    runFor(1.f);
    // One second at drag 1 takes about a third off (1 / (1 + 0.02)^50).
    EXPECT_NEAR(body->velocity().x, 4.f / std::pow(1.02f, 50.f), 0.05f);
}

// The door travels 60 x 0.05 = 3 m, from x = -2 to 1, with its front face ending at 1.1. A crate 1
// m wide pushed ahead of it has its centre near 1.6, so 1.4 leaves some slack.
TEST_F(RigidBodyTest, KinematicBodyPushesACrateAside) {
    floor();
    core::GameObject* crate = object("Crate", {0.f, 1.f, 0.f});
    crate->addComponent<physics::BoxCollider>();
    crate->addComponent<physics::RigidBody>();
    core::GameObject* door = box("Door", {-2.f, 1.5f, 0.f}, {0.2f, 2.f, 2.f});
    auto* hinge = door->addComponent<physics::RigidBody>();
    hinge->setKinematic(true);
    runFor(1.f);

    // The door slides through where the crate stands.
    for (int i = 0; i < 60; ++i) {
        // Each move is a quarter of the door's 0.2 m thickness, so it cannot jump past the crate's
        // face between frames.
        door->transform().translate({0.05f, 0.f, 0.f}, core::Space::World);
        frames(1);
    }
    EXPECT_NEAR(door->transform().position().x, 1.f, 1e-4f) << "kinematic bodies go where they are put";
    EXPECT_GT(crate->transform().position().x, 1.4f) << "pushed ahead of the door";
}

}  // namespace
}  // namespace physicstest
