// The keypad: its candidate codes, typing, the three tries and the intruder alert, and what its
// outcome does to the level.
#include <set>

#include "PuzzleFixture.h"
#include "characters/TerroristController.h"
#include "platform/core/Random.h"

namespace puzzletest {
namespace {

using mechanics::CodePanel;

// Plays the keypad as a player would: named buttons are pressed through `run`, time is advanced,
// and the screen text, the panel's fields and the mission state are read back. An outcome takes
// time to appear, so the tests wait 0.55 s after Enter before reading the message, and up to a
// second more for the screen to clear or the panel to close. `openAt` has to come before
// `keypad()` and any key press in the tests that use the test keypad.
class CodePanelTest : public PuzzleFixture {
protected:
    void type(const std::string& digits) {
        for (char d : digits) run(std::string("press Key") + d);
    }
};

TEST_F(CodePanelTest, TheRightCodeIsAlwaysFirstOrSecondAmongDistinctFourDigitCandidates) {
    openAt("TestKeypad");
    CodePanel& panel = keypad();
    ASSERT_EQ(panel.passCodesText.size(), 4u);
    std::set<std::size_t> positions;
    for (int opening = 0; opening < 400; ++opening) {
        // A fixed seed per opening makes a failing draw repeatable.
        core::Random::seed(static_cast<std::uint64_t>(opening));
        panel.Initializer();
        std::set<std::string> shown;
        for (std::size_t i = 0; i < panel.passCodesText.size(); ++i) {
            const std::string& code = panel.passCodesText[i]->text;
            shown.insert(code);
            // The real code is exempt from the range check below, which holds for the decoys
            // alone.
            if (code == kCode) {
                positions.insert(i);
                continue;
            }
            ASSERT_EQ(code.size(), 4u) << code;
            const int value = std::stoi(code);
            EXPECT_GE(value, 1111);
            EXPECT_LE(value, 9998);
        }
        // A set drops duplicates, so four distinct entries are needed to match the four labels.
        EXPECT_EQ(shown.size(), panel.passCodesText.size()) << "two candidates alike";
        EXPECT_EQ(shown.count(kCode), 1u);
    }
    // Exact equality checks both ways: the code never lands third or fourth, and over 400 draws it
    // turns up in each of the first two places.
    EXPECT_EQ(positions, (std::set<std::size_t>{0, 1}));
}

TEST_F(CodePanelTest, TheDisplayTakesFourDigitsAndEnterTurnsGreenAtFour) {
    openAt("TestKeypad");
    CodePanel& panel = keypad();
    run("press KeypadBack");  // nothing to erase
    EXPECT_EQ(textOf("KeypadScreen"), "");
    type("472");
    EXPECT_EQ(panel.enterText->color.g, 0.f);
    // After 472 the 1 fills the fourth place and the 9 is dropped, leaving 4721.
    type("19");  // the fifth digit is ignored
    EXPECT_EQ(textOf("KeypadScreen"), "4721");
    EXPECT_EQ(panel.enterText->color.r, 0.f);
    EXPECT_EQ(panel.enterText->color.g, 1.f);
    run("press KeypadBack");
    EXPECT_EQ(textOf("KeypadScreen"), "472");
    // Erasing back to three digits takes the green away again.
    EXPECT_EQ(panel.enterText->color.r, 1.f);
}

TEST_F(CodePanelTest, ThreeWrongCodesRaiseOneIntruderAlertAndTheMissionIsLost) {
    openAt("TestKeypad");
    const auto outcomes = countOutcomes(CodePanel::OnCodeOverCallBack);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        type(attempt == 2 ? "47" : "0000");  // a short code is compared like any other
        run("press KeypadEnter");
        runFor(0.55f);
        // The tries left read 2, 1 and 0 after the three attempts.
        EXPECT_EQ(textOf("KeypadTries"), "TRY : " + std::to_string(3 - attempt));
        if (attempt < 3) {
            EXPECT_EQ(textOf("KeypadScreen"), "Access Denied");
            type("1");  // blocked while the message shows
            runFor(1.f);
            // An empty screen also shows that the blocked 1 was not kept for the next attempt.
            EXPECT_EQ(textOf("KeypadScreen"), "");
        }
    }
    EXPECT_EQ(textOf("KeypadScreen"), "INTRUDER ALERT");
    const auto& soldiers = characters::TerroristController::all(engine.activeScene());
    // With no soldiers the loop below would pass without checking anything.
    ASSERT_FALSE(soldiers.empty());
    for (const auto& soldier : soldiers)
        EXPECT_TRUE(soldier->isAlerted()) << "the alarm wakes " << soldier->gameObject().name;
    EXPECT_EQ(outcomes->failed, 1);
    EXPECT_EQ(outcomes->opened, 0);
    EXPECT_EQ(gc().outcome(), mission::GameController::Outcome::Failed);
    runFor(1.f);
    EXPECT_FALSE(active("CodePanel"));
}

TEST_F(CodePanelTest, EnterPressedAgainAfterTheRightCodeRaisesNothingMore) {
    openAt("TestKeypad");
    const auto outcomes = countOutcomes(CodePanel::OnCodeOverCallBack);
    type(kCode);
    run("press KeypadEnter");
    run("press KeypadEnter");  // a second check starts during the first
    runFor(0.55f);
    EXPECT_EQ(textOf("KeypadScreen"), "Access Granted");
    // Long enough for the second check to report too, so a doubled callback would be counted.
    runFor(0.6f);
    EXPECT_EQ(outcomes->opened, 1);
    EXPECT_EQ(outcomes->failed, 0);
    // The extra Enter costs no try.
    EXPECT_EQ(keypad().N, CodePanel::kTries);
    EXPECT_EQ(gc().outcome(), mission::GameController::Outcome::None);
}

TEST_F(CodePanelTest, TheRightCodeReleasesTheDueWaveAndBringsTheHudBack) {
    // Mission 7's waves come at 3 and 5 kills; locked, the third kill releases nothing.
    patchMission(
        7,
        {{"puzzles",
          {{"codeLock", {{"name", "DamKeypad"}, {"center", {30, 1, 0}}, {"size", {1, 1, 1}}, {"mainCode", kCode}}}}}});
    // The patch must be in place before the start, so that the level is built with DamKeypad in
    // it.
    start(7);
    frames(2);
    // `isLock` reads opposite to its name: false while the keypad is unsolved, true once the code
    // is accepted.
    EXPECT_FALSE(level().isLock);
    for (int i = 0; i < 3; ++i) run("kill Body 3 false");
    EXPECT_FALSE(active("FirstTrucks"));

    core::GameObject* volume = engine.activeScene().findIncludingInactive("DamKeypad");
    ASSERT_TRUE(volume->getComponent<mechanics::PanelTerminal>()->open());
    EXPECT_FALSE(active("HUD"));
    EXPECT_TRUE(active("CodePanel"));
    type(kCode);
    run("press KeypadEnter");
    runFor(0.55f);
    EXPECT_TRUE(level().isLock);
    // The wave held back at three kills comes with the code itself, without another kill.
    EXPECT_TRUE(active("FirstTrucks"));
    EXPECT_TRUE(active("HUD"));
    runFor(1.f);
    EXPECT_FALSE(active("CodePanel"));
    // Two more kills make 3 + 2 = 5, the second wave's count.
    run("kill Body 3 false");
    run("kill Body 3 false");
    EXPECT_TRUE(active("LastStand")) << "the next wave comes at its kill count";
}

TEST_F(CodePanelTest, ShortListsAreDrawnSafely) {
    openAt("TestKeypad");
    CodePanel& panel = keypad();
    // With one label left there is no second place, so a draw that would put the code there must
    // still use the first.
    panel.passCodesText.resize(1);
    panel.PanelSounds.clear();
    for (int seed = 0; seed < 8; ++seed) {
        core::Random::seed(static_cast<std::uint64_t>(seed));
        panel.Initializer();
        EXPECT_EQ(panel.passCodesText[0]->text, kCode) << "the only candidate is the code";
    }
    type(kCode);  // no clips to play: silent, not out of bounds
    run("press KeypadEnter");
    runFor(0.55f);
    EXPECT_EQ(textOf("KeypadScreen"), "Access Granted");
}

}  // namespace
}  // namespace puzzletest
