// The second soldier kind in the real mission scene: its reactions to hits, grenades and
// flash-bangs over time, its firing cycle, its kill report (which counts nothing), and the
// guards on the grenade step and on the deaths and dazzles of a dead soldier.
#include "SoldierFixture.h"
#include "characters/EnemyController.h"
#include "characters/EnemyMovementController.h"
#include "characters/GunmanHitZone.h"
#include "mission/Globals.h"
#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"

namespace soldiertest {
namespace {

using characters::EnemyController;

// A gunman placement for the yard, facing the player at (0, 0, -20).
nlohmann::json gunmanAt(const std::string& name, const nlohmann::json& at, const nlohmann::json& extra = {}) {
    nlohmann::json g = {{"name", name}, {"position", at}, {"rotationY", 180}};
    if (!extra.is_null()) g.merge_patch(extra);
    return g;
}

class EnemyControllerTest : public SoldierFixture {
protected:
    // One first-kind soldier far off keeps the mission running; the gunmen are what is tested.
    void placeGunmen(const std::vector<nlohmann::json>& gunmen) {
        placeSoldiers({soldierAt("Far", "Soldier", {50, 0, 50})}, nlohmann::json::array(),
                      {{"gunmen", gunmen}, {"levelTimer", 600}});
    }
    EnemyController& gunman(const std::string& name) {
        for (const auto& g : EnemyController::all(engine.activeScene()))
            if (g && g->gameObject().name == name) return *g;
        throw std::runtime_error("no gunman named " + name);
    }
    core::Transform& player() { return *gc().fpsPlayer; }
    std::string stateOf(EnemyController& g) { return std::string(g.animator->getCurrentStateInfo(0).name); }
    void waitForState(EnemyController& g, const std::string& state, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && stateOf(g) != state; ++i) frames(1);
    }
};

TEST_F(EnemyControllerTest, AGrenadeDealsTheDistanceRuleAndAtDistanceZeroKills) {
    struct Case {
        float distance;
        int damage;
    };
    // |120 - trunc(120 / d)|
    const Case cases[] = {{1.f, 0}, {2.f, 60}, {0.5f, 120}, {5.f, 96}, {1000.f, 120}};
    for (const Case& c : cases) EXPECT_EQ(EnemyController::grenadeDamage(c.distance), c.damage) << c.distance;
    // At the soldier's feet there is nothing to divide by: the blast is lethal, and bounded so that
    // taking it off any health cannot overflow.
    for (float d : {0.f, 1e-9f}) {
        EXPECT_GE(EnemyController::grenadeDamage(d), 10000) << d;
        EXPECT_LE(EnemyController::grenadeDamage(d), 1000000) << d;
    }

    placeGunmen({gunmanAt("Close", {0, 0, 0}, {{"HP", 10000}})});
    start(1);
    EnemyController& g = gunman("Close");
    g.hitByGrenade(0.f, g.transform().position());
    EXPECT_TRUE(g.isDead);
    EXPECT_EQ(g.HP, 0);
}

TEST_F(EnemyControllerTest, AFlashBangDazzlesByDistanceClampedAndTenSecondsInMissionFive) {
    struct Case {
        float distance;
        int level;
        float seconds;
    };
    const Case cases[] = {{5.f, 1, 10.f}, {8.f, 1, 8.f},   {20.f, 1, 2.f},
                          {8.9f, 1, 8.f}, {20.f, 5, 10.f}, {5.f, 5, 10.f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(EnemyController::flashSeconds(c.distance, c.level), c.seconds) << c.distance << " " << c.level;
}

// Each reaction of a soldier shown the player (firing every second from where he stands), row by
// row over time: what he is at each moment after the event.
TEST_F(EnemyControllerTest, ReactionsToHitsGrenadesAndFlashBangsOverTime) {
    placeGunmen({gunmanAt("Hit", {-4, 0, 0}, {{"HP", 100}, {"cantMove", true}}),
                 gunmanAt("Grenade", {0, 0, 0}, {{"HP", 100}, {"cantMove", true}}),
                 gunmanAt("Flash", {4, 0, -12}, {{"HP", 100}, {"cantMove", true}, {"bulletDamage", 1}})});
    start(1);
    for (const char* name : {"Hit", "Grenade", "Flash"}) gunman(name).sawPlayerInRange(&player());
    frames(2);
    EnemyController& hit = gunman("Hit");
    EnemyController& grenade = gunman("Grenade");
    EnemyController& flash = gunman("Flash");
    for (EnemyController* g : {&hit, &grenade, &flash})
        EXPECT_EQ(stateOf(*g) == "Aim" || stateOf(*g) == "IdleUnAware", true);

    // Hits: 40 and 40 leave 20, the third kills; a fourth changes nothing.
    hit.takeHit(40, nullptr, core::kForward);
    hit.takeHit(40, nullptr, core::kForward);
    EXPECT_FALSE(hit.isDead);
    EXPECT_EQ(hit.HP, 20);
    hit.takeHit(40, nullptr, core::kForward);
    EXPECT_TRUE(hit.isDead);
    EXPECT_FALSE(hit.target);
    EXPECT_FALSE(hit.isInvoking()) << "a dead soldier keeps no firing scheduled";
    hit.takeHit(40, nullptr, core::kForward);
    EXPECT_EQ(hit.HP, -20);
    waitForState(hit, "DieByBullet", 0.5f);
    EXPECT_EQ(stateOf(hit), "DieByBullet");

    // A grenade 2 units away takes 60; a second one at 1.25 units (120 - 96) leaves 16 and one
    // at 2 units kills. Caught again after death, the soldier does not die a second time.
    grenade.hitByGrenade(0.f, grenade.transform().position() + core::Vec3(2.f, 0.f, 0.f));
    EXPECT_EQ(grenade.HP, 40);
    grenade.hitByGrenade(0.f, grenade.transform().position() + core::Vec3(1.25f, 0.f, 0.f));
    EXPECT_EQ(grenade.HP, 16);
    EXPECT_FALSE(grenade.isDead);
    grenade.hitByGrenade(0.f, grenade.transform().position() + core::Vec3(0.f, 0.f, 2.f));
    EXPECT_TRUE(grenade.isDead);
    EXPECT_EQ(grenade.HP, 0);
    frames(30);
    const std::string dying = stateOf(grenade);
    EXPECT_TRUE(dying == "DieByGrenade1" || dying == "DieByGrenade2") << dying;
    grenade.hitByGrenade(0.f, grenade.transform().position() + core::Vec3(0.f, 0.f, 2.f));
    EXPECT_EQ(grenade.HP, 0);
    EXPECT_FALSE(grenade.animator->getBool("dieByGrenade1") || grenade.animator->getBool("dieByGrenade2"))
        << "a second death was started";
    frames(30);
    EXPECT_EQ(stateOf(grenade), dying);

    // Flash-bang 8 units away: 8 s without a target and without a shot, then aiming and firing
    // at the player again every second.
    const core::Vec3 bang = flash.transform().position() + core::Vec3(8.f, 0.f, 0.f);
    runFor(2.5f);
    const float beforeFlash = gc().playerHP;
    EXPECT_LT(beforeFlash, 100.f) << "the soldier fired before the flash";
    flash.hitByFlash(bang);
    EXPECT_TRUE(flash.isFlashed);
    EXPECT_FALSE(flash.target);
    EXPECT_FLOAT_EQ(flash.flashDuration, 8.f);
    runFor(1.6f);
    EXPECT_EQ(stateOf(flash), "Flashed");
    EXPECT_FALSE(flash.animator->getBool("aimPlayer"));
    runFor(6.2f);
    EXPECT_TRUE(flash.isFlashed);
    EXPECT_FLOAT_EQ(gc().playerHP, beforeFlash) << "a dazzled soldier fired";
    runFor(0.3f);  // 8.1 s after the flash
    EXPECT_FALSE(flash.isFlashed);
    EXPECT_EQ(flash.target.get(), gc().fpsPlayer.get());
    runFor(2.2f);
    EXPECT_FLOAT_EQ(gc().playerHP, beforeFlash - 2.f) << "fires again every second";

    // The dead are not dazzled: a flash would hand them the player back at its end.
    hit.hitByFlash(hit.transform().position());
    runFor(11.f);
    EXPECT_FALSE(hit.isFlashed);
    EXPECT_FALSE(hit.target);
    // Kills of this kind count nothing.
    EXPECT_EQ(level().killedEnemies, 0);
}

TEST_F(EnemyControllerTest, ASideSteppingSoldierFiresAfterASecondThirdThenEverySecondAndTurnsWithinItsEnds) {
    placeGunmen({gunmanAt("Stepper", {0, 0, 0},
                          {{"fireSpeed", 1},
                           {"bulletDamage", 1},
                           {"fireDurationMin", 1.5},
                           {"fireDurationMax", 1.5},
                           {"moveDurationMin", 5},
                           {"moveDurationMax", 5},
                           {"sideStep", {{"maxMoveTo", {3, 0, 0}}, {"movementSpeed", 2}, {"startWait", 0}}}})});
    start(1);
    EnemyController& g = gunman("Stepper");
    auto& step = *g.enemyMovement;
    g.sawPlayerInRange(&player());
    // Side-stepping for 1.5 to 2 s: between x 0 and 3, never past either end.
    float lowest = 10.f;
    float highest = -10.f;
    int frame = 0;
    for (; frame < 120 && !g.isInvoking("fireAtPlayer"); ++frame) {
        frames(1);
        lowest = std::min(lowest, g.transform().position().x);
        highest = std::max(highest, g.transform().position().x);
    }
    EXPECT_GE(frame * kFrame, 1.5f - kSlack);
    EXPECT_LE(frame * kFrame, 2.f + kSlack);
    EXPECT_GE(lowest, -1e-3f);
    EXPECT_LE(highest, 3.f + 1e-3f);
    EXPECT_GT(highest, 2.7f) << "it reached its far point";
    EXPECT_FALSE(step.canMove) << "stopped to fire";
    // Shots at 0.3 s and 1.3 s of a 1.5 s firing phase: two, then side-stepping again.
    const float health = gc().playerHP;
    runFor(0.25f);
    EXPECT_FLOAT_EQ(gc().playerHP, health);
    runFor(0.1f);
    EXPECT_FLOAT_EQ(gc().playerHP, health - 1.f);
    runFor(1.2f);
    EXPECT_FLOAT_EQ(gc().playerHP, health - 2.f);
    EXPECT_TRUE(step.canMove);
    runFor(1.f);
    EXPECT_FLOAT_EQ(gc().playerHP, health - 2.f) << "no shots while stepping";
}

// A soldier above the player fires from his chest along where he faces: his shots must land on a
// player below him, at a steep angle too (a lookout on a balloon, a rifleman on a high roof).
TEST_F(EnemyControllerTest, ASoldierAboveThePlayerHitsHimFromLowAndFromSteepHeights) {
    for (const float height : {0.f, 3.f, 10.f, 16.f}) {
        SCOPED_TRACE("height " + std::to_string(height));
        placeGunmen({gunmanAt("Lookout", {0, height, 0},
                              {{"fireSpeed", 1}, {"bulletDamage", 1}, {"cantMove", true}, {"isAboveGround", true}})});
        start(1);
        EnemyController& g = gunman("Lookout");
        g.sawPlayerInRange(&player());
        const float health = gc().playerHP;
        runFor(3.5f);
        EXPECT_LE(gc().playerHP, health - 2.f) << "his shots pass the player by";
    }
}

TEST_F(EnemyControllerTest, TheWeaponsShotsAndASightVolumeShowTheSoldierItsTarget) {
    placeGunmen({gunmanAt("Sentry", {0, 0, 0}, {{"sightRadius", 25}, {"cantMove", true}}),
                 gunmanAt("Blind", {-6, 0, 0}, {{"HP", 1000}, {"cantMove", true}})});
    open(1);
    EXPECT_FALSE(gunman("Sentry").target) << "nothing is seen before the mission starts";
    run("press StartMissionButton");
    frames(3);
    EXPECT_EQ(gunman("Sentry").target.get(), gc().fpsPlayer.get());
    EXPECT_FALSE(gunman("Blind").target);
    // A rifle shot at his body takes its damage and shows him the shooter.
    run("press ZoomButton");
    runFor(0.5f);
    run("shoot Blind body");
    frames(2);
    EnemyController& blind = gunman("Blind");
    EXPECT_LT(blind.HP, 1000);
    EXPECT_EQ(blind.target.get(), gc().fpsPlayer.get());
}

// The shown body is the shared soldier model, posed with the unseen hit zones: through every state
// its head and chest are where a shot at them lands.
TEST_F(EnemyControllerTest, TheShownBodyStaysOnItsHitZonesFromIdleThroughAimingToItsDeath) {
    placeGunmen({gunmanAt("Shown", {0, 0, 0}, {{"HP", 40}, {"cantMove", true}, {"fireSpeed", 0.5}})});
    start(1);
    EnemyController& g = gunman("Shown");
    core::Transform& self = g.transform();
    ASSERT_NE(self.find("Model/HelmetBand"), nullptr) << "the gunman's red-banded helmet";
    EXPECT_EQ(self.find("Model/Vest"), nullptr) << "no vest: he reads apart from the first kind";
    for (const char* zone : {"Legs", "Torso", "Head", "Rifle"}) {
        const auto* shown = self.find(zone)->gameObject().getComponent<render::MeshRenderer>();
        EXPECT_TRUE(!shown || !shown->enabled()) << zone << " is a zone, not drawn";
    }
    const auto check = [&](const char* when) {
        const float head = glm::distance(self.find("Model/Head")->position(), self.find("Head")->position());
        const float chest = glm::distance(self.find("Model/Body")->position(), self.find("Torso")->position());
        EXPECT_LT(head, 0.12f) << when;
        EXPECT_LT(chest, 0.25f) << when;
    };
    runFor(0.5f);
    EXPECT_EQ(stateOf(g), "IdleUnAware");
    check("idle");
    const float lowRifle = self.find("Model/RifleReceiver")->position().y;
    g.sawPlayerInRange(&player());
    runFor(1.f);
    check("aiming");
    EXPECT_GT(self.find("Model/RifleReceiver")->position().y, lowRifle + 0.1f) << "the rifle comes up to aim";
    g.takeHit(40, &self.find("Torso")->gameObject(), core::kForward);
    waitForState(g, "DieByBullet", 1.f);
    runFor(1.5f);
    check("fallen");
    EXPECT_LT(self.find("Model/Head")->position().y, 0.6f) << "he lies on the ground";
}

}  // namespace
}  // namespace soldiertest
