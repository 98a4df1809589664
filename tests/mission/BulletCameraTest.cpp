// The bullet camera in the real mission scene: mission 2 (bubble mode) with step tables of the
// test's own, the last shot fired through the rifle and followed to its strike.
#include "MissionFixture.h"
#include "app/EffectsDump.h"
#include "characters/TerroristController.h"
#include "mechanics/ActionCamera.h"
#include "mechanics/BulletTravel.h"
#include "platform/render/Camera.h"

namespace missiontest {
namespace {

class BulletCameraTest : public MissionFixture {
protected:
    static nlohmann::json row(float distance, float timeScale, float speed = 40.f) {
        return {{"Stepdistance", distance},
                {"SteptimeScale", timeScale},
                {"BulletSpeed", speed},
                {"StepBulletScale", {0.1, 0.1, 0.3}},
                {"StepCamDistance", {-1, 0.3, 0.4}}};
    }
    // Five of the six down by report (head shots, for the task); the sixth is shot for real.
    void fireLastShot(const char* soldier = "Skipper", const char* zone = "body") {
        start(2);
        for (int i = 0; i < 5; ++i) run("kill Head 3 false");  // the head-shot task is done
        run("press ZoomButton");
        runFor(0.5f);
        run(std::string("waitclear ") + soldier + " " + zone);
        run(std::string("aim ") + soldier + " " + zone);
        run("fire 1");
    }
    mechanics::ActionCamera& camera() { return live(mechanics::ActionCamera::instance); }
    // Frames until the bullet strikes (or the bound of frames).
    void flyToStrike(int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (camera().bulletTravel && camera().bulletTravel->isLastPartActive) return;
            frames(1);
        }
    }
};

// ShotDistance 20 with steps at 20 %, 50 % and 80 %: the step advances when the bullet is past
// 4, 10 and then 16 m, one step per frame, and the fourth row is never used.
TEST_F(BulletCameraTest, StepsChangeAtTheirDistancesAndSetTheGameSpeed) {
    patchMission(2, {{"actionCamera",
                      {{"ShotDistance", 20},
                       {"actioncamsettings", {row(20, 0.5f), row(50, 0.25f), row(80, 0.2f), row(100, 0.1f)}}}}});
    fireLastShot();
    EXPECT_TRUE(level().isLastBullet);
    EXPECT_TRUE(camera().StartActionCamera);
    const float timeScales[] = {0.5f, 0.25f, 0.2f};
    const float thresholds[] = {4.f, 10.f, 16.f};
    int previous = 1, maxStep = 1;
    for (int frame = 0; frame < 3000 && !camera().bulletTravel.get()->isLastPartActive; ++frame) {
        frames(1);
        ASSERT_TRUE(camera().bulletTravel);
        const int step = camera().CurrentStep;
        const float travelled = camera().Traveldistance;
        SCOPED_TRACE("travelled " + std::to_string(travelled));
        EXPECT_LE(step - previous, 1) << "more than one step in a frame";
        EXPECT_LE(step, 3) << "the table's last row is used";
        if (step > previous) {
            EXPECT_GT(travelled, thresholds[previous - 1]);
        }
        if (step < 3) {
            EXPECT_LE(travelled, thresholds[step - 1] + 1.f) << "a step begins late";
        }
        if (!camera().bulletTravel->isLastPartActive) {
            EXPECT_FLOAT_EQ(core::Time::timeScale(), timeScales[step - 1]);
        }
        previous = step;
        maxStep = std::max(maxStep, step);
    }
    EXPECT_EQ(maxStep, 3);
}

TEST_F(BulletCameraTest, TheStrikeTrapsTheSoldierAndEndsTheMissionAtNormalSpeed) {
    patchMission(2,
                 {{"actionCamera", {{"ShotDistance", 90}, {"actioncamsettings", {row(50, 0.3f, 60), row(100, 1)}}}}});
    fireLastShot();
    core::GameObject* skipper = engine.find("Skipper");
    ASSERT_TRUE(skipper);
    const core::Vec3 zone = engine.find("Skipper")->transform().find("Body")->position();
    render::Camera* playerCamera = gc().fpsPlayer->gameObject().getComponent<render::Camera>();
    frames(2);
    EXPECT_EQ(render::Camera::main(), camera().bulletCamera()) << "the bullet camera is shown";
    EXPECT_FALSE(playerCamera->enabled());
    EXPECT_FALSE(ui().gameObject().activeSelf()) << "the HUD is hidden in flight";
    flyToStrike();
    ASSERT_TRUE(camera().bulletTravel && camera().bulletTravel->isLastPartActive);
    ASSERT_TRUE(camera().bubbleEnemy);
    EXPECT_EQ(camera().bubbleEnemy->name, "TrappedInBubble");
    const core::Vec3 at = camera().bubbleEnemy->transform().position();
    EXPECT_NEAR(at.x, zone.x, 0.05f);
    EXPECT_NEAR(at.y, zone.y + 3.f, 0.05f);
    EXPECT_NEAR(at.z, zone.z, 0.05f);
    EXPECT_TRUE(ui().gameObject().activeSelf()) << "the HUD is back for the mission's end";
    EXPECT_EQ(level().killedEnemies, 6);
    EXPECT_EQ(gc().outcome(), mission::GameController::Outcome::Completed);
    EXPECT_FLOAT_EQ(core::Time::timeScale(), 1.f);
    frames(2);
    EXPECT_FALSE(engine.find("Skipper")) << "the soldier is gone";
    EXPECT_FLOAT_EQ(core::Time::timeScale(), 1.f);
    runFor(6.f);  // the spent bullet is destroyed after 5 s; the dump still tells of the strike
    EXPECT_FALSE(camera().bullet);
    EXPECT_EQ(app::EffectsDump::bulletCamera()["struck"], true);
}

// While the bullet flies, more rounds at the frozen soldier (an M4's burst) neither hurt nor kill:
// the one kill comes with the strike.
TEST_F(BulletCameraTest, RoundsAfterTheFollowedShotDoNotKillASecondTime) {
    fireLastShot("Skipper", "body");
    const auto* skipper = engine.find("Skipper")->getComponent<characters::TerroristController>();
    const float health = skipper->Health;
    runFor(1.3f);  // the rifle's fire rate, in the slow motion's scaled time
    run("fire 1");
    frames(1);
    EXPECT_FLOAT_EQ(skipper->Health, health);
    EXPECT_EQ(level().killedEnemies, 5);
    flyToStrike();
    EXPECT_EQ(level().killedEnemies, 6);
}

// A bullet turned away from every soldier still ends the flight: at its longest distance or time it
// strikes the zone the shot hit.
TEST_F(BulletCameraTest, AFlightThatMissesEndsAtItsBoundOnTheAimedSoldier) {
    struct Case {
        const char* bound;
        nlohmann::json settings;
    };
    const Case cases[] = {{"distance", {{"maxFlightDistance", 6}, {"maxFlightSeconds", 600}}},
                          {"time", {{"maxFlightDistance", 10000}, {"maxFlightSeconds", 1}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bound);
        nlohmann::json settings = c.settings;
        settings["actioncamsettings"] = {row(100, 0.5f, 4), row(100, 1)};
        patchMission(2, {{"actionCamera", settings}});
        fireLastShot();
        frames(1);
        ASSERT_TRUE(camera().bullet);
        camera().bullet->transform().setEulerAngles({-80.f, 0.f, 0.f});  // up into the sky
        const core::Vec3 zone = engine.find("Skipper")->transform().find("Body")->position();
        flyToStrike(60 * 30);
        ASSERT_TRUE(camera().bulletTravel && camera().bulletTravel->isLastPartActive) << "the bullet flies on";
        ASSERT_TRUE(camera().bubbleEnemy);
        EXPECT_NEAR(camera().bubbleEnemy->transform().position().x, zone.x, 0.05f);
        EXPECT_EQ(level().killedEnemies, 6);
        EXPECT_EQ(gc().outcome(), mission::GameController::Outcome::Completed);
    }
}

// Where the level has no shooting mode, or its camera no steps, the last shot kills like any other.
TEST_F(BulletCameraTest, WithoutAModeOrStepsTheLastShotKills) {
    const nlohmann::json patches[] = {
        {{"isBubbleShooting", false}},
        {{"isBubbleShooting", true}, {"actionCamera", {{"actioncamsettings", nlohmann::json::array()}}}}};
    for (const nlohmann::json& patch : patches) {
        SCOPED_TRACE(patch.dump());
        patchMission(2, patch);
        fireLastShot("Skipper", "head");
        frames(2);
        EXPECT_FALSE(level().isLastBullet);
        EXPECT_FALSE(camera().StartActionCamera);
        EXPECT_FALSE(camera().hasSpawned());
        EXPECT_EQ(level().killedEnemies, 6);
        EXPECT_EQ(gc().outcome(), mission::GameController::Outcome::Completed);
    }
}

}  // namespace
}  // namespace missiontest
