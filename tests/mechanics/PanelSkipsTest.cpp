// The ways past a panel without solving it: 500 cash, or a rewarded video of the panel's own type.
// Both are an opening like the solved panel's, and neither is ever free.
#include <functional>

#include "PuzzleFixture.h"
#include "support/FakeAdsNetwork.h"

namespace puzzletest {
namespace {

using ads::RewardType;
using ads::RewardVideoResults;
using mission::SavedKeys;

// The prefix is joined with "CashSkip", "VideoSkip" or "Message" to name the control a test works,
// so "Keypad" gives KeypadCashSkip. A row therefore has to match the object names in the scene.
struct PanelCase {
    const char* terminal;
    const char* panel;
    const char* prefix;  // of its buttons and message
    RewardType video;
    float closesAfter;  // the laser flashes its result first
};
const PanelCase kPanels[] = {
    {"TestKeypad", "CodePanel", "Keypad", RewardType::AccessGranted, 1.1f},
    {"TestLaptop", "ComputerHack", "Hack", RewardType::GotAccess, 0.1f},
    {"TestFuseBox", "LaserHack", "Laser", RewardType::wireCutDone, 6.1f},
};

class PanelSkipsTest : public PuzzleFixture {
protected:
    // Counts the openings the panel of `c` raises, whichever it is.
    std::shared_ptr<Outcomes> outcomesOf(const PanelCase& c) {
        // Copied into a std::string so that == compares the text and not two pointers. Whatever is
        // neither of the two named panels falls through to the laser, so a new row in kPanels
        // needs a branch here and in videoSkipOf.
        const std::string panel = c.panel;
        if (panel == "CodePanel") return countOutcomes(mechanics::CodePanel::OnCodeOverCallBack);
        if (panel == "ComputerHack") return countOutcomes(mechanics::ComputerHack::OnSystemHackCallBack);
        return countOutcomes(mechanics::LaserHack::OnLaserHackCallBack);
    }
    // Looks the panel up in the active scene, so call it after openAt has started the mission.
    mechanics::RewardedSkip& videoSkipOf(const PanelCase& c) {
        const std::string panel = c.panel;
        if (panel == "CodePanel") return keypad().videoSkip();
        if (panel == "ComputerHack") return hack().videoSkip();
        return laser().videoSkip();
    }
};

TEST_F(PanelSkipsTest, TooLittleCashIsRefusedAndNothingIsDebitedWhileExactly500Skips) {
    for (const PanelCase& c : kPanels) {
        SCOPED_TRACE(c.panel);
        // One below the price, the largest balance that must still be refused.
        SavedKeys::Cash.set(499);
        openAt(c.terminal);
        const auto outcomes = outcomesOf(c);
        const std::string prefix = c.prefix;
        run("press " + prefix + "CashSkip");
        EXPECT_EQ(textOf(prefix + "Message"), "NOT ENOUGH COINS!");
        EXPECT_EQ(SavedKeys::Cash.get(), 499);
        // Waits as long as a real opening takes before looking. Without the wait, a panel that had
        // wrongly accepted the press could still be up, most easily the laser with its 6.1
        // seconds.
        runFor(c.closesAfter);
        EXPECT_TRUE(active(c.panel));
        // A refusal is neither an opening nor a failed attempt, so both counts stay at zero.
        EXPECT_EQ(outcomes->opened + outcomes->failed, 0);

        // The same panel is still open from the refused press, so this also shows that a refusal
        // leaves its button working.
        SavedKeys::Cash.set(500);
        run("press " + prefix + "CashSkip");
        if (active(c.panel)) run("press " + prefix + "CashSkip");  // while it closes: costs nothing more
        EXPECT_EQ(SavedKeys::Cash.get(), 0);
        runFor(c.closesAfter);
        EXPECT_FALSE(active(c.panel));
        // Both presses are behind this count, so a second press that raised another opening would
        // make it 2.
        EXPECT_EQ(outcomes->opened, 1);
        EXPECT_TRUE(active("HUD"));
    }
}

TEST_F(PanelSkipsTest, TheVideoSkipNeedsACompletedVideoOfThePanelsOwnType) {
    for (const PanelCase& c : kPanels) {
        SCOPED_TRACE(c.panel);
        openAt(c.terminal);
        const auto outcomes = outcomesOf(c);
        const std::string prefix = c.prefix;
        // No ads manager in this scene: the notice, and nothing granted.
        run("press " + prefix + "VideoSkip");
        EXPECT_EQ(textOf(prefix + "Message"), mechanics::RewardedSkip::kNoVideo);
        runFor(c.closesAfter);
        EXPECT_TRUE(active(c.panel));

        missiontest::FakeAdsNetwork network;
        auto shown = std::make_shared<std::vector<RewardType>>();
        // Gives the skip a way to register its callback, a check that answers true, and a show
        // function that just records the type asked for. No video ends until the test calls
        // finishVideo.
        videoSkipOf(c).useVideos(
            {network.registrar(), [] { return true; }, [shown](RewardType type, int) { shown->push_back(type); }});
        run("press " + prefix + "VideoSkip");
        // Comparing whole vectors checks the type and also that one press asked for one video.
        ASSERT_EQ(*shown, std::vector<RewardType>{c.video});
        // Two reports that must not open the panel: a completed video of another type, then a
        // skipped one of the right type.
        network.finishVideo(RewardVideoResults::Completed, RewardType::Grenades, 1);  // someone else's
        network.finishVideo(RewardVideoResults::Skipped, c.video, 1);
        runFor(c.closesAfter);
        EXPECT_TRUE(active(c.panel));
        EXPECT_EQ(network.registered(), 0u) << "its own video's end removes the callback";

        // The skipped video took the callback away, so a new press has to register it again before
        // a completed report can count.
        run("press " + prefix + "VideoSkip");
        network.finishVideo(RewardVideoResults::Completed, c.video, 1);
        network.finishVideo(RewardVideoResults::Completed, c.video, 1);  // a stray second report
        runFor(c.closesAfter);
        EXPECT_FALSE(active(c.panel));
        EXPECT_EQ(outcomes->opened, 1);
        EXPECT_EQ(outcomes->failed, 0);
    }
}

TEST_F(PanelSkipsTest, ASkippedLockReleasesTheWavesAsTheRightCodeDoes) {
    // The two ways have different closure types, and std::function lets one loop run both through
    // the same checks.
    const std::function<void()> skips[] = {
        [this] {
            // Starting above the price shows that 500 is taken and not the whole balance: 800
            // leaves 300.
            SavedKeys::Cash.set(800);
            run("press KeypadCashSkip");
            EXPECT_EQ(SavedKeys::Cash.get(), 300);
        },
        [this] {
            missiontest::FakeAdsNetwork network;
            keypad().videoSkip().useVideos({network.registrar(), [] { return true; }, [](RewardType, int) {}});
            run("press KeypadVideoSkip");
            network.finishVideo(RewardVideoResults::Completed, RewardType::AccessGranted, 1);
        },
    };
    for (const auto& skip : skips) {
        // The patch comes before openAt, which starts mission 7 and so builds it with the keypad
        // in place.
        patchMission(7,
                     {{"puzzles",
                       {{"codeLock",
                         {{"name", "DamKeypad"}, {"center", {30, 1, 0}}, {"size", {1, 1, 1}}, {"mainCode", kCode}}}}}});
        openAt("DamKeypad", 7);
        // The three kills come first, and the trucks still stay away. What brings them afterwards
        // is then the skip and not the kills.
        for (int i = 0; i < 3; ++i) run("kill Body 3 false");
        EXPECT_FALSE(active("FirstTrucks"));
        skip();
        // Here isLock is true once the lock has been passed, not while it holds.
        EXPECT_TRUE(level().isLock);
        EXPECT_TRUE(active("FirstTrucks"));
        EXPECT_TRUE(active("HUD"));
    }
}

}  // namespace
}  // namespace puzzletest
