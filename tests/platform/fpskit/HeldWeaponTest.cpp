/*
 * Checks that the render component beside the camera mirrors the weapon manager, the weapon in
 * hand and the player. Each test changes input, weapons or health, lets frames run, and then reads
 * the component, which is never written to here. The shot counter is compared as a rise from an
 * earlier reading, while model, lowered and moving are compared as they stand.
 */
#include "KitWorld.h"

#include "platform/render/HeldWeapon.h"

namespace fpskit_test {
namespace {

using render::HeldModel;

// The render data the first-person view draws from, as the renderer finds it: beside the camera.
class HeldWeaponTest : public KitWorld {
protected:
    // The order matters: camera is null until buildRig() has run.
    HeldWeaponTest() {
        buildRig();
        held = camera->getComponent<render::HeldWeapon>();
    }
    render::HeldWeapon* held = nullptr;
};

TEST_F(HeldWeaponTest, ModelFollowsTheWeaponInHand) {
    ASSERT_NE(held, nullptr) << "the rig puts it beside the camera";
    EXPECT_EQ(held->model, HeldModel::None) << "nothing owned, nothing in hand";
    struct Case {
        int number;
        HeldModel model;
        bool flash;  // a gun's muzzle flash goes with it
    };
    const Case cases[] = {{1, HeldModel::Knife, false},
                          {2, HeldModel::Pistol, true},
                          {3, HeldModel::Rifle, true},
                          {4, HeldModel::Sniper, true},
                          {8, HeldModel::Grenade, false}};
    // Weapons taken in earlier rounds stay owned, so each round after the first is also a switch
    // from one weapon to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weapon " << c.number);
        fpskit::Weapon* w = holdWeapon(c.number);
        ASSERT_EQ(weapons->current(), w);
        EXPECT_EQ(held->model, c.model);
        EXPECT_FALSE(held->lowered);
        EXPECT_FLOAT_EQ(held->range, w->range);
        EXPECT_EQ(held->muzzleFlash.get(), w->muzzleFlash.get());
        EXPECT_EQ(held->muzzleFlash.get() != nullptr, c.flash);
    }
}

TEST_F(HeldWeaponTest, ShotCounterRisesOnEachShotOnly) {
    fpskit::Weapon* rifle = holdWeapon(3);
    const std::uint32_t before = held->shots;
    tick(3);
    EXPECT_EQ(held->shots, before) << "no shot, no change";
    input->fireHeld = true;
    // Waits at most 120 frames, two seconds, and stops at the first shot. The rifle had fired
    // nothing before, so its own total must equal the counter's rise.
    for (int frame = 0; frame < 120 && rifle->shotsFired() == 0; ++frame) tick();
    input->fireHeld = false;
    ASSERT_GT(rifle->shotsFired(), 0);
    EXPECT_EQ(held->shots, before + static_cast<std::uint32_t>(rifle->shotsFired()));

    // Rounds fired before a weapon was taken are no new shot.
    weapons->weaponWithNumber(2)->haveWeapon = true;
    tick(30);
    const std::uint32_t afterRifle = held->shots;
    holdWeapon(2);
    // The rifle has fired and the pistol has not, so a counter that merely copied the total of the
    // weapon in hand would change here.
    EXPECT_EQ(held->shots, afterRifle) << "taking the pistol fires nothing";
    holdWeapon(3);
    EXPECT_EQ(held->shots, afterRifle) << "switching back to the rifle fires nothing";
}

TEST_F(HeldWeaponTest, LoweredWhileReloadingAndSwitching) {
    fpskit::Weapon* rifle = holdWeapon(3);
    weapons->weaponWithNumber(2)->haveWeapon = true;
    rifle->bulletsLeft = 1;
    input->reloadPressed = true;
    tick();
    input->reloadPressed = false;
    ASSERT_TRUE(rifle->reloading);
    EXPECT_TRUE(held->lowered) << "reloading";
    runSeconds(rifle->reloadTime + 0.1f);
    ASSERT_FALSE(rifle->reloading);
    EXPECT_FALSE(held->lowered) << "reloaded";

    // holdWeapon() left the put-away time at 0.3 s, so one frame later the switch is still under
    // way and the old model must still show.
    ASSERT_TRUE(weapons->select(2));
    tick();
    ASSERT_TRUE(weapons->isSwitching());
    EXPECT_TRUE(held->lowered) << "putting the rifle away";
    EXPECT_EQ(held->model, HeldModel::Rifle);
    runSeconds(weapons->putAwayTime + 0.1f);
    ASSERT_FALSE(weapons->isSwitching());
    EXPECT_FALSE(held->lowered) << "the pistol is up";
    EXPECT_EQ(held->model, HeldModel::Pistol);
}

TEST_F(HeldWeaponTest, WalkingSwaysAndADeadPlayerHoldsNothing) {
    holdWeapon(4);
    input->moveY = 0.5f;
    tick();
    EXPECT_FLOAT_EQ(held->moving, 0.5f);
    input->moveX = -0.8f;
    tick();
    // The input (-0.8, 0.5) is about 0.94 long, but its sizes add up to 1.3, so exactly 1 fits a
    // capped sum and not the length.
    EXPECT_FLOAT_EQ(held->moving, 1.f) << "at most 1";
    input->moveX = input->moveY = 0.f;

    // Damage equal to the health left brings it to exactly 0, which already counts as dead.
    player->damage(player->health);
    ASSERT_TRUE(player->isDead());
    tick();
    EXPECT_EQ(held->model, HeldModel::None);
    EXPECT_EQ(held->muzzleFlash.get(), weapons->current()->muzzleFlash.get())
        << "still the hand's flash, so it is not drawn in the world";
}

}  // namespace
}  // namespace fpskit_test
