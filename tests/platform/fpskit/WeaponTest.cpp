/*
 * Fires the shipped guns and checks rate, ammunition, reloading, hits, bullet marks, spread and
 * zoom. The fixture builds a player rig; a test takes a weapon in hand, holds the trigger for a
 * span of game time and compares the weapon's counters with what the hooks recorded. Shots aimed
 * at a box set the spread to zero, so that the ray runs straight along the view. Waits between
 * such shots let the gun's fire interval pass, since a press made too early would not fire.
 */
#include <cmath>

#include "KitWorld.h"
#include "platform/render/BulletMarks.h"
#include "platform/render/MeshRenderer.h"

namespace fpskit_test {
namespace {

class WeaponTest : public KitWorld {
protected:
    WeaponTest() { buildRig(); }

    // Holds the trigger for `seconds` and returns the shots taken.
    int holdFire(float seconds) {
        // The hook's count runs on through the whole test, so the result is a difference and may
        // be taken many times.
        const int before = hooks.shots;
        input->fireHeld = true;
        runSeconds(seconds);
        input->fireHeld = false;
        // Lets the gun see the trigger up, so the next call begins with a fresh press.
        tick();
        return hooks.shots - before;
    }
};

TEST_F(WeaponTest, ShotsOverAHeldTriggerMatchTheFireRateOneRoundEach) {
    struct Case {
        int number;
        float seconds;
    };
    // Short enough that no gun runs dry: the rate alone limits the shots.
    const Case cases[] = {{2, 1.f}, {3, 1.f}, {4, 2.5f}};
    for (const Case& c : cases) {
        fpskit::Weapon* w = holdWeapon(c.number);
        SCOPED_TRACE(w->weaponName);
        const int rounds = w->bulletsLeft;
        const int shots = holdFire(c.seconds);
        // The first shot leaves at once, so a held span of T gives floor(rate * T) or one more.
        const int expected = static_cast<int>(std::floor(w->fireRate * c.seconds));
        // The pistol fires 3 rounds a second, so one second gives floor(3) = 3 shots or, counting
        // the one at time zero, 4.
        EXPECT_GE(shots, expected);
        EXPECT_LE(shots, expected + 1);
        EXPECT_EQ(w->bulletsLeft, rounds - shots);
        EXPECT_EQ(w->shotsFired(), shots);
        // Leaves the gun full again after the case, whatever number of rounds the rate allowed.
        w->bulletsLeft = w->bulletsPerMag;
    }
}

TEST_F(WeaponTest, AnEmptyMagazineReloadsFromTheReserveAndEndsOnce) {
    fpskit::Weapon* pistol = holdWeapon(2);
    // One full magazine of 7 and a part of 3, so the test meets both a complete and a partial
    // refill.
    pistol->spareBullets = 10;
    input->fireHeld = true;
    // The shots leave at 0, 1/3, 2/3 and so on up to 2 s, when the seventh empties the magazine.
    // The reload then starts by itself, with no reload input.
    runSeconds(2.4f);  // 7 rounds at 3 per second are gone after about 2 s
    EXPECT_EQ(pistol->bulletsLeft, 0);
    EXPECT_TRUE(pistol->reloading);
    EXPECT_EQ(hooks.shots, 7);
    runSeconds(0.5f);
    EXPECT_EQ(hooks.shots, 7) << "no shot while reloading";
    EXPECT_EQ(hooks.reloadsEnded, 0);

    // The reload began up to about 0.9 s before this span, so a further full reload time is enough
    // to end it and leaves time for new shots.
    runSeconds(pistol->reloadTime);
    EXPECT_EQ(hooks.reloadsEnded, 1);
    EXPECT_EQ(hooks.bulletsAtReloadEnd, 7) << "the hook sees the refilled magazine";
    // Seven of the ten rounds moved into the magazine. Shots fired since then come out of the
    // magazine and leave this number alone.
    EXPECT_EQ(pistol->spareBullets, 3);
    EXPECT_GT(hooks.shots, 7) << "a held trigger fires on after the reload";

    // The last 3 rounds of the reserve, then an empty gun that cannot reload.
    runSeconds(8.f);
    // The second reload is the 3-round one. With the reserve at 0 the empty gun must not start a
    // third, even though the trigger is still held.
    EXPECT_EQ(hooks.reloadsEnded, 2);
    EXPECT_EQ(pistol->spareBullets, 0);
    EXPECT_EQ(pistol->bulletsLeft, 0);
    EXPECT_FALSE(pistol->reloading);
    // The 7 rounds loaded at the start plus the 10 in reserve: 7 + 7 + 3.
    EXPECT_EQ(hooks.shots, 17);
}

TEST_F(WeaponTest, ReloadPressedStartsAReloadOnlyWhenItCanRefill) {
    struct Case {
        int left, spare;
        bool reloads;
        int leftAfter;
    };
    // A full magazine refuses to reload, and so does an empty reserve. A reserve of -1 does not
    // run out, so 12 rounds become 30; with 5 spare the magazine gets just those, 12 + 5 = 17.
    const Case cases[] = {{30, -1, false, 30}, {12, -1, true, 30}, {12, 0, false, 12}, {12, 5, true, 17}};
    fpskit::Weapon* rifle = holdWeapon(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " left, " << c.spare << " spare");
        rifle->bulletsLeft = c.left;
        rifle->spareBullets = c.spare;
        const int ended = hooks.reloadsEnded;
        input->reloadPressed = true;
        runSeconds(0.2f);  // the HUD holds the flag for 0.2 s
        input->reloadPressed = false;
        // Read after the flag has been up for 0.2 s, so the reload has to take longer than that
        // and go on without the flag.
        EXPECT_EQ(rifle->reloading, c.reloads);
        runSeconds(rifle->reloadTime + 0.1f);
        EXPECT_FALSE(rifle->reloading);
        // Holding the flag over many frames must give one reload, not one for each frame.
        EXPECT_EQ(hooks.reloadsEnded - ended, c.reloads ? 1 : 0);
        EXPECT_EQ(rifle->bulletsLeft, c.leftAfter);
    }
}

TEST_F(WeaponTest, TheShotRayHitsTheNearestColliderAndNotThePlayer) {
    fpskit::Weapon* sniper = holdWeapon(4);
    sniper->spreadDegrees = 0.f;
    // Both targets are centred at eye height on the same line, so distance alone decides which one
    // is hit.
    box("FarHead", {0.f, 1.6f, 40.f}, {1.f, 1.f, 1.f}, "Head");
    core::GameObject* near = box("NearBody", {0.f, 1.6f, 20.f}, {1.f, 1.f, 1.f}, "Body");
    tick();

    // Far shorter than the sniper's fire interval, so exactly one round leaves.
    holdFire(0.05f);
    ASSERT_EQ(hooks.hits.size(), 1u);
    EXPECT_EQ(hooks.hits[0].object, "NearBody");
    // The box is 1 m deep and centred at z 20, so its near face is 19.5 m from the eye.
    EXPECT_NEAR(hooks.hits[0].distance, 19.5f, 0.05f);
    EXPECT_NEAR(glm::dot(hooks.hits[0].direction, core::kForward), 1.f, 1e-4f);

    // Gone from the line of fire: the farther one is hit. A wall in front of it stops the shot.
    near->setActive(false);
    // Waits out the sniper's fire interval; without it the next press would come too early to
    // fire.
    runSeconds(1.5f);
    holdFire(0.05f);
    ASSERT_EQ(hooks.hits.size(), 2u);
    EXPECT_EQ(hooks.hits[1].object, "FarHead");

    box("Wall", {0.f, 1.5f, 10.f}, {6.f, 3.f, 0.3f});
    runSeconds(1.5f);
    holdFire(0.05f);
    ASSERT_EQ(hooks.hits.size(), 3u);
    EXPECT_EQ(hooks.hits[2].object, "Wall");

    // Beyond the range nothing is hit, but the shot still counts.
    sniper->range = 5.f;
    runSeconds(1.5f);
    // The shot count goes up by one while the list of hits stays at three.
    EXPECT_EQ(holdFire(0.05f), 1);
    EXPECT_EQ(hooks.hits.size(), 3u);
}

TEST_F(WeaponTest, AHitPushesARigidBodyAfterTheGameHeardOfIt) {
    fpskit::Weapon* sniper = holdWeapon(4);
    sniper->spreadDegrees = 0.f;
    core::GameObject* crate = box("Crate", {0.f, 1.6f, 8.f}, {0.5f, 0.5f, 0.5f});
    auto* body = crate->addComponent<physics::RigidBody>();
    // Without this the crate would fall from eye height and could be out of the line of fire.
    body->setUseGravity(false);
    tick();
    holdFire(0.05f);
    ASSERT_EQ(hooks.hits.size(), 1u);
    EXPECT_EQ(hooks.hits[0].object, "Crate");
    runSeconds(0.2f);
    // The crate started at rest at z 8, and with the player firing towards +z it can get there
    // through the push alone.
    EXPECT_GT(crate->transform().position().z, 8.01f) << "pushed along the shot";
}

TEST_F(WeaponTest, AShotIntoADrawnBoxLeavesAMarkAtTheHitPointThatStaysOnIt) {
    auto* marks = scene().createObject("Level")->addComponent<render::BulletMarks>();
    // The new component needs a frame before it is the current one, which is where shots leave
    // their marks.
    tick();
    ASSERT_EQ(render::BulletMarks::current(), marks);
    fpskit::Weapon* sniper = holdWeapon(4);
    sniper->spreadDegrees = 0.f;
    // The walls below are centred on this point, so the straight shot meets each of them in the
    // middle.
    const core::Vec3 eye = camera->transform().position();
    struct Case {
        const char* what;
        std::optional<render::MeshShape> mesh;  // none: a bare collider
        bool gameAllows;
        bool marked;
    };
    // A mark needs a drawn box and the game's consent together. Each of the other three cases
    // takes away one of these: no mesh, a mesh that is not a box, or a refusal.
    const Case cases[] = {
        {"a wall", render::MeshShape::Box, true, true},
        {"an unseen collider", std::nullopt, true, false},
        {"a round mesh", render::MeshShape::Sphere, true, false},
        {"a body the game keeps clean", render::MeshShape::Box, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::GameObject* wall = box("Wall", {eye.x, eye.y, 10.f}, {6.f, 3.f, 0.3f});
        if (c.mesh) wall->addComponent<render::MeshRenderer>()->shape = *c.mesh;
        hooks.marksAllowed = c.gameAllows;
        // Empties the ring, so the count after the shot is this case's alone.
        marks->clear();
        tick();
        holdFire(0.05f);
        ASSERT_EQ(marks->count(), c.marked ? 1u : 0u);
        if (c.marked) {
            // On the wall's near face, straight ahead, facing the shooter.
            const auto at = render::BulletMarks::placement(marks->marks()[0]);
            ASSERT_TRUE(at);
            // The wall is 0.3 m thick and centred at z 10, which puts its near face at 10 - 0.15 =
            // 9.85.
            EXPECT_NEAR(glm::distance(at->point, core::Vec3(eye.x, eye.y, 9.85f)), 0.f, 1e-3f);
            EXPECT_NEAR(glm::dot(at->normal, core::Vec3(0.f, 0.f, -1.f)), 1.f, 1e-4f);
            // The wall slides 2 m aside: the mark goes with it; once the wall is gone, so is the mark.
            wall->transform().setPosition(wall->transform().position() + core::Vec3(2.f, 0.f, 0.f));
            // Worked out anew from the wall's present transform, with no frame run since the move.
            const auto moved = render::BulletMarks::placement(marks->marks()[0]);
            ASSERT_TRUE(moved);
            EXPECT_NEAR(glm::distance(moved->point, core::Vec3(eye.x + 2.f, eye.y, 9.85f)), 0.f, 1e-3f);
            wall->setActive(false);
            // An inactive wall already yields no placement, although the mark itself has not been
            // removed from the ring.
            EXPECT_FALSE(render::BulletMarks::placement(marks->marks()[0]));
        }
        engine.destroy(wall);
        // The sniper is shared by all cases, so its fire interval has to pass before the next one
        // shoots.
        runSeconds(1.5f);
    }
}

TEST_F(WeaponTest, TheMarksRingKeepsTheNewest) {
    auto* marks = scene().createObject("Level")->addComponent<render::BulletMarks>();
    core::GameObject* wall = box("Wall", {0.f, 1.f, 5.f}, {4.f, 2.f, 0.2f});
    wall->addComponent<render::MeshRenderer>();
    // Three more than this are added, so the ring wraps and starts over from slot 0.
    const std::size_t n = render::BulletMarks::kCapacity;
    for (std::size_t i = 0; i < n + 3; ++i)
        marks->add(*wall, {static_cast<float>(i) * 0.01f, 1.f, 4.9f}, {0.f, 0.f, -1.f});
    // The count stops at the capacity even though more marks were added.
    EXPECT_EQ(marks->count(), n);
    // The three oldest were overwritten, in the ring's first slots.
    for (std::size_t slot = 0; slot < 3; ++slot)
        EXPECT_NEAR(marks->marks()[slot].localPoint.x, static_cast<float>(n + slot) * 0.01f, 1e-4f);
}

TEST_F(WeaponTest, SpreadIsNarrowerZoomed) {
    fpskit::Weapon* rifle = holdWeapon(3);
    // At 50 m, a face 200 m wide catches shots up to roughly 63 degrees off the axis, so wide ones
    // are measured too and not lost.
    box("Backstop", {0.f, 1.6f, 50.f}, {200.f, 200.f, 1.f});
    tick();
    // Fires one long burst and returns the largest angle between a shot and straight ahead, in
    // degrees.
    auto widestAngle = [&](bool zoomed) {
        input->zoomHeld = zoomed;
        // Lets the zoom change finish before shots are measured; the refill keeps a reload out of
        // the burst.
        runSeconds(0.3f);
        rifle->bulletsLeft = rifle->bulletsPerMag;
        hooks.hits.clear();
        holdFire(2.5f);
        float widest = 0.f;
        // Rounding can lift the dot product of two unit vectors just above 1, where acos gives
        // NaN, so it is capped first.
        for (const auto& hit : hooks.hits)
            widest = std::max(widest, glm::degrees(std::acos(std::min(glm::dot(hit.direction, core::kForward), 1.f))));
        EXPECT_GT(hooks.hits.size(), 10u);
        return widest;
    };
    const float hip = widestAngle(false);
    const float zoomed = widestAngle(true);
    EXPECT_LE(hip, rifle->spreadDegrees + 1e-3f);
    EXPECT_LE(zoomed, rifle->zoomSpreadDegrees + 1e-3f);
    // Holds if at least one hip shot strays past the zoomed limit, which is why the burst must
    // give more than ten samples.
    EXPECT_GT(hip, rifle->zoomSpreadDegrees) << "hip fire spreads wider than zoomed fire";
}

TEST_F(WeaponTest, ZoomMovesTheFieldOfViewAndBack) {
    for (int number : {2, 3, 4}) {
        fpskit::Weapon* w = holdWeapon(number);
        SCOPED_TRACE(w->weaponName);
        ASSERT_FLOAT_EQ(camera->fieldOfView, w->normalFieldOfView);
        input->zoomHeld = true;
        tick();
        // After a single frame the view must be strictly between its two ends: a jump would fail
        // one check and a late start the other.
        EXPECT_LT(camera->fieldOfView, w->normalFieldOfView);
        EXPECT_GT(camera->fieldOfView, w->zoomFieldOfView) << "the zoom takes a moment";
        runSeconds(w->zoomTime + 0.05f);
        // Equal to the target and not merely near it, so the change has to finish exactly on its
        // end value.
        EXPECT_FLOAT_EQ(camera->fieldOfView, w->zoomFieldOfView);
        input->zoomHeld = false;
        runSeconds(w->zoomTime + 0.05f);
        EXPECT_FLOAT_EQ(camera->fieldOfView, w->normalFieldOfView);
    }
    // Putting a zoomed weapon away gives the camera back its normal view.
    fpskit::Weapon* sniper = weapons->current();
    // The loop ended with weapon 4 in hand, so this zooms the sniper.
    input->zoomHeld = true;
    runSeconds(0.3f);
    ASSERT_FLOAT_EQ(camera->fieldOfView, sniper->zoomFieldOfView);
    input->zoomHeld = false;
    holdWeapon(2);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.f);
}

TEST_F(WeaponTest, TheShippedWeaponsMatchTheirGuns) {
    struct Case {
        const char* name;
        int number, gunId, rounds;
        float zoomFov;
    };
    const Case cases[] = {{"M1911", 2, 1, 7, 50.f}, {"M4", 3, 2, 30, 35.f}, {"Sniper", 4, 3, 5, 12.f}};
    for (const Case& c : cases) {
        fpskit::Weapon* w = weapons->weaponWithNumber(c.number);
        SCOPED_TRACE(w->weaponName);
        EXPECT_EQ(w->weaponName, c.name);
        EXPECT_EQ(w->gunId, c.gunId);
        EXPECT_EQ(w->bulletsPerMag, c.rounds);
        EXPECT_EQ(w->bulletsLeft, c.rounds);
        EXPECT_EQ(w->zoomFieldOfView, c.zoomFov);
        // The guns come loaded but not owned; something has to grant them before they can be
        // selected.
        EXPECT_FALSE(w->haveWeapon);
    }
    // Longer guns reach farther and hit harder per shot, and fire slower.
    const auto* pistol = weapons->weaponWithNumber(2);
    const auto* rifle = weapons->weaponWithNumber(3);
    const auto* sniper = weapons->weaponWithNumber(4);
    // Compares the guns with each other and not with fixed values, so their numbers may be tuned
    // as long as this order holds.
    EXPECT_LT(pistol->range, rifle->range);
    EXPECT_LT(rifle->range, sniper->range);
    EXPECT_GT(sniper->damage, rifle->damage);
    EXPECT_GT(rifle->fireRate, sniper->fireRate);
}

}  // namespace
}  // namespace fpskit_test
