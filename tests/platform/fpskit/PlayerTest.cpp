/*
 * Tests the player's damage entry, death, the aim ray and the auto-shoot input. The damage tests
 * use a bare player component and call it directly, without running frames. The tests of walking,
 * firing and aiming build the whole rig, because there the effect shows only after a frame has
 * carried input and camera direction through the kit. What the game was told is read from the
 * recording hooks.
 */
#include "KitWorld.h"

#include <limits>

namespace fpskit_test {
namespace {

using PlayerTest = KitWorld;

TEST_F(PlayerTest, DamageEntryCallsTheGameFirstThenClampsHealth) {
    struct Case {
        float start, amount, expected;
        bool dead;
    };
    // The cases cover both ends of the range: 5 - 25 would be -20 and stops at 0, 90 + 20 would be
    // 110 and stops at 100, and 1 - 1 lands on 0 and is dead.
    const Case cases[] = {
        {100.f, 30.f, 70.f, false}, {5.f, 25.f, 0.f, true}, {90.f, -20.f, 100.f, false},
        {50.f, -10.f, 60.f, false}, {1.f, 1.f, 0.f, true},  {40.f, 0.f, 40.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " amount " << c.amount);
        // Every case gets its own player, since death is final and would spoil the cases that
        // follow.
        auto* p = scene().createObject("Eye")->addComponent<fpskit::Player>();
        p->health = c.start;
        hooks.damages.clear();
        p->damage(c.amount);
        ASSERT_EQ(hooks.damages.size(), 1u);
        EXPECT_EQ(hooks.damages[0].amount, c.amount);
        EXPECT_EQ(hooks.damages[0].healthBefore, c.start) << "the game hears of the damage before health changes";
        EXPECT_FLOAT_EQ(p->health, c.expected);
        EXPECT_EQ(p->isDead(), c.dead);
    }
}

// A NaN taken into health would stay there, since any sum with it is NaN and comparisons such as
// "at most 0" are false, so the player could not die.
TEST_F(PlayerTest, NonFiniteDamageIsRefusedBeforeTheGameHearsOfIt) {
    auto* p = scene().createObject("Eye")->addComponent<fpskit::Player>();
    p->health = 60.f;
    for (float amount : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(testing::Message() << "amount " << amount);
        p->damage(amount);
        EXPECT_TRUE(hooks.damages.empty());
        EXPECT_EQ(p->health, 60.f);
        EXPECT_FALSE(p->isDead());
    }
    p->damage(60.f);  // and the next real hit still counts
    EXPECT_TRUE(p->isDead());
}

TEST_F(PlayerTest, DeathStopsWalkingAndFiringAndIsFinal) {
    buildRig();
    fpskit::Weapon* m4 = holdWeapon(3);
    // The position is compared later, so the walker must have come to rest before it is read.
    runSeconds(0.5f);  // settle on the floor
    const core::Vec3 before = rig->transform().position();

    player->damage(250.f);
    ASSERT_TRUE(player->isDead());
    EXPECT_EQ(player->health, 0.f);
    ASSERT_FALSE(hooks.stopFires.empty()) << "death runs the kit's stop-fire";

    input->moveY = 1.f;
    input->fireHeld = true;
    // Nothing was fired before death, so the shot count must still be 0 after a second with the
    // trigger held.
    const int rounds = m4->bulletsLeft;
    runSeconds(1.f);
    EXPECT_EQ(m4->bulletsLeft, rounds);
    EXPECT_EQ(hooks.shots, 0);
    const core::Vec3 after = rig->transform().position();
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.z, before.z, 1e-3f);

    // Negative damage heals a living player, as the table above shows, but must not bring back a
    // dead one.
    player->damage(-50.f);
    EXPECT_TRUE(player->isDead());
    EXPECT_EQ(player->health, 0.f);
    EXPECT_EQ(hooks.damages.size(), 2u) << "damage to a dead player still reaches the game";
}

TEST_F(PlayerTest, AimRayColoursTheReticleAndDrivesAutoShootByTag) {
    struct Case {
        const char* tag;
        bool target;
    };
    const Case cases[] = {{"Body", true},       {"Legs", true},      {"Head", true},   {"Civilian", true},
                          {"EnemyBody", false}, {"Untagged", false}, {"Player", false}};
    buildRig();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // The cube spans heights 1.1 to 2.1 straight ahead of the rig, in the path of the aim ray.
        core::GameObject* thing = box("Thing", {0.f, 1.6f, 20.f}, {1.f, 1.f, 1.f}, c.tag);
        input->autoShoot = true;
        // Starts as the opposite of what is expected, so the ray has to press the trigger for a
        // target and release it for anything else.
        input->fireHeld = !c.target;
        tick();
        EXPECT_EQ(player->aimingAtTarget, c.target);
        EXPECT_EQ(player->reticleColor, c.target ? fpskit::Player::kReticleTarget : fpskit::Player::kReticleIdle);
        EXPECT_EQ(input->fireHeld, c.target);

        // Without auto-shoot the ray only colours the reticle.
        input->autoShoot = false;
        input->fireHeld = false;
        tick();
        EXPECT_FALSE(input->fireHeld);
        EXPECT_EQ(player->aimingAtTarget, c.target);
        core::Engine::current().destroy(thing);
        // Lets the destroyed box leave the world before the next case puts its own in the same
        // place.
        tick();
    }
}

TEST_F(PlayerTest, AutoShootFollowsWhereTheCameraLooks) {
    buildRig();
    box("Enemy", {0.f, 1.6f, 30.f}, {1.f, 2.f, 1.f}, "Body");
    // It stands along +x, where a yaw of 90 degrees turns a camera that looked along +z, and its
    // default tag makes it no target.
    box("Crate", {30.f, 1.6f, 0.f}, {1.f, 2.f, 1.f});
    input->setWeaponOperate(true);
    tick();
    EXPECT_TRUE(input->fireHeld);
    camera->transform().setLocalEulerAngles({0.f, 90.f, 0.f});  // now facing the crate
    tick();
    EXPECT_FALSE(input->fireHeld);
    EXPECT_EQ(player->reticleColor, fpskit::Player::kReticleIdle);
    camera->transform().setLocalEulerAngles({0.f, 0.f, 0.f});
    tick();
    EXPECT_TRUE(input->fireHeld);

    // Switching auto-shoot off lets go of the trigger the ray was holding.
    input->setWeaponOperate(false);
    // Checked before any frame runs, so the call itself must release the trigger; the next frame
    // then shows that the ray does not press it again with the enemy still ahead.
    EXPECT_FALSE(input->fireHeld);
    tick();
    EXPECT_FALSE(input->fireHeld);
}

TEST_F(PlayerTest, WeaponOperateHidesTheShootButtonAndStopFireFollowsTheMode) {
    auto* button = scene().createObject("ShootButton");
    auto* state = scene().createObject("Input")->addComponent<fpskit::InputState>();
    state->shootButton = button;
    state->setWeaponOperate(true);
    EXPECT_TRUE(state->autoShoot);
    EXPECT_FALSE(button->activeSelf());

    state->stopFire();
    EXPECT_TRUE(state->canShoot) << "under auto-shoot the game's gate closes, not the kit's";
    state->setWeaponOperate(false);
    EXPECT_TRUE(button->activeSelf());
    state->stopFire();
    EXPECT_FALSE(state->canShoot);
    // Each stopFire() passes on the mode it ran in: true from the call under auto-shoot, then
    // false from the manual one.
    EXPECT_EQ(hooks.stopFires, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace fpskit_test
