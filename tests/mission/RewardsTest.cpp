/*
 * Plays missions to a win, a loss or a video offer and checks what the player is shown and paid.
 * Apart from the plain check of event names, the tests start a mission, bring about an ending or a
 * button press, and then read the UI, the saved keys or the recorded events. Saved keys and the
 * ads manager outlast a scene, so tests that start several missions set the keys again and count
 * events over the whole run. The video tests hand the screen the fake network's registrar after
 * the start and before the press, because a new start brings a new screen.
 */
#include "MissionFixture.h"
#include "support/FakeAdsNetwork.h"

#include <functional>
#include <set>

#include "ads/AdsManager.h"
#include "mission/EndScreens.h"
#include "mission/SavedKeys.h"
#include "platform/core/Random.h"

namespace missiontest {
namespace {

using ads::RewardType;
using ads::RewardVideoResults;
using mission::SavedKeys;

class RewardsTest : public MissionFixture {
protected:
    // The ads manager, kept across scenes as the game keeps it; it records the analytics events.
    ads::AdsManager& placeAdsManager() {
        // Instance is dereferenced only after a frame has run with the component in the scene. The
        // reference stays usable over later calls to start, which the event tests rely on.
        engine.activeScene().createObject("AdsManager")->addComponent<ads::AdsManager>();
        frames(1);
        return *ads::AdsManager::Instance;
    }
    // Wins mission 1 with 5 kills, `headShots` of them to the head, at `health` left.
    void winMissionOne(int headShots, float health) {
        start(1);
        // The command takes the damage, not the health to keep: 80 left means a damage of 20. Full
        // health sends no command.
        if (health < 100.f) run("damage " + std::to_string(100.f - health));
        for (int i = 0; i < 5; ++i) run(i < headShots ? "kill Head 3 false" : "kill Body 3 false");
        // A failed ASSERT leaves only this helper; the calling test runs on, so later failures
        // there may stem from a mission that was not won.
        ASSERT_EQ(gc().outcome(), mission::GameController::Outcome::Completed);
    }
};

TEST_F(RewardsTest, TheCountUpReachesItsTargetsAtAnyFrameRate) {
    for (const float fps : {30.f, 60.f, 144.f, 240.f}) {
        SCOPED_TRACE(testing::Message() << fps << " frames per second");
        // The saved dollars carry over from the pass before, so they go back to 0 to let every
        // frame rate be compared with the same 640.
        SavedKeys::Dollars.set(0);
        winMissionOne(2, 80.f);
        // The frame length is the only thing that varies: 16 s is 480 frames at 30 a second and
        // 3840 at 240. A count that advanced by frame instead of by time would miss the window
        // below at some rate.
        app::HeadlessRunner at(engine, 1.f / fps);
        at.advanceSeconds(16.f);  // the rows and the two count-ups take about 16.9 s
        EXPECT_FALSE(ui().endScreens->rewardCredited());
        // Brings the total to 18.5 s, so the credit must fall between 16 s and 18.5 s, on either
        // side of the expected 16.9 s.
        at.advanceSeconds(2.5f);
        ASSERT_TRUE(ui().endScreens->rewardCredited());
        EXPECT_EQ(ui().endScreens->enemiesKilledVal->text, "5");
        EXPECT_EQ(ui().endScreens->enemiesKilledBonus->text, "500");
        EXPECT_EQ(ui().endScreens->headShotsVal->text, "2");
        EXPECT_EQ(ui().endScreens->headShotsBonus->text, "100");
        EXPECT_EQ(ui().endScreens->healthRemainingVal->text, "80%");
        EXPECT_EQ(ui().endScreens->healthRemainingBonus->text, "40");
        // The sum of the three rows: 5 kills at 100, 2 head shots at 50 and 80 health at a half
        // give 500 + 100 + 40.
        EXPECT_EQ(ui().endScreens->totalRewardText->text, "640");
        EXPECT_EQ(ui().endScreens->totalRewardEarned, 640);
        EXPECT_EQ(SavedKeys::Dollars.get(), 640);
    }
}

TEST_F(RewardsTest, TheKillRewardCountsUpInStepsBeforeTheHeadShotsArrive) {
    winMissionOne(0, 100.f);
    runFor(14.1f + 0.5f);  // halfway through the 1 s count of 500
    // About 250 is due here. The wide bounds only prove that the count is under way, neither still
    // near its start nor already done.
    const int halfway = std::stoi(ui().endScreens->totalRewardText->text);
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 500);
    EXPECT_TRUE(ui().counterSound->isPlaying());
    // Now 15.3 s in, just past the end of the count at about 15.1 s. The total is the kills alone:
    // the bonus for full health has not been added yet.
    runFor(0.7f);
    EXPECT_EQ(ui().endScreens->totalRewardText->text, "500");
    EXPECT_FALSE(ui().counterSound->isPlaying());
}

TEST_F(RewardsTest, AMissionWonWithNothingToCountStillCountsAsCleared) {
    // A starting sum other than 0 tells "nothing was added" apart from "the savings were
    // overwritten with the reward".
    SavedKeys::Dollars.set(70);
    start(1);
    run("damage 99");
    gc().setMissionCompleted();  // no kills, no head shots, 1 health: nothing to pay
    runFor(17.f);
    ASSERT_TRUE(ui().endScreens->rewardCredited());
    EXPECT_EQ(ui().endScreens->totalRewardText->text, "0");
    EXPECT_EQ(SavedKeys::Dollars.get(), 70);
    EXPECT_EQ(SavedKeys::LevelsCleared.get(), 1);
}

TEST_F(RewardsTest, NumberedEventsTakeTwoDigitsBelowTenAndTheNumberFromTen) {
    // The cases sit on both sides of the change of width: 9 is padded to 09, 10 stays as it is,
    // and 105 keeps all three digits.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"Start", 1, "Start_Level_01"}, {"Fail", 7, "Fail_Level_07"},      {"Complete", 9, "Complete_Level_09"},
        {"Next", 10, "Next_Level_10"},  {"Replay", 12, "Replay_Level_12"}, {"Fail", 105, "Fail_Level_105"},
    };
    for (const auto& [prefix, number, name] : cases)
        EXPECT_EQ(mission::UIController::numberedEvent(prefix, number), name);
}

TEST_F(RewardsTest, TheScreensSendTheirEventsWhenThereIsAnAdsManager) {
    ads::AdsManager& ads = placeAdsManager();
    start(1);
    run("damage 200");
    runFor(6.f);
    run("press GameOverReplayButton");
    runFor(2.1f);
    EXPECT_EQ(engine.activeScene().name(), "Gameplay");
    using Events = std::vector<std::string>;
    // The whole list is compared, order included. The second Start pair comes from the replayed
    // scene and lands in the same list because the manager survived the reload. The extra
    // parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(ads.events(), (Events{"Start", "Start_Level_01", "Fail", "Fail_Level_01", "Replay", "Replay_Level_01",
                                    "Start", "Start_Level_01"}));
}

TEST_F(RewardsTest, EachFailureShowsOnlyTheMessagesMeantForIt) {
    // What the content file says each message is for.
    const nlohmann::json texts =
        nlohmann::json::parse(std::ifstream(dir / "content" / "texts" / "mission.json"))["levelFailedMessage"];
    // Collects every text whose "for" list names the cause. Expectations come from the content
    // file itself, so rewording a message does not break the test, and one message may serve
    // several causes.
    auto meantFor = [&texts](const std::string& cause) {
        std::set<std::string> out;
        for (const auto& m : texts)
            for (const auto& c : m["for"])
                if (c == cause) out.insert(m["text"].get<std::string>());
        return out;
    };
    ASSERT_EQ(meantFor("civilian"), std::set<std::string>{texts[5]["text"].get<std::string>()})
        << "entry 5 stays the civilian message";
    struct Case {
        const char* cause;
        int mission;
        std::function<void()> fail;
    };
    // The lambdas run after start(c.mission), so level() and gc() are looked up in the scene that
    // is live by then, not in the one present when the table is built.
    const Case cases[] = {
        {"death", 1, [&] { run("damage 200"); }},
        {"time", 1, [&] { level().levelTimer = 0.5f; }},
        {"task", 2,
         [&] {  // six body kills: the head-shot task is still open at the last
             for (int i = 0; i < 6; ++i) run("kill Body 3 false");
         }},
        {"civilian", 1,
         [&] {
             level().isCivilianKill = true;
             gc().setGameOver();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        start(c.mission);
        c.fail();
        runFor(6.f);
        ASSERT_TRUE(ui().endScreens->gameOverParent->activeSelf());
        const std::set<std::string> expected = meantFor(c.cause);
        EXPECT_TRUE(expected.count(ui().endScreens->levelFailedText->text)) << ui().endScreens->levelFailedText->text;
        // A fixed seed makes the 200 draws the same on each run, so the comparison below cannot
        // pass one time and fail the next.
        core::Random::seed(7);
        std::set<std::string> drawn;
        for (int i = 0; i < 200; ++i) {
            ui().endScreens->showGameOver();
            drawn.insert(ui().endScreens->levelFailedText->text);
        }
        // Equality works both ways: no message of another cause may turn up, and each message
        // meant for this cause must be drawn at least once.
        EXPECT_EQ(drawn, expected);
        core::Time::setTimeScale(1.f);
    }
}

TEST_F(RewardsTest, AFailureWithNoMessageOfItsOwnShowsTheLast) {
    start(1);
    // Neither entry lists the civilian cause set below, so the choice falls to the last entry by
    // its position.
    ui().endScreens->levelFailedMessage = {{"For a death", {mission::FailureCause::death}}, {"Anything else", {}}};
    level().isCivilianKill = true;
    ui().endScreens->showGameOver();
    EXPECT_EQ(ui().endScreens->levelFailedText->text, "Anything else");
}

TEST_F(RewardsTest, AWatchedVideoGivesExactlyOneOfItsKind) {
    struct Case {
        RewardVideoResults result;
        RewardType type;
        int grenades, airStrikes;
        const char* message;
    };
    // Only a completed video of one of the two item kinds pays. The Cash row shows that completion
    // alone is not enough on this screen.
    const Case cases[] = {
        {RewardVideoResults::Completed, RewardType::Grenades, 1, 0, "Grenade is added to your inventory"},
        {RewardVideoResults::Completed, RewardType::AirStrike, 0, 1, "Air Strike is added to your inventory"},
        {RewardVideoResults::Skipped, RewardType::Grenades, 0, 0, ""},
        {RewardVideoResults::Failed, RewardType::AirStrike, 0, 0, ""},
        {RewardVideoResults::Completed, RewardType::Cash, 0, 0, ""},
    };
    ads::AdsManager& ads = placeAdsManager();
    FakeAdsNetwork network;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "result " << static_cast<int>(c.result) << ", type "
                                        << static_cast<int>(c.type));
        SavedKeys::Grenades.set(0);
        SavedKeys::AirStrike.set(0);
        start(1);
        ui().useRewardRegistrar(network.registrar());
        // The Cash case has no button of its own here and goes through the grenade offer.
        const bool airStrike = c.type == RewardType::AirStrike;
        run(airStrike ? "press AirStrikeButton" : "press GrenadeButton");  // none left: the offer opens
        runFor(0.6f);
        core::Time::setTimeScale(0.f);  // as a video overlay would leave it
        run(airStrike ? "press WatchAirStrikeVideoButton" : "press WatchGrenadeVideoButton");
        // The network reports an amount of 2, yet the expected counts are 1: the reported amount
        // must not decide how many are given.
        network.finishVideo(c.result, c.type, 2);
        EXPECT_EQ(SavedKeys::Grenades.get(), c.grenades);
        EXPECT_EQ(SavedKeys::AirStrike.get(), c.airStrikes);
        EXPECT_EQ(ui().grenadeCountText->text, std::to_string(c.grenades));
        EXPECT_EQ(ui().airStrikeCountText->text, std::to_string(c.airStrikes));
        const bool paid = c.grenades + c.airStrikes > 0;
        EXPECT_EQ(ui().MessageText->gameObject().activeSelf(), paid);
        if (paid) {
            EXPECT_EQ(ui().MessageText->text, c.message);
        }
        // A paid reward sets time running again; a skipped, failed or foreign one leaves the scale
        // at the 0 set above.
        EXPECT_EQ(core::Time::timeScale(), paid ? 1.f : 0.f);
        EXPECT_EQ(network.registered(), 0u) << "the callback removes itself in every case";
        // The unpaid cases end at scale 0, and without this the next pass would begin with time
        // stopped.
        core::Time::setTimeScale(1.f);
    }
    const auto& events = ads.events();
    // One ads manager recorded all five passes, so a count of 1 also shows that the unpaid cases
    // sent no reward event.
    EXPECT_EQ(std::count(events.begin(), events.end(), "GetGrenadebyRewardedVideo"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "GetAirStrikesbyRewardedVideo"), 1);
}

TEST_F(RewardsTest, TheRewardCallbackIsRegisteredOnceAndLeavesWithItsScreen) {
    placeAdsManager();
    FakeAdsNetwork network;
    SavedKeys::Grenades.set(0);
    start(1);
    ui().useRewardRegistrar(network.registrar());
    run("press GrenadeButton");
    runFor(0.6f);
    run("press WatchGrenadeVideoButton");
    run("press WatchGrenadeVideoButton");  // no video came: asked again
    // Two presses, one registration: a second callback would pay twice for a single video.
    EXPECT_EQ(network.state->added, 1);
    EXPECT_EQ(network.registered(), 1u);

    start(1);  // the scene goes; the ads manager stays
    EXPECT_EQ(network.state->removed, 1);
    EXPECT_EQ(network.registered(), 0u);
    network.finishVideo(RewardVideoResults::Completed, RewardType::Grenades, 2);
    EXPECT_EQ(SavedKeys::Grenades.get(), 0);  // nothing paid by a screen that is gone
}

}  // namespace
}  // namespace missiontest
