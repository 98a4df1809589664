/*
 * Drives the player's body through falls, walls, steps, camera-relative walking, a trigger and
 * outside moves, and checks where it ends up. A test builds the rig, usually runs a short time so
 * that the body rests on the floor, then writes to the input and advances the game clock. Results
 * are read from the rig's transform, the walker's velocity and the recorded hook calls.
 */
#include "KitWorld.h"

namespace fpskit_test {
namespace {

using WalkerTest = KitWorld;

TEST_F(WalkerTest, FallsOntoTheFloorOrARoofAndStaysThere) {
    struct Case {
        const char* where;
        float x, groundY;
    };
    // Centred at y 1.5 and 3 m high, so its top is at y 3, the roof case's ground. It covers x 17
    // to 23 and leaves the floor case at x 0 clear.
    box("House", {20.f, 1.5f, 0.f}, {6.f, 3.f, 6.f});
    const Case cases[] = {{"floor", 0.f, 0.f}, {"roof", 20.f, 3.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        buildRig({c.x, c.groundY + 4.f, 0.f});
        // A 4 m drop takes about 0.9 s at earth gravity, so the body has landed with time to
        // spare.
        runSeconds(1.5f);
        EXPECT_TRUE(walker->isGrounded());
        EXPECT_NEAR(rig->transform().position().y, c.groundY, 0.02f);
        runSeconds(1.f);
        EXPECT_NEAR(rig->transform().position().y, c.groundY, 0.02f) << "no sinking or bobbing";
        EXPECT_EQ(walker->velocity().y, 0.f);
        core::Engine::current().destroy(rig);
        tick();
    }
}

TEST_F(WalkerTest, WallsStopTheBodyAtWalkAndSprintSpeed) {
    struct Case {
        float thickness;
        bool sprint;
    };
    // The thin wall at sprint is the hardest case: the longer the step per frame and the thinner
    // the wall, the easier it is to end up beyond it.
    const Case cases[] = {{0.5f, false}, {0.5f, true}, {0.1f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wall " << c.thickness << (c.sprint ? " sprinting" : " walking"));
        core::GameObject* wall = box("Wall", {0.f, 1.5f, 4.f}, {8.f, 3.f, c.thickness});
        buildRig();
        runSeconds(0.3f);
        input->moveY = 1.f;
        input->sprintHeld = c.sprint;
        runSeconds(3.f);
        // The rig's position is the body's centre line, so it must stop one radius short of this
        // face. A 0.5 m wall centred at z 4 has its face at 3.75.
        const float nearFace = 4.f - 0.5f * c.thickness;
        const float z = rig->transform().position().z;
        EXPECT_LT(z, nearFace - walker->radius + 0.02f);
        EXPECT_GT(z, nearFace - walker->radius - 0.1f) << "walked up to the wall";
        EXPECT_NEAR(rig->transform().position().x, 0.f, 0.01f) << "a square hit does not slide sideways";
        core::Engine::current().destroy(rig);
        core::Engine::current().destroy(wall);
        tick();
    }
}

TEST_F(WalkerTest, StepsUpALowStepButNotATallBox) {
    struct Case {
        float height;
        bool climbs;
    };
    const Case cases[] = {{0.2f, true}, {0.6f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // Centred at half its height, the box stands on the floor with its top at the case's
        // height. It covers z 3 to 5, so a much longer walk would go over the far edge and back
        // down to the floor.
        core::GameObject* step = box("Step", {0.f, 0.5f * c.height, 4.f}, {4.f, c.height, 2.f});
        buildRig();
        runSeconds(0.3f);
        input->moveY = 1.f;
        runSeconds(1.6f);  // about 4.8 m: onto the middle of the step if it can
        const core::Vec3 feet = rig->transform().position();
        if (c.climbs) {
            EXPECT_NEAR(feet.y, c.height, 0.03f);
            EXPECT_GT(feet.z, 3.5f);
        } else {
            EXPECT_NEAR(feet.y, 0.f, 0.03f);
            EXPECT_LT(feet.z, 3.f - walker->radius + 0.02f);
        }
        core::Engine::current().destroy(rig);
        core::Engine::current().destroy(step);
        tick();
    }
}

TEST_F(WalkerTest, WalksWhereTheCameraFacesAtItsSpeed) {
    buildRig();
    runSeconds(0.3f);
    // The downward pitch must neither slow the walk nor press the body into the floor. Using the
    // tilted forward vector as it is would scale the speed by cos 20°, about 0.94, which at 3 m/s
    // falls outside the 0.1 tolerance.
    camera->transform().setLocalEulerAngles({20.f, 90.f, 0.f});  // looking a little down, towards +x
    input->moveY = 1.f;
    runSeconds(1.f);
    const core::Vec3 walked = rig->transform().position();
    EXPECT_NEAR(walked.x, walker->walkSpeed, 0.1f);
    EXPECT_NEAR(walked.z, 0.f, 0.01f);
    EXPECT_NEAR(walked.y, 0.f, 0.01f);

    input->sprintHeld = true;
    input->moveY = 0.f;
    input->moveX = -1.f;  // strafe left of +x is +z
    runSeconds(1.f);
    // The first walk left z near 0, so z now holds just the strafe's distance, and one second of
    // it equals the speed.
    EXPECT_NEAR(rig->transform().position().z, walker->sprintSpeed, 0.15f);
}

TEST_F(WalkerTest, PassingThroughATriggerEntersAndExitsOnce) {
    box("BombSite", {0.f, 1.f, 4.f}, {4.f, 2.f, 1.f}, "BombPlant", true);
    buildRig();
    runSeconds(0.3f);
    input->moveY = 1.f;
    // The trigger covers z 3.5 to 4.5. At about 3 m/s the body's centre is near 4.5 by now, and
    // its radius still overlaps the box.
    runSeconds(1.5f);
    EXPECT_EQ(hooks.entered, (std::vector<std::string>{"BombSite"}));
    EXPECT_TRUE(hooks.exited.empty()) << "still inside";
    runSeconds(1.5f);
    EXPECT_GT(rig->transform().position().z, 5.f) << "a trigger does not block";
    EXPECT_EQ(hooks.entered.size(), 1u);
    EXPECT_EQ(hooks.exited, (std::vector<std::string>{"BombSite"}));
}

TEST_F(WalkerTest, TeleportPlacesAndTurnsThePlayer) {
    buildRig();
    runSeconds(0.3f);
    // The target is 2 m above the floor, so the body drops after arriving: x must hold while y is
    // expected at 0. The half turn makes the view face opposite to the world's forward.
    walker->teleport({10.f, 2.f, -5.f}, core::quatFromEulerDegrees({0.f, 180.f, 0.f}));
    tick();
    runSeconds(1.f);
    EXPECT_NEAR(rig->transform().position().x, 10.f, 1e-3f);
    EXPECT_NEAR(rig->transform().position().y, 0.f, 0.02f);
    EXPECT_NEAR(glm::dot(camera->transform().forward(), -core::kForward), 1.f, 1e-3f) << "the view turned with it";
}

TEST_F(WalkerTest, ABodyMovedByTheGameKeepsNoFallSpeed) {
    buildRig({0.f, 40.f, 0.f});
    runSeconds(1.5f);
    // Makes sure there is a large fall speed to lose; without it the check after the move would
    // prove nothing.
    ASSERT_LT(walker->velocity().y, -10.f);
    rig->transform().setPosition({0.f, 2.f, 0.f});  // as a level start point is applied
    tick(2);
    // At 60 frames a second, a kept speed of 10 m/s or more would lose over 0.3 m in two frames,
    // while a fall from rest loses about a centimetre.
    EXPECT_GT(rig->transform().position().y, 1.95f);
    runSeconds(1.5f);
    EXPECT_NEAR(rig->transform().position().y, 0.f, 0.02f);
}

}  // namespace
}  // namespace fpskit_test
