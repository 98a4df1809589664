/*
 * Fires real shots in mission 1 and checks what a hit does: damage by zone, kill and head-shot
 * counts, the mission's end and the alarm among soldiers. Every test begins zoomed in, and most
 * aim and fire through shoot. Where only the last shot matters, earlier kills are reported with
 * the kill command, which adds to the count without a shot.
 */
#include "MissionFixture.h"
#include "characters/TerroristController.h"
#include "mechanics/ActionCamera.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/ActionCameraBuilder.h"

namespace missiontest {
namespace {

// Real shots: the scoped sniper rifle, the kit's ray, the hit zones and the soldier's damage entry.
class HitHandlingTest : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        start(1);
        run("press ZoomButton");
        runFor(0.3f);
    }
    // Aims immediately before firing, as a soldier may move, then runs two frames so the hit's
    // results are in place for the checks.
    void shoot(const std::string& target, const std::string& zone) {
        run("aim " + target + " " + zone);
        run("fire 1");
        frames(2);
    }
};

TEST_F(HitHandlingTest, ZonesReportTheirKillWithTheGunInUse) {
    // Both numbers are totals since the mission began, not the gain of one shot.
    struct Case {
        const char* soldier;
        const char* zone;
        int kills, headShots;
    };
    // CrewBoss has 150 health: a head shot (100) does not kill, a second one does.
    const Case cases[] = {{"CrateGuard", "head", 1, 1},
                          {"StackGunner", "body", 2, 1},
                          {"CrewBoss", "head", 2, 1},
                          {"CrewBoss", "head", 3, 2}};
    // The first head shot on CrewBoss leaves 150 - 100 = 50 health, so both totals stay at 2 and
    // 1: a head shot counts only when it kills.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.soldier) + " " + c.zone);
        // The rifle fires every 1.25 s, so an earlier shot would be lost.
        runFor(1.3f);  // the sniper's fire rate
        shoot(c.soldier, c.zone);
        EXPECT_EQ(level().killedEnemies, c.kills);
        EXPECT_EQ(gc().headShots, c.headShots);
    }
}

TEST_F(HitHandlingTest, AHitOnASoldierZoneDealsTheWeaponDamageScaledByTheZone) {
    auto* boss = engine.find("CrewBoss")->getComponent<characters::TerroristController>();
    shoot("CrewBoss", "legs");
    // The legs take the weapon's damage unchanged, a factor of 1.
    EXPECT_FLOAT_EQ(boss->Health, 150.f - gc().playerWeapons->current()->damage);
    EXPECT_EQ(level().killedEnemies, 0);
}

TEST_F(HitHandlingTest, ABulletCameraWithoutStepsLeavesTheLastShotToKill) {
    // The mission asks for five kills, so four reported ones make the next shot the last.
    for (int i = 0; i < 4; ++i) run("kill Body 3 false");
    // The prefabs must be registered before BubbleBullet can be fetched below.
    scenes::ActionCameraBuilder::registerPrefabs();
    auto* camera = engine.activeScene().createObject("ActionCamera")->addComponent<mechanics::ActionCamera>();
    camera->Camera = engine.activeScene().createObject("BulletCamera");
    camera->bubbleBullet = core::PrefabRegistry::get("BubbleBullet");
    level().isBubbleShooting = true;
    // The empty step table is the condition under test: mode, camera and bullet are all present,
    // so only the missing steps can keep the flight from starting.
    ASSERT_TRUE(camera->actioncamsettings.empty());
    frames(1);
    shoot("CrateGuard", "head");
    EXPECT_FALSE(level().isLastBullet);
    EXPECT_FALSE(camera->StartActionCamera);
    EXPECT_EQ(level().killedEnemies, 5);
}

TEST_F(HitHandlingTest, WithoutABulletCameraTheLastShotKillsAndWins) {
    for (int i = 0; i < 4; ++i) run("kill Body 3 false");
    shoot("CrateGuard", "head");
    EXPECT_EQ(level().killedEnemies, 5);
    EXPECT_EQ(gc().outcome(), mission::GameController::Outcome::Completed);
}

// DeckGunner has only a tag and a collider, no soldier's controller, so the wake-up must come from
// the tag of the object hit.
TEST_F(HitHandlingTest, AShipZoneHitWakesTheLevelsEnemies) {
    core::GameObject* deck = engine.activeScene().createObject("DeckGunner");
    deck->tag = "EnemyBody";
    deck->transform().setPosition(gc().fpsPlayer->position() + core::Vec3(0.f, 0.f, 12.f));
    deck->addComponent<physics::BoxCollider>();
    // Gives the new collider a frame in the scene before the shot is cast at it.
    frames(1);
    EXPECT_FALSE(level().allEnemiesActive);
    run("aim DeckGunner");
    run("fire 1");
    EXPECT_TRUE(level().allEnemiesActive);
}

TEST_F(HitHandlingTest, EveryShotAlertsEverySoldier) {
    auto soldiers = engine.findObjectsOfType<characters::TerroristController>();
    ASSERT_FALSE(soldiers.empty());
    // The flag starts true and the shot clears it, so this check proves that the change below is
    // the shot's doing.
    for (auto* s : soldiers) EXPECT_TRUE(s->canAlertOther);
    run("aim CrewBoss");
    gc().fpsPlayer->setEulerAngles({-60.f, 0.f, 0.f});  // into the sky: the shot hits nothing
    run("fire 1");
    for (auto* s : soldiers) EXPECT_FALSE(s->canAlertOther);
}

}  // namespace
}  // namespace missiontest
