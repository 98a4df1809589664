/*
 * Exercises switching between weapons and throwing grenades on a full player rig. Requests reach
 * the manager in three ways: through a sequence that awaits the switch, through a direct select
 * call, or through input flags that the manager's side reads during a frame. A switch takes time,
 * so tests look at the state both midway and after it ends. Input flags stay as written until a
 * test clears them, which is why a release and a frame separate one press from the next.
 */
#include "KitWorld.h"

namespace fpskit_test {
namespace {

// Runs the select-weapon sequence the way game code does: as its own sequence.
struct Selector : core::Behaviour {
    core::Ref<fpskit::WeaponManager> weapons;
    bool finished = false;
    // The flag is set once the awaited switch has ended, so it marks the end of the whole request
    // and not its start. It is not cleared here; a test that runs this again must reset it first.
    core::Sequence run(int number) {
        co_await weapons->selectWeapon(number);
        finished = true;
    }
};

class WeaponManagerTest : public KitWorld {
protected:
    WeaponManagerTest() {
        buildRig();
        selector = scene().createObject("Selector")->addComponent<Selector>();
        selector->weapons = weapons;
        tick();
    }
    // Grants ownership without putting anything in hand. The lookup result is used unchecked, so
    // pass numbers that have a weapon.
    void own(std::initializer_list<int> numbers) {
        for (int n : numbers) weapons->weaponWithNumber(n)->haveWeapon = true;
    }
    // Asks for agreement between the stored number, the current weapon and the active object,
    // because a switch that went halfway could leave them telling different stories. Use it with
    // the number of an existing weapon.
    bool inHand(int number) {
        fpskit::Weapon* w = weapons->weaponWithNumber(number);
        return weapons->currentWeapon == number && weapons->current() == w && w->gameObject().activeSelf();
    }
    Selector* selector = nullptr;
};

TEST_F(WeaponManagerTest, TheFirstWeaponIsInHandWhenThePlayerStartsIfOwned) {
    for (bool owned : {true, false}) {
        SCOPED_TRACE(owned ? "owned" : "not owned");
        // A second rig is needed because the fixture's own has already run a frame, and the
        // starting weapon is chosen when a rig starts. It stands 50 m away so that the two bodies
        // do not meet.
        core::GameObject* other = fpskit::buildPlayerRig(
            scene(), {.name = "Other", .position = {50.f, 0.f, 0.f}, .weapons = shippedWeapons()});
        auto* manager = other->getComponentInChildren<fpskit::WeaponManager>(true);
        // This is an index from zero while weapon numbers count from one, so index 3 is weapon 4.
        // Both this and the ownership must be set before the first tick; a weapon not owned leaves
        // number 0, nothing in hand.
        manager->firstWeapon = 3;  // the sniper, weapon number 4
        manager->weaponAt(3)->haveWeapon = owned;
        tick();
        EXPECT_EQ(manager->currentWeapon, owned ? 4 : 0);
        int active = 0;
        for (const auto& w : manager->weaponsOrder) active += w->activeSelf() ? 1 : 0;
        EXPECT_EQ(active, owned ? 1 : 0) << "only the weapon in hand is active";
    }
}

TEST_F(WeaponManagerTest, SelectWeaponPutsTheOldOneAwayThenTakesTheNew) {
    own({2, 3});
    fpskit::Weapon* pistol = holdWeapon(2);
    fpskit::Weapon* rifle = weapons->weaponWithNumber(3);
    // Pressed before the switch and held right through it, to show that neither gun fires from
    // this old press once the switch is under way.
    input->fireHeld = true;
    selector->startSequence(selector->run(3));
    tick();
    EXPECT_TRUE(weapons->isSwitching());
    EXPECT_TRUE(inHand(2)) << "still putting the pistol away";
    // Read after the first tick, so a round that left before the switch took hold does not count
    // against it.
    const int rounds = pistol->bulletsLeft;
    runSeconds(0.2f);
    EXPECT_EQ(pistol->bulletsLeft, rounds) << "no firing while switching";
    EXPECT_FALSE(selector->finished);

    // With the 0.2 s above this makes about 0.35 s, by which time putting away and taking out must
    // both be done.
    runSeconds(0.15f);
    EXPECT_TRUE(selector->finished);
    EXPECT_TRUE(inHand(3));
    EXPECT_FALSE(pistol->gameObject().activeSelf());
    EXPECT_TRUE(rifle->gameObject().activeSelf());

    // The switch ran the stop-fire: the trigger must be lifted before the new gun fires.
    tick(5);
    EXPECT_EQ(rifle->bulletsLeft, rifle->bulletsPerMag);
    // One frame with the trigger up makes the next hold a new press, and that press fires exactly
    // one round in its first frame.
    input->fireHeld = false;
    tick();
    input->fireHeld = true;
    tick();
    EXPECT_EQ(rifle->bulletsLeft, rifle->bulletsPerMag - 1);
}

TEST_F(WeaponManagerTest, UnownedOrUnknownNumbersChangeNothing) {
    own({2});
    holdWeapon(2);
    for (int number : {1, 3, 4, 0, 7, 9, -1}) {
        SCOPED_TRACE(number);
        // The selector leaves this true after the previous number, which would make the next check
        // pass without a request ending.
        selector->finished = false;
        selector->startSequence(selector->run(number));
        // Checked with no frame in between: a refused request has to run to its end inside
        // startSequence, without waiting even once.
        EXPECT_TRUE(selector->finished) << "a refused request ends at once";
        EXPECT_FALSE(weapons->isSwitching());
        runSeconds(0.5f);
        EXPECT_TRUE(inHand(2));
    }
}

TEST_F(WeaponManagerTest, ALaterRequestReplacesOneStillPuttingAway) {
    own({2, 3, 4});
    holdWeapon(2);
    weapons->select(3);
    // Shorter than the time needed to put a weapon away, so weapon 2 is still in hand when the
    // target changes from 3 to 4.
    runSeconds(0.1f);
    weapons->select(4);
    runSeconds(0.5f);
    EXPECT_TRUE(inHand(4));
    EXPECT_FALSE(weapons->weaponWithNumber(3)->gameObject().activeSelf());

    // Asking for the weapon in hand mid-switch keeps it.
    weapons->select(2);
    runSeconds(0.1f);
    weapons->select(4);
    runSeconds(0.5f);
    EXPECT_TRUE(inHand(4));
    EXPECT_FALSE(weapons->isSwitching());
}

TEST_F(WeaponManagerTest, NextWeaponCyclesOwnedWeaponsOncePerPress) {
    // Weapon 3 is left out on purpose of the test: from 2 the cycle must skip to 4, and from 4 it
    // must wrap to 2.
    own({2, 4});
    holdWeapon(2);
    const int expected[] = {4, 2, 4};
    for (int number : expected) {
        input->selectNextWeaponPressed = true;
        // Longer than a whole switch. If the held flag counted again, the manager would already be
        // on its way to the other weapon.
        runSeconds(0.5f);  // held: one switch only
        input->selectNextWeaponPressed = false;
        tick();
        EXPECT_TRUE(inHand(number)) << "expected weapon " << number << ", have " << weapons->currentWeapon;
    }
}

TEST_F(WeaponManagerTest, GrenadeHeldThrowsOncePerPressAndCyclingPicksTheNext) {
    own({2});
    holdWeapon(2);
    // Counts the explosives of one kind that exist in the scene. Thrown ones must therefore
    // outlast the checks, which come more than a second after the first throw.
    auto flying = [&](bool flashBang) {
        int n = 0;
        for (auto* e : scene().findObjectsOfType<fpskit::Explosive>()) n += e->flashBang == flashBang ? 1 : 0;
        return n;
    };
    input->grenadeHeld = true;
    tick();
    EXPECT_EQ(flying(false), 1);
    EXPECT_EQ(hooks.shots, 1);
    runSeconds(1.f);  // still held: no stream of grenades
    EXPECT_EQ(flying(false), 1);
    EXPECT_TRUE(inHand(2)) << "an offhand throw keeps the gun in hand";
    input->grenadeHeld = false;
    tick();

    input->selectNextGrenadePressed = true;
    runSeconds(0.1f);
    input->selectNextGrenadePressed = false;
    tick();
    EXPECT_EQ(weapons->currentGrenade, 1);
    EXPECT_EQ(weapons->grenadeWeapon.get(), weapons->grenadeOrder[1]->getComponent<fpskit::Weapon>());
    EXPECT_EQ(weapons->grenadeWeaponNumber, 8);

    input->grenadeHeld = true;
    tick();
    // The second throw is of the other kind, and the first grenade is still there, so the two
    // counts tell which one left.
    EXPECT_EQ(flying(true), 1);
    EXPECT_EQ(flying(false), 1);
    EXPECT_EQ(hooks.shots, 2);

    input->selectNextGrenadePressed = true;
    tick();
    input->selectNextGrenadePressed = false;
    tick();
    EXPECT_EQ(weapons->currentGrenade, 0) << "cycling wraps";
}

TEST_F(WeaponManagerTest, EachCountedThrowThrowsOneWhileTheHoldStaysOn) {
    own({2});
    holdWeapon(2);
    // Counts every explosive in the scene, so the expected numbers add up over the test: 1, then
    // 2, then 4.
    auto flying = [&] { return scene().findObjectsOfType<fpskit::Explosive>().size(); };
    input->throwGrenade();
    tick();
    EXPECT_EQ(flying(), 1u);
    runSeconds(0.5f);
    // The hold from the first throw must still be on here. Otherwise the second throw could come
    // from a new press and would not show that throws are counted.
    ASSERT_TRUE(input->grenadeHeld);
    input->throwGrenade();  // a second tap before the first one's hold is released
    tick();
    EXPECT_EQ(flying(), 2u);
    input->throwGrenade();  // two in one frame: two throws
    input->throwGrenade();
    tick();
    EXPECT_EQ(flying(), 4u);
    // Each throw used up its own count, so no later frame can throw again from these calls.
    EXPECT_EQ(input->pendingThrows, 0);
}

TEST_F(WeaponManagerTest, AGrenadeInHandThrowsOncePerTriggerPress) {
    fpskit::Weapon* grenade = weapons->grenadeOrder[0]->getComponent<fpskit::Weapon>();
    grenade->haveWeapon = true;
    holdWeapon(8);
    ASSERT_EQ(weapons->current(), grenade);
    for (int press = 1; press <= 2; ++press) {
        input->fireHeld = true;
        runSeconds(1.5f);  // longer than its fire interval: still one throw
        input->fireHeld = false;
        tick();
        // The counter is not reset between presses, so it equals the number of presses so far.
        EXPECT_EQ(grenade->shotsFired(), press);
    }
}

}  // namespace
}  // namespace fpskit_test
