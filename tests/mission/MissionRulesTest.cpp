/*
 * Plays whole missions without a display on a private copy of the content, and checks when a
 * mission is won or lost, what is paid out and which supplies the player is handed. Most tests
 * first set up a mission file or a stored preference, then call start, which loads a new scene and
 * presses its start button. Console commands or direct calls on the controllers then trigger the
 * rules, and runFor moves time on to the delayed effects. Where one test starts several missions,
 * stored preferences and the time scale outlive the scene, so the test resets them itself where
 * they matter.
 */
#include "MissionFixture.h"

#include <limits>

#include "mechanics/HurdleBehaviour.h"
#include "mechanics/PlantedBombBehaviour.h"
#include "mission/BombControls.h"
#include "mission/EndScreens.h"
#include "mission/SavedKeys.h"
#include "platform/fpskit/Player.h"
#include "platform/fpskit/WeaponManager.h"

namespace missiontest {
namespace {

using Outcome = mission::GameController::Outcome;

class MissionRulesTest : public MissionFixture {};

// A line of a report script: "kill PART GUN EXPLOSION" or "blast", and the outcome right after it.
struct Step {
    const char* command;
    Outcome after;
};

// One mission played from a fresh scene. A null conditions or levelMeta leaves that section of the
// shipped file as it is; otherwise the given keys are merged into it and the other keys stay.
struct RuleCase {
    const char* name;
    int mission;
    nlohmann::json conditions;
    nlohmann::json levelMeta;
    std::vector<Step> steps;
};

// The table separates main tasks (enemies, bombs) from side tasks (head shots, a special gun,
// grenades). Finishing the last main task settles the outcome at once: in the first case the fifth
// body kill completes the enemies with 0 of 2 head shots, so the mission is lost, although no
// enemy is left to make up for it.
TEST_F(MissionRulesTest, TheMissionEndsWhenTheLastMainTaskIsDoneAndOnlyWinsWithEverySideTask) {
    const Outcome none = Outcome::None, won = Outcome::Completed, lost = Outcome::Failed;
    const std::vector<RuleCase> cases = {
        {"five body kills leave the head-shot task open",
         1,
         {{"totalEnemies", 5}, {"isKillWithHeadShot", true}, {"headShotCount", 2}},
         nullptr,
         {{"kill Body 3 false", none},
          {"kill Body 3 false", none},
          {"kill Body 3 false", none},
          {"kill Body 3 false", none},
          {"kill Body 3 false", lost}}},
        {"head shots first, then the fifth kill wins",
         1,
         {{"totalEnemies", 5}, {"isKillWithHeadShot", true}, {"headShotCount", 2}},
         nullptr,
         {{"kill Head 3 false", none},
          {"kill Head 3 false", none},
          {"kill Body 3 false", none},
          {"kill Body 3 false", none},
          {"kill Body 3 false", won}}},
        {"special-gun kills count only with that gun",
         1,
         {{"totalEnemies", 3}, {"isKillWithSpecificGun", true}, {"specificGunKillCount", 2}, {"specificGunName", "M4"}},
         {{"gunType", "M4"}},
         {{"kill Body 3 false", none}, {"kill Body 2 false", none}, {"kill Body 2 false", won}}},
        {"a kill with another gun does not count for the special gun",
         1,
         {{"totalEnemies", 2}, {"isKillWithSpecificGun", true}, {"specificGunKillCount", 1}, {"specificGunName", "M4"}},
         {{"gunType", "M4"}},
         {{"kill Body 3 false", none}, {"kill Body 3 false", lost}}},
        {"grenade kills need the explosion flag",
         1,
         {{"totalEnemies", 2}, {"isKillWithGrenade", true}, {"grenadeKillEnemyCount", 1}},
         nullptr,
         {{"kill Body 0 true", none}, {"kill Body 3 false", won}}},
        {"bombs then enemies: the last kill wins",
         3,
         nullptr,
         nullptr,
         {{"blast", none},
          {"blast", none},
          {"kill Body 3 false", none},
          {"kill Body 3 false", none},
          {"kill Body 3 false", none},
          {"kill Body 3 false", won}}},
        {"enemies then bombs: the second blast wins",
         3,
         nullptr,
         nullptr,
         {{"kill Body 3 false", none},
          {"kill Body 3 false", none},
          {"kill Body 3 false", none},
          {"kill Body 3 false", none},
          {"blast", none},
          {"blast", won}}},
        {"after a failure a later kill ends nothing more",
         1,
         {{"totalEnemies", 1}, {"isKillWithHeadShot", true}, {"headShotCount", 1}},
         nullptr,
         {{"kill Body 3 false", lost}, {"kill Head 3 false", lost}}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json patch = nlohmann::json::object();
        if (!c.conditions.is_null()) patch["levelConditions"] = c.conditions;
        if (!c.levelMeta.is_null()) patch["levelMeta"] = c.levelMeta;
        // The file has to be patched before start, because the scene is built from it.
        patchMission(c.mission, patch);
        start(c.mission);
        for (const Step& step : c.steps) {
            run(step.command);
            EXPECT_EQ(gc().outcome(), step.after) << step.command;
        }
        patchMission(c.mission, {});  // the next case starts from the shipped file again
        // The patch was written into the test's copy of the mission, so without this overwrite a
        // setting such as totalEnemies would leak into the next case that uses the same mission.
        fs::copy_file(fs::path(SNIPER_SOURCE_DIR) / "content" / "missions" / missionFile(c.mission),
                      dir / "content" / "missions" / missionFile(c.mission), fs::copy_options::overwrite_existing);
    }
}

TEST_F(MissionRulesTest, WavesOpenAtTheirKillCountsAndWaitForTheLock) {
    start(3);  // waves YardPatrol, Reinforcements; spawning indices [0, 2]; four enemies
    core::GameObject* reinforcements = level().waves.at(1).get();
    EXPECT_TRUE(level().waves.at(0)->activeSelf());
    EXPECT_FALSE(reinforcements->activeSelf());

    // False is the holding state: the second kill reaches the index of the next wave, yet the wave
    // stays hidden.
    level().isLock = false;  // a code lock holds the next wave back
    run("kill Body 3 false");
    run("kill Body 3 false");
    EXPECT_FALSE(reinforcements->activeSelf());
    // Releasing the lock opens the wave straight away, without another kill, because the kill
    // count it waited for has already been reached.
    level().LockStatus(true);
    EXPECT_TRUE(reinforcements->activeSelf());
    EXPECT_EQ(level().currentWave, 1);
    EXPECT_TRUE(ui().hudParent->activeSelf());
}

TEST_F(MissionRulesTest, TheKillThatCompletesTheEnemyTaskNeverOpensAWave) {
    start(3);
    // With the total lowered to 2, the second kill is both the last one needed and the one at
    // which the next wave is due, and completing the task must take precedence.
    level().totalEnemiesCount = 2;  // content cannot ask for this (a wave at the last kill); the rule holds anyway
    for (int i = 0; i < 2; ++i) run("kill Body 3 false");
    EXPECT_TRUE(level().isEnemyTaskComplete);
    EXPECT_FALSE(level().waves.at(1)->activeSelf());
}

TEST_F(MissionRulesTest, GameOverStartsOnceShowsTheBodyThenTheScreenAndFreezesTime) {
    start(1);
    run("damage 95");
    run("damage 25");  // 5 health left, 25 damage: clamped to 0
    EXPECT_EQ(gc().playerHP, 0.f);
    EXPECT_EQ(ui().HPText->text, "0");
    EXPECT_EQ(gc().outcome(), Outcome::Failed);
    run("damage 10");  // a second lethal hit changes nothing
    // The delays run from the lethal hit: at 1.1 s the body is shown, at 5.1 s the screen has
    // replaced it, and at 6.7 s time stands still. The scale is checked at 1 in between, since the
    // freeze comes after the screen and not with it.
    runFor(1.1f);
    EXPECT_TRUE(gc().thirdPersonPlayerDead->activeSelf());
    EXPECT_FALSE(ui().endScreens->gameOverParent->activeSelf());
    runFor(4.f);
    EXPECT_FALSE(gc().thirdPersonPlayerDead->activeSelf());
    EXPECT_TRUE(ui().endScreens->gameOverParent->activeSelf());
    EXPECT_EQ(core::Time::timeScale(), 1.f);
    runFor(1.6f);
    EXPECT_EQ(core::Time::timeScale(), 0.f);
    EXPECT_FALSE(ui().endScreens->levelFailedText->text.empty());
}

// Every comparison with NaN is false, so health that once became NaN would never pass a test for
// zero or less, and the player could not die. Subtracting minus infinity would make the health
// infinite. Both the kit's route and the direct route into the game are tried.
TEST_F(MissionRulesTest, NonFiniteDamageNeitherHealsNorKeepsThePlayerAlive) {
    start(1);
    run("damage 30");
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    live(core::Ref<fpskit::Player>(gc().kitPlayer())).damage(nan);  // a soldier's shot through the kit
    gc().takePlayerDamage(nan);                                     // and one reported straight to the game
    gc().takePlayerDamage(-inf);
    EXPECT_EQ(gc().playerHP, 70.f);
    EXPECT_EQ(ui().HPText->text, "70");
    // Exactly the 70 health left after the first hit, so the death also shows that the ignored
    // hits left an ordinary number behind.
    run("damage 70");
    EXPECT_EQ(gc().outcome(), Outcome::Failed);
}

TEST_F(MissionRulesTest, CountdownShowsWholeSecondsAndFailsOnceBelowOneSecondWithoutTheBody) {
    patchMission(1, {{"levelTimer", 10.5}});
    open(1);
    EXPECT_EQ(ui().timerTxt->text, "10");
    run("press StartMissionButton");
    while (level().levelTimer >= 1.f) frames(1);
    // The loop stops on the first frame with less than one second left. The read-out already shows
    // 0 by then, as fractions are cut off (10.5 showed 10), but the failure comes only one frame
    // later.
    EXPECT_EQ(ui().timerTxt->text, "0");
    EXPECT_EQ(gc().outcome(), Outcome::None);
    frames(1);
    EXPECT_EQ(gc().outcome(), Outcome::Failed);
    runFor(1.1f);
    // After a death by damage the body is on show at this moment and the screen is not; running
    // out of time skips the body and goes directly to the screen.
    EXPECT_FALSE(gc().thirdPersonPlayerDead->activeSelf());
    EXPECT_TRUE(ui().endScreens->gameOverParent->activeSelf());
}

TEST_F(MissionRulesTest, MissionCompleteShowsTheRewardRowsAndCreditsTheCashOnce) {
    // Three enemies are enough here, so the third kill below wins the mission.
    patchMission(1, {{"levelConditions", {{"totalEnemies", 3}}}});
    mission::SavedKeys::Dollars.set(50);
    start(1);
    run("damage 42.1");  // 57.9 health left
    run("kill Head 3 false");
    run("kill Head 3 false");
    run("kill Body 3 false");
    ASSERT_EQ(gc().outcome(), Outcome::Completed);
    run("kill Body 3 false");  // a kill during the screen does not pay twice
    runFor(25.f);
    EXPECT_EQ(ui().endScreens->enemiesKilledVal->text, "3");  // the kills at the moment the mission was won
    EXPECT_TRUE(ui().endScreens->rewardCredited());
    // Three kills pay 300 and two head shots 100. The 57.9 health left is shown as 57% and pays
    // 28, half of it with the fraction cut off. That makes 300 + 100 + 28 = 428, and the 50
    // dollars stored beforehand become 478.
    EXPECT_EQ(ui().endScreens->enemiesKilledBonus->text, "300");
    EXPECT_EQ(ui().endScreens->headShotsBonus->text, "100");
    EXPECT_EQ(ui().endScreens->healthRemainingVal->text, "57%");
    EXPECT_EQ(ui().endScreens->healthRemainingBonus->text, "28");
    EXPECT_EQ(ui().endScreens->totalRewardText->text, "428");
    EXPECT_EQ(mission::SavedKeys::Dollars.get(), 478);
    EXPECT_EQ(mission::SavedKeys::LevelsCleared.get(), 1);
    EXPECT_EQ(mission::SavedKeys::LevelComplete.get(), 1);

    run("press DoubleRewardButton");  // the doubled reward is really paid, once
    // Executed directly on the console, because run would turn the expected exception into a test
    // failure. The doubling adds 428 once more, so the total reads 856 and the stored dollars go
    // from 478 to 906.
    EXPECT_THROW(console.execute("press DoubleRewardButton"), app::CommandError);
    EXPECT_EQ(ui().endScreens->totalRewardText->text, "856");
    EXPECT_EQ(mission::SavedKeys::Dollars.get(), 906);
}

TEST_F(MissionRulesTest, LevelsClearedIsOnlyRaised) {
    mission::SavedKeys::LevelsCleared.set(3);
    start(1);
    for (int i = 0; i < 5; ++i) run("kill Body 3 false");
    runFor(25.f);
    // Checked first, so that the unchanged 3 below comes from a mission that was really won and
    // not from one that never finished. Winning mission 1 must not lower the progress to 1.
    EXPECT_TRUE(ui().endScreens->rewardCredited());
    EXPECT_EQ(mission::SavedKeys::LevelsCleared.get(), 3);
}

TEST_F(MissionRulesTest, DetonationKillsThePlayerInsideSevenUnitsAndClearsTheLevelFromSeven) {
    struct Case {
        float distance;
        Outcome outcome;
    };
    // The limit itself belongs to the survivors: at 7 the level is cleared, at 6.99 the player
    // dies.
    for (const Case c : {Case{7.f, Outcome::BombCompleted}, Case{6.99f, Outcome::Failed}}) {
        SCOPED_TRACE(c.distance);
        start(3);
        // Fetched inside the loop because each start builds a new scene, and references into the
        // previous one are no longer valid.
        core::Transform& eye = *gc().fpsPlayer;
        const core::Vec3 bomb = level().plantedBomb->transform().position();
        // With the bomb at height 0 and the eye straight above it, the distance is exactly the
        // case's number; a height to add and take away again could round it across the limit.
        ASSERT_EQ(bomb.y, 0.f);
        eye.setPosition(bomb + core::Vec3(0.f, c.distance, 0.f));
        gc().detotanteBomb();
        runFor(2.2f);
        EXPECT_EQ(gc().outcome(), c.outcome);
        if (c.outcome == Outcome::BombCompleted) {
            EXPECT_TRUE(ui().endScreens->plantBombCompletedParent->activeSelf());
            EXPECT_EQ(mission::SavedKeys::LevelsCleared.get(), 3);
            EXPECT_EQ(core::Time::timeScale(), 0.f);
        }
        // The cleared case leaves time frozen, and the scale is not tied to the scene, so the next
        // mission would start with time standing still.
        core::Time::setTimeScale(1.f);
    }
}

TEST_F(MissionRulesTest, APlantedBombBlastingFromTheCountdownCountsOnceAndMayKillThePlayer) {
    start(3);
    gc().plantBombOnClick();  // shows the planted bomb, which registers itself
    ASSERT_TRUE(gc().plantedBombBehaviour);
    core::Transform& eye = *gc().fpsPlayer;
    // Twenty units is the edge of this blast's reach, and the edge still kills. The seven units of
    // the detonation test do not apply to a bomb that goes off by its countdown.
    eye.setPosition(level().plantedBomb->transform().position() + core::Vec3(0.f, 20.f, 0.f));
    gc().TimeUpBalstTheBomb();
    gc().TimeUpBalstTheBomb();  // a blasted bomb is gone: no second count
    EXPECT_EQ(level().plantedBombCount, 1);
    EXPECT_FALSE(level().plantedBomb->activeSelf());
    runFor(0.3f);  // exactly 20 units away: the player dies 0.25 s later
    EXPECT_EQ(gc().outcome(), Outcome::Failed);
}

TEST_F(MissionRulesTest, ACountdownEndingWithoutAPlantedBombDoesNoHarm) {
    start(1);
    // No bomb has been planted, so there is nothing to blast; the two frames give any wrongly
    // triggered failure time to show up.
    gc().TimeUpBalstTheBomb();
    frames(2);
    EXPECT_EQ(gc().outcome(), Outcome::None);
}

TEST_F(MissionRulesTest, AmmunitionReadOutFollowsTheWeaponInHandAndIgnoresUnknownNumbers) {
    start(1);
    run("press ZoomButton");
    runFor(0.3f);
    run("aim CrewBoss body");
    run("fire 1");
    frames(1);
    // One shot from a magazine of five leaves 4, and the fill image shows 4 / 5 = 0.8.
    EXPECT_EQ(ui().ammoText->text, "4/5");
    EXPECT_FLOAT_EQ(ui().ammoFillImage->fillAmount(), 0.8f);
    fpskit::WeaponManager& weapons = *gc().playerWeapons;
    const int held = weapons.currentWeapon;
    // The number is changed directly, without a weapon switch, to values the read-out has no
    // weapon for. It must then keep the last valid text and neither clear it nor fail.
    for (int number : {0, 8, 9}) {
        weapons.currentWeapon = number;
        gc().updateAmmoInfo();
        EXPECT_EQ(ui().ammoText->text, "4/5") << number;
    }
    weapons.currentWeapon = held;
}

TEST_F(MissionRulesTest, MissionFiveAlwaysHandsOutOneFlashBangAfterAFailureThere) {
    // Missions 4 and 5 replaced by copies of mission 1 under their own numbers: the rule is about
    // the number, and mission 1 is the level these tests know.
    for (int number : {4, 5}) {
        fs::copy_file(dir / "content" / "missions" / missionFile(1), dir / "content" / "missions" / missionFile(number),
                      fs::copy_options::overwrite_existing);
        // The copy still carries mission 1's own number, so the number field has to be changed
        // along with the file name.
        patchMission(number, {{"number", number}});
    }
    mission::SavedKeys::Flashbang.set(4);
    start(5);
    EXPECT_EQ(gc().flashCount, 4);
    // The failure has to happen in mission 5 itself: it sets the stored flag that changes what the
    // next start there hands out.
    run("damage 200");
    runFor(6.f);
    EXPECT_EQ(mission::SavedKeys::isLevel5FailedOnce.get(), 1);

    // The game-over sequence ends by freezing time, so the scale is put back before the mission is
    // started again.
    core::Time::setTimeScale(1.f);
    start(5);
    // The single flash bang replaces the four in store instead of adding to them. Throwing it
    // still takes one from the store, 4 to 3.
    EXPECT_EQ(gc().flashCount, 1);
    run("press FlashbangButton");
    EXPECT_EQ(gc().flashCount, 0);
    EXPECT_EQ(mission::SavedKeys::Flashbang.get(), 3);  // the bought ones are kept

    start(4);
    // Mission 4 hands out the stored 3 even though the flag is set, so the rule depends on the
    // mission number.
    EXPECT_EQ(gc().flashCount, 3);
}

TEST_F(MissionRulesTest, ALevelWhoseTaskNeedsAGrenadeHandsOutOneToAPlayerWithNone) {
    struct Case {
        const char* name;
        int mission, stored, inHand, storedAfterThrow;
    };
    // In the first case the player holds one grenade with none stored, and throwing it leaves the
    // store at 0 rather than below. In the second the 3 bought ones are handed out without an
    // extra one, and a throw takes one from hand and store alike.
    const Case cases[] = {
        {"mission 7 (a grenade kill) with none bought", 7, 0, 1, 0},
        {"mission 7 with some bought keeps them", 7, 3, 3, 2},
        {"mission 1 (no grenade task) with none", 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mission::SavedKeys::Grenades.set(c.stored);
        start(c.mission);
        EXPECT_EQ(gc().grenadeCount, c.inHand);
        EXPECT_EQ(ui().grenadeCountText->text, std::to_string(c.inHand));
        EXPECT_EQ(mission::SavedKeys::Grenades.get(), c.stored) << "nothing is stored for the level's own";
        // With no grenade in hand there is no throw to check.
        if (c.inHand == 0) continue;
        run("press GrenadeButton");
        EXPECT_EQ(gc().grenadeCount, c.inHand - 1);
        EXPECT_EQ(mission::SavedKeys::Grenades.get(), c.storedAfterThrow);
    }
}

TEST_F(MissionRulesTest, MissionSevensCommanderIsOutOfEveryBulletsReachUnderTheBunkerRoof) {
    start(7);
    for (int i = 0; i < 5; ++i) run("kill Body 3 false");  // the last wave comes out
    runFor(1.5f);
    for (const char* zone : {"head", "body", "legs"}) {
        SCOPED_TRACE(zone);
        // The command is expected to throw for each zone, so it goes straight to the console; run
        // would report the exception as a failure.
        EXPECT_THROW(console.execute(std::string("waitclear RebelCommander ") + zone + " 3"), std::exception);
    }
}

TEST_F(MissionRulesTest, HoldingThePlantControlInASitePlantsItsBombAndStartsTheCountdown) {
    start(3);
    core::GameObject& site = live(core::Ref<core::GameObject>(engine.find("WestTankSite")));
    // Each hurdle refers to its own bomb, which lets the test tell a plant at the west site from
    // one at the east site.
    auto hurdleBomb = [&](const char* hurdle) -> core::GameObject& {
        return live(engine.find(hurdle)->getComponent<mechanics::HurdleBehaviour>()->bomb);
    };
    core::GameObject& bomb = hurdleBomb("WestTankSiteHurdle");
    ui().bombControls->ShowNewBombButton(true, &site);  // as the player walking into the site does
    ui().bombControls->StartBombPlant(true);
    // Held 4.5 s, just short of the time needed. If the plant went on after the release, the 3 s
    // that follow would complete it and the site would be gone.
    runFor(4.5f);
    ui().bombControls->StartBombPlant(false);  // let go early: the plant is cancelled and its time lost
    runFor(3.f);
    EXPECT_TRUE(site.activeSelf());
    EXPECT_FALSE(ui().bombControls->timerObj->activeSelf());

    ui().bombControls->StartBombPlant(true);
    runFor(2.5f);
    ASSERT_EQ(ui().bombControls->bombTimer->type, ui::Image::Type::Filled);
    // The second hold starts from zero: 2.5 s of five is half. Had the first 4.5 s been kept, the
    // bomb would have been planted by now.
    EXPECT_NEAR(ui().bombControls->bombTimer->fillAmount(), 0.5f, 0.01f) << "the plant fill shows the time held";
    // Brings the hold to 4.95 s, and the 0.1 s after it to 5.05 s, which brackets the moment of
    // planting.
    runFor(2.45f);
    EXPECT_TRUE(site.activeSelf()) << "the plant takes a little more than five seconds";
    runFor(0.1f);
    EXPECT_FALSE(site.activeSelf()) << "a site is planted once";
    ui().bombControls->StartBombPlant(false);  // the finger comes off during the throw: the bomb still lands
    // The countdown starts before the bomb is visible: 1.2 s after the release the timer runs
    // while the bomb is still hidden, and 1.5 s later it lies there.
    runFor(1.2f);
    EXPECT_TRUE(ui().bombControls->timerObj->activeSelf()) << "the countdown runs";
    EXPECT_FALSE(bomb.activeSelf());
    runFor(1.5f);
    ASSERT_TRUE(bomb.activeSelf()) << "the bomb lies at the site";
    // The controller must hold this very bomb, since that is the one it blasts when the countdown
    // ends.
    EXPECT_EQ(gc().plantedBombBehaviour.get(), bomb.getComponent<mechanics::PlantedBombBehaviour>());
    EXPECT_FALSE(hurdleBomb("EastTankSiteHurdle").activeSelf());

    // Long enough for the countdown to run out; the blast is then counted once and the bomb is
    // hidden again.
    runFor(18.f);  // the player never left the start, far from the tank
    EXPECT_EQ(level().plantedBombCount, 1);
    EXPECT_FALSE(bomb.activeSelf());
}

}  // namespace
}  // namespace missiontest
