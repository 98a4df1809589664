// The enemy soldier in the real mission scene: set-up, alerts, firing at the player, damage and
// kill reports, the three death replacements, the bullet-camera freeze, the flash-bang and the
// waypoint lists.
#include "SoldierFixture.h"
#include "characters/BodyPartDamage.h"
#include "characters/SoldierPose.h"
#include "mechanics/ActionCamera.h"
#include "platform/fpskit/Explosive.h"

namespace soldiertest {
namespace {

using characters::TerroristController;

// Each test describes its soldiers as JSON, hands them to placeSoldiers, opens the mission scene,
// lets time run and then reads the soldier, its animator and agent, the level and the game
// controller. The placement has to come before openScene or start, and soldiers are looked up by
// name only after it. Damage arrives in two ways: hit() calls a body zone directly between frames,
// while shoot() goes through the player's aim and fire commands. Many timings rest on a soldier's
// set-up, which comes one second into the scene. Tests that need a fresh soldier for each case
// reopen the scene inside their loop.
class TerroristControllerTest : public SoldierFixture {
protected:
    // The name must belong to an object that find() can reach from the soldier and that carries a
    // BodyPartDamage, since both results are dereferenced at once.
    characters::BodyPartDamage& zone(TerroristController& s, const char* name) {
        return *s.transform().find(name)->gameObject().getComponent<characters::BodyPartDamage>();
    }
    // Skips aiming and flight, so the damage is done when the call returns and no frame has to
    // pass. The grenade flag fills two arguments of ApplyDamage; with the defaults a call is a
    // plain shot from gun 0 that misses the head.
    void hit(TerroristController& s, const char* part, float damage, bool head = false, int gun = 0,
             bool grenade = false) {
        zone(s, part).ApplyDamage(damage, {0.f, 0.f, 1.f}, {0.f, 1.f, -20.f}, nullptr, true, grenade, head, gun,
                                  grenade);
    }
    // A scoped shot of the player's rifle at a soldier's zone.
    void shoot(const std::string& target, const std::string& zoneName) {
        // The aim command takes zone names in lower case, "head" and "body", whereas hit() looks
        // up the child object "Body".
        run("aim " + target + " " + zoneName);
        run("fire 1");
        frames(2);
    }
    // Call this once before the first shoot(); the 0.3 s lets the zoom settle before anything is
    // aimed.
    void scopeIn() {
        run("press ZoomButton");
        runFor(0.3f);
    }
};

TEST_F(TerroristControllerTest, SetUpComesOneSecondInAndNothingIsAlertedBeforeIt) {
    struct Case {
        const char* category;
        const char* myName;  // for CustomCover, the name given in the level
        const char* expected;
    };
    // Set-up turns the category into MyName, and the mapping is not a plain plural: Roof becomes
    // RoofTarget and rocketLauncher stays as it is. CustomCover is the one case that keeps the
    // name given in the level.
    const Case cases[] = {{"Chief", "", "Chiefs"},
                          {"Commandor", "", "Commandors"},
                          {"Soldier", "", "Soldiers"},
                          {"Ranger", "", "Rangers"},
                          {"Roof", "", "RoofTarget"},
                          {"rocketLauncher", "", "rocketLauncher"},
                          {"Tactical", "", "Tactical"},
                          {"TacticalExpert", "", "TacticalExpert"},
                          {"CustomCover", "TacticalCoverInOut", "TacticalCoverInOut"}};
    std::vector<nlohmann::json> enemies;
    // Nine soldiers stand 3 units apart from x = -12 to x = 12, centred on x = 0.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        enemies.push_back(soldierAt(cases[i].category, cases[i].category, {float(i) * 3.f - 12.f, 0, 10},
                                    {{"MyName", cases[i].myName}}));
    placeSoldiers(enemies);
    openScene();

    // 0.9 s here and 0.2 s further down put the two rounds of checks on either side of the
    // one-second set-up.
    runFor(0.9f);
    TerroristController& chief = soldier("Chief");
    hit(chief, "Body", 30.f);  // hurts, but alerts nobody yet
    alertAll();                // a shot before set-up
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        const TerroristController& s = soldier(c.category);
        EXPECT_FALSE(s.canAlertOther);
        EXPECT_FALSE(s.isAlerted());
        EXPECT_EQ(s.MyName, c.myName);
    }
    // The damage counts at once, 100 - 30 = 70, although the soldier cannot be alerted yet.
    EXPECT_FLOAT_EQ(chief.Health, 70.f);

    runFor(0.2f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        TerroristController& s = soldier(c.category);
        EXPECT_TRUE(s.canAlertOther);
        // The early alert is dropped, not kept for later: once set-up is done the soldiers can be
        // alerted but still are not.
        EXPECT_FALSE(s.isAlerted());
        EXPECT_EQ(s.MyName, c.expected);
        // Each stands at ease in the standing posture of its placement.
        EXPECT_FLOAT_EQ(animator(s).getFloat("InputMagnitude"), 0.5f);
        EXPECT_TRUE(animator(s).getBool("IsStopRU"));
    }
}

TEST_F(TerroristControllerTest, InitialPosturesFollowTheBehaviourKindAndAlertInStartAlertsAtSetUp) {
    placeSoldiers({soldierAt("Walker", "Soldier", {0, 0, 10},
                             {{"CurrentBehave", "WALKING"}, {"WalkingPoints", {{0, 0, 14}, {4, 0, 14}}}}),
                   soldierAt("Runner", "Soldier", {6, 0, 10},
                             {{"CurrentBehave", "AIMING_RUNING"}, {"AlertPoints", {{6, 0, 16}}}, {"aimingX", 30}}),
                   soldierAt("Eager", "Ranger", {-6, 0, 10}, {{"alertInStart", true}})});
    openScene();
    runFor(1.2f);

    TerroristController& walker = soldier("Walker");
    EXPECT_TRUE(walker.IsPlayerWalking);
    // Set-up already takes the first point of the list, so the next step of the patrol would lead
    // to (4, 0, 14).
    EXPECT_EQ(agent(walker).destination(), core::Vec3(0.f, 0.f, 14.f));
    EXPECT_FLOAT_EQ(animator(walker).getFloat("Vertical"), walker._walkSpeedAnim);
    EXPECT_FLOAT_EQ(agent(walker).speed, walker.walkSpeed);

    TerroristController& runner = soldier("Runner");
    EXPECT_EQ(agent(runner).destination(), core::Vec3(6.f, 0.f, 16.f));
    EXPECT_FLOAT_EQ(animator(runner).getFloat("Vertical"), runner._runSpeedAnim);
    EXPECT_FLOAT_EQ(agent(runner).speed, runner.runSpeed);
    EXPECT_TRUE(runner.canCrouch);  // its only alert point is used up

    EXPECT_TRUE(soldier("Eager").isAlerted());
    // alertInStart wakes only the soldier that carries it; its neighbours stay calm.
    EXPECT_FALSE(walker.isAlerted() || runner.isAlerted());

    // The walker has 4 units to cover from z = 10. The check looks at one moment, 5.2 s into the
    // scene, so a much faster or slower walk would fail it even with the right destination.
    runFor(4.f);
    EXPECT_LT(glm::distance(walker.transform().position(), core::Vec3(0.f, 0.f, 14.f)), 1.f)
        << "the patrol walks to its first point on the navmesh";
}

TEST_F(TerroristControllerTest, TheFirstShotAlertsEverySoldierOnceAndEachStartsItsOwnBehaviour) {
    placeSoldiers({soldierAt("Ranger", "Ranger", {-4, 0, 10}), soldierAt("Chief", "Chief", {0, 0, 10}),
                   soldierAt("Commandor", "Commandor", {4, 0, 10})});
    start(1);
    scopeIn();
    // The alert has to come from the shot itself, so the aim is turned away from all three
    // soldiers and no damage can cause it.
    gc().fpsPlayer->setEulerAngles({-60.f, 0.f, 0.f});  // into the sky: the shot hits nobody
    run("fire 1");
    for (const char* name : {"Ranger", "Chief", "Commandor"}) EXPECT_TRUE(soldier(name).isAlerted()) << name;

    // Another alert 0.3 s later must not restart anything: the Ranger still raises its rifle at 0.5 s.
    runFor(0.3f);
    alertAll();
    // This is 0.6 s after the first alert but only 0.3 s after the second. Had the second one
    // restarted the 0.5 s wait, the Ranger would not be in StandingRoof before 0.8 s.
    runFor(0.3f);
    EXPECT_EQ(soldier("Ranger").CurrentBehave, Behave::StandingRoof);
    EXPECT_EQ(soldier("Chief").CurrentBehave, Behave::AIMING_PLAYER);
    EXPECT_EQ(soldier("Commandor").CurrentBehave, Behave::AggressiveBeh);
}

TEST_F(TerroristControllerTest, ASoldierFiresEveryFireRateSecondsButHurtsOnlyWhenItsRayReachesThePlayer) {
    struct Case {
        const char* name;
        bool wall;
    };
    for (const Case c : {Case{"in the open", false}, Case{"behind a wall", true}}) {
        SCOPED_TRACE(c.name);
        nlohmann::json boxes = nlohmann::json::array();
        // The wall reaches from x = -3 to 3 and from the ground up to y = 3, across the line from
        // the soldier at z = 10 to the player.
        if (c.wall) boxes.push_back({{"name", "Wall"}, {"center", {0, 1.5, 0}}, {"size", {6, 3, 0.5}}});
        placeSoldiers({soldierAt("Ranger", "Ranger", {0, 0, 10}, {{"FireClipSize", 40}})}, boxes);
        start(1);
        TerroristController& ranger = soldier("Ranger");
        // Alerts this soldier alone, without a shot from the player.
        ranger.getAlert();

        std::vector<double> hits;
        float health = gc().playerHP;
        // Health is compared after every single frame, so each hit gets its own time. A drop of
        // exactly 0.5 also shows that no two hits fall into one frame.
        for (int i = 0; i < static_cast<int>(14.f / kFrame); ++i) {
            frames(1);
            if (gc().playerHP < health) {
                EXPECT_FLOAT_EQ(health - gc().playerHP, 0.5f);
                hits.push_back(core::Time::time());
                health = gc().playerHP;
            }
        }
        // The gap must be longer than fireRate, not equal to it. Starting at 1 leaves nothing to
        // compare when there are no hits or just one, as behind the wall.
        for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_GT(hits[i] - hits[i - 1], ranger.fireRate);
        if (c.wall) {
            EXPECT_TRUE(hits.empty());
        } else {
            EXPECT_GE(hits.size(), 2u);
        }
        // Blocked or not, every shot is spent.
        EXPECT_LE(ranger.FireBurst, 40 - 2);
        engine.loadScene("Gameplay");
        frames(1);
    }
}

TEST_F(TerroristControllerTest, OnlyHealthAbove0SurvivesAndTheKillIsReportedOnce) {
    struct Case {
        float health;
        std::vector<float> hits;
        bool dies;
    };
    // The cases sit around zero: 99.9 off 100 leaves 0.1 and the soldier lives, while 100 off 100,
    // or 100 and 50 off 150, leaves exactly 0 and kills. In the last case the second hit lands on
    // a soldier already dead and must not count as another kill.
    const Case cases[] = {{100.f, {99.9f}, false},
                          {100.f, {100.f}, true},
                          {150.f, {100.f}, false},
                          {150.f, {100.f, 50.f}, true},
                          {100.f, {100.f, 30.f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        placeSoldiers({soldierAt("Target", "Ranger", {0, 0, 10}, {{"Health", c.health}})});
        start(1);
        TerroristController& target = soldier("Target");
        // All hits land between frames. In an ordinary level a dead soldier vanishes only a moment
        // later, so target can still be read below.
        for (float damage : c.hits) hit(target, "Body", damage);
        EXPECT_EQ(target.dead, c.dies);
        EXPECT_EQ(level().killedEnemies, c.dies ? 1 : 0);
        if (c.dies) {
            EXPECT_LE(target.Health, 0.f);
        }
        // The kill count has to start from zero for each case: two cases in a row that both kill
        // must each read 1, not 1 and 2.
        engine.loadScene("Gameplay");
        frames(1);
    }
}

TEST_F(TerroristControllerTest, KillReportsCarryTheZoneTheGunAndTheGrenadeSoSideTasksCanBeWon) {
    // One kill can serve several tasks. The head shot raises the head count to 1 and the Sniper
    // count to 1, the body shot brings the Sniper count to 2, and the grenade kill fulfils the
    // last condition.
    placeSoldiers({soldierAt("HeadTarget", "Ranger", {-6, 0, 10}), soldierAt("BodyTarget", "Ranger", {6, 0, 10}),
                   soldierAt("GrenadeTarget", "Ranger", {0, 0, 30})},
                  nlohmann::json::array(),
                  {{"levelMeta", {{"gunType", "Sniper"}}},
                   {"levelConditions",
                    {{"isKillWithHeadShot", true},
                     {"headShotCount", 1},
                     {"isKillWithSpecificGun", true},
                     {"specificGunKillCount", 2},
                     {"specificGunName", "Sniper"},
                     {"isKillWithGrenade", true},
                     {"grenadeKillEnemyCount", 1}}}});
    start(1);
    scopeIn();

    shoot("HeadTarget", "head");
    EXPECT_EQ(level().KilledByHeadShots, 1);
    EXPECT_EQ(gc().headShots, 1);
    EXPECT_EQ(level().specialGunKilled, 1);

    runFor(1.3f);
    shoot("BodyTarget", "body");
    EXPECT_EQ(level().killedEnemies, 2);
    EXPECT_EQ(level().KilledByHeadShots, 1);
    EXPECT_EQ(level().specialGunKilled, 2);
    // The head-shot and gun tasks are met by now, but one soldier and the grenade task remain, so
    // the mission must stay open.
    EXPECT_EQ(gc().outcome(), mission::GameController::Outcome::None);

    // The player's grenade goes off at the third soldier's feet: three zones are caught, each
    // damaged on its own, and the kill is reported once.
    TerroristController& last = soldier("GrenadeTarget");
    core::GameObject* grenade = engine.instantiate(core::PrefabRegistry::get("Grenade"), last.transform().position(),
                                                   core::Quat{1.f, 0.f, 0.f, 0.f});
    auto* thrown = grenade->getComponent<fpskit::Explosive>();
    thrown->thrower = &gc().mainPlayer->root();  // what the player threw counts for the grenade task
    // The thrower must be set before this call. Exploding directly does the damage within the
    // call, so the results can be read without running a frame.
    thrown->explode();
    EXPECT_TRUE(last.dead);
    EXPECT_EQ(level().killedEnemies, 3);
    EXPECT_EQ(level().killedWithGrenade, 1);
    EXPECT_EQ(level().KilledByHeadShots, 1);
    EXPECT_EQ(gc().outcome(), mission::GameController::Outcome::Completed);
}

TEST_F(TerroristControllerTest, AKilledSoldierIsReplacedAsTheLevelsShootingModeSays) {
    struct Case {
        const char* mode;  // the level flag, or "" for an ordinary level
        const char* replacement;
        bool atDeathPlacement;
        bool dropsGun;
        bool leavesFallenBody;  // the ordinary vanish only
    };
    // The bubble and hang modes put their ragdoll at the death placement, the net mode at the
    // soldier's feet. Only the bubble mode drops the rifle, and only an ordinary level leaves a
    // fallen body.
    const Case cases[] = {{"isBubbleShooting", "BubbleRagdoll", true, true, false},
                          {"isNetShooting", "NetRagdoll", false, false, false},
                          {"isHangOnShooting", "HangRagdoll", true, false, false},
                          {"", nullptr, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        nlohmann::json extra = nlohmann::json::object();
        // An empty mode ends at its first character, so no flag is written and the level stays
        // ordinary.
        if (*c.mode) extra[c.mode] = true;
        placeSoldiers({soldierAt("Target", "Ranger", {3, 0, 10}, {{"rotationY", 90}})}, nlohmann::json::array(), extra);
        start(1);
        TerroristController& target = soldier("Target");
        // Both positions are copied before the hit, because in the three special modes the soldier
        // is destroyed during it and target may no longer be used.
        const core::Vec3 feet = target.transform().position();
        const core::Vec3 placement = target.deathPlacementPos->position();
        // The Ref turns false once its object is destroyed, which makes it the one handle on the
        // soldier that can still be asked after the hit.
        const core::Ref<core::GameObject> object = &target.gameObject();
        hit(target, "Body", 200.f);  // between frames, so what is destroyed goes at once

        if (c.replacement) {
            EXPECT_FALSE(object) << "replaced at once";
            core::GameObject* ragdoll = engine.find(c.replacement);
            ASSERT_NE(ragdoll, nullptr);
            const core::Vec3 where = c.atDeathPlacement ? placement : feet;
            EXPECT_LT(glm::distance(ragdoll->transform().position(), where), 1e-4f);
            EXPECT_NEAR(ragdoll->transform().eulerAngles().y, 90.f, 0.01f);
        } else {
            EXPECT_TRUE(object);
            runFor(0.05f);
            EXPECT_FALSE(object) << "gone 0.01 s after the death";
        }
        EXPECT_EQ(engine.find("DroppedRifle") != nullptr, c.dropsGun);
        EXPECT_EQ(engine.find(characters::SoldierPose::kFallenPrefab) != nullptr, c.leavesFallenBody);
        EXPECT_EQ(level().killedEnemies, 1);
        engine.loadScene("Gameplay");
        frames(1);
    }
}

TEST_F(TerroristControllerTest, TheBulletCameraFreezesEverySoldierOnceAndNobodyFiresWhileTheLastBulletFlies) {
    // The Runner gets two alert points far apart so that it has somewhere to run when the camera
    // starts; a standing soldier would not show that movement stops.
    placeSoldiers({soldierAt("Ranger", "Ranger", {-3, 0, 10}),
                   soldierAt("Runner", "Commandor", {3, 0, 10}, {{"AlertPoints", {{3, 0, 0}, {3, 0, 20}}}})});
    start(1);
    alertAll();
    runFor(3.f);
    auto* camera = engine.activeScene().createObject("BulletCamera")->addComponent<mechanics::ActionCamera>();
    frames(1);
    // No frame runs between these two flags, so the soldiers meet the camera and the last bullet
    // together.
    level().isLastBullet = true;
    camera->StartActionCamera = true;
    frames(1);

    // The player may have been hit during the 3 s of fighting, so the health at the freeze is the
    // reference, not full health.
    const float health = gc().playerHP;
    for (const char* name : {"Ranger", "Runner"}) {
        TerroristController& s = soldier(name);
        EXPECT_TRUE(s.isActionCamera) << name;
        EXPECT_FALSE(animator(s).enabled()) << name;
        EXPECT_TRUE(agent(s).isStopped()) << name;
    }
    const core::Vec3 runnerAt = soldier("Runner").transform().position();
    const Behave runnerBehave = soldier("Runner").CurrentBehave;
    runFor(6.f);
    EXPECT_FLOAT_EQ(gc().playerHP, health);
    EXPECT_LT(glm::distance(soldier("Runner").transform().position(), runnerAt), 0.05f);
    EXPECT_EQ(soldier("Runner").CurrentBehave, runnerBehave) << "its behaviour stopped with it";
}

TEST_F(TerroristControllerTest, AFlashBangDazzlesForFlashTimeAndASecondOneDoesNotProlongIt) {
    placeSoldiers({soldierAt("Ranger", "Ranger", {0, 0, 10}, {{"flashTime", 5}})});
    start(1);
    TerroristController& ranger = soldier("Ranger");
    ranger.MakeEnemyFlash();
    EXPECT_TRUE(ranger.isFlashed);
    EXPECT_TRUE(animator(ranger).getBool("isFlash"));
    // The second flash comes at 2 s. At 4.8 s the soldier is still dazzled and at 5.1 s it is not;
    // had the second flash started the time anew, it would last until 7 s.
    runFor(2.f);
    ranger.MakeEnemyFlash();
    runFor(2.8f);
    EXPECT_TRUE(ranger.isFlashed);
    runFor(0.3f);
    EXPECT_FALSE(ranger.isFlashed);
    EXPECT_FALSE(animator(ranger).getBool("isFlash"));
    // flashTime is a setting and not a countdown: it still holds 5 after the flash has run out.
    EXPECT_FLOAT_EQ(ranger.flashTime, 5.f);
}

TEST_F(TerroristControllerTest, WaypointListsStepOnAndEitherWrapOrStayOnTheirLastPoint) {
    enum class List { Walking, Alert, Cover };
    struct Case {
        const char* name;
        List list;
        bool pingPong;
        std::vector<int> visits;  // point given by each call; -1: the call changes nothing
        bool canCrouch;
    };
    // With three points, a wrapping list gives 0, 1, 2 and then 0 again. A list that stays gives 2
    // on the third call, and the fourth and fifth leave the destination at (4, 0, 12). Only the
    // alert list that has run out allows crouching.
    const Case cases[] = {{"walking points wrap", List::Walking, false, {0, 1, 2, 0, 1}, false},
                          {"alert points stay on the last", List::Alert, false, {0, 1, 2, -1, -1}, true},
                          {"alert points with PingPong wrap", List::Alert, true, {0, 1, 2, 0, 1}, false},
                          {"cover points stay on the last", List::Cover, false, {0, 1, 2, -1, -1}, false},
                          {"cover points with PingPong wrap", List::Cover, true, {0, 1, 2, 0, 1}, false}};
    // The same three points are kept as vectors for the checks and as JSON for the placement;
    // change both together.
    const std::vector<core::Vec3> at = {{-4.f, 0.f, 12.f}, {0.f, 0.f, 16.f}, {4.f, 0.f, 12.f}};
    const nlohmann::json points = {{-4, 0, 12}, {0, 0, 16}, {4, 0, 12}};
    placeSoldiers({soldierAt("Walker", "Soldier", {0, 0, 8},
                             {{"WalkingPoints", points}, {"AlertPoints", points}, {"CoverPoints", points}})});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening the scene again brings back a soldier whose lists start at their first point, so
        // the placement above serves all cases.
        openScene();
        runFor(1.2f);
        TerroristController& s = soldier("Walker");
        s.PingPong = c.pingPong;
        // Remembered before the first call, so that a call marked -1 can be compared with the
        // destination before it.
        core::Vec3 last = agent(s).destination();
        for (std::size_t call = 0; call < c.visits.size(); ++call) {
            switch (c.list) {
                case List::Walking:
                    s.SetNavMeshAgentWalkingPoint();
                    break;
                case List::Alert:
                    s.runing("Alert");
                    break;
                case List::Cover:
                    s.runing("Cover");
                    break;
            }
            const core::Vec3 now = agent(s).destination();
            if (c.visits[call] < 0) {
                EXPECT_EQ(now, last) << "call " << call;
            } else {
                EXPECT_EQ(now, at[std::size_t(c.visits[call])]) << "call " << call;
            }
            last = now;
        }
        EXPECT_EQ(s.canCrouch, c.canCrouch);
        if (c.list == List::Cover) {
            EXPECT_TRUE(s.isGoToCover);
        }
    }
}

}  // namespace
}  // namespace soldiertest
