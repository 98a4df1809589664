// The computer hack: when a stop hacks a column, how the columns scroll, and the end of the hack.
#include "PuzzleFixture.h"

namespace puzzletest {
namespace {

using mechanics::ComputerHack;

class ComputerHackTest : public PuzzleFixture {};

TEST_F(ComputerHackTest, AStopHacksAColumnOnlyWithItsTargetInTheMiddleRow) {
    // Rows start at `from` top to bottom and scroll up one every 0.5 s, so after r rotations the
    // middle row shows from + (2 + r) mod 5.
    struct Case {
        int from, target, rotations;
        bool hacked;
    };
    const Case cases[] = {
        {999, 1001, 0, true}, {999, 1001, 1, false}, {999, 1003, 2, true}, {999, 1003, 3, false},
        {999, 999, 3, true},  {999, 999, 2, false},  {0, 4, 2, true},      {0, 0, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.target << " " << c.rotations);
        openAt("TestLaptop");
        ComputerHack& screen = hack();
        screen.setUpColumn(0, c.from, c.target);
        if (c.from == 999) {
            for (int i = 0; i < ComputerHack::kRows; ++i)
                EXPECT_EQ(textOf("HackColumn1Row" + std::to_string(i)), std::to_string(999 + i));
        }
        runFor(c.rotations * ComputerHack::kScrollSeconds + 0.25f);
        run("press HackButton1");
        EXPECT_EQ(textOf("HackButton1Label"), c.hacked ? "HACKED" : "START");
        EXPECT_EQ(screen.Access, c.hacked ? 1 : 0);
        EXPECT_EQ(screen.columns[0].Btn->interactable(), !c.hacked);
    }
}

TEST_F(ComputerHackTest, ARestartedColumnScrollsOneRowEveryHalfSecond) {
    openAt("TestLaptop");
    ComputerHack& screen = hack();
    screen.setUpColumn(0, 100, 104);
    runFor(0.25f);
    run("press HackButton1");  // 102 in the middle: a wrong stop
    EXPECT_EQ(textOf("HackButton1Label"), "START");
    for (int i = 0; i < 3; ++i) {  // stop and start again within a frame or two
        run("press HackButton1");
        frames(1);
        run("press HackButton1");
    }
    run("press HackButton1");
    EXPECT_EQ(textOf("HackButton1Label"), "STOP");
    runFor(0.25f);  // between two rotations
    const std::string expected[] = {"103", "104", "100", "101", "102"};
    for (const std::string& middle : expected) {
        runFor(ComputerHack::kScrollSeconds);
        EXPECT_EQ(textOf("HackColumn1Row2"), middle);
    }
}

TEST_F(ComputerHackTest, TheFifthHackedColumnClosesTheScreenAtOnceAndOpensThePath) {
    openAt("TestLaptop");
    const auto outcomes = countOutcomes(ComputerHack::OnSystemHackCallBack);
    EXPECT_FALSE(active("HUD"));
    EXPECT_TRUE(active("CrateA"));
    ComputerHack& screen = hack();
    for (int c = 0; c < ComputerHack::kColumns; ++c) screen.setUpColumn(c, 10 * c, 10 * c + 2);
    for (int c = 1; c <= ComputerHack::kColumns; ++c) {
        EXPECT_TRUE(active("ComputerHack"));
        run("press HackButton" + std::to_string(c));
    }
    EXPECT_FALSE(active("ComputerHack")) << "closed in the frame of the fifth stop";
    EXPECT_EQ(outcomes->opened, 1);
    EXPECT_TRUE(active("HUD"));
    EXPECT_FALSE(active("CrateA"));
    EXPECT_EQ(gc().outcome(), mission::GameController::Outcome::None);
}

TEST_F(ComputerHackTest, TheTipShowsOnTheFirstHackEverOnly) {
    mission::SavedKeys::FirstTime_Hack.set(0);  // never played
    openAt("TestLaptop");
    EXPECT_TRUE(active("HackTip"));
    EXPECT_EQ(mission::SavedKeys::FirstTime_Hack.get(), 1);
    run("press HackTipClose");
    EXPECT_FALSE(active("HackTip"));
    openAt("TestLaptop");  // the mission again
    EXPECT_FALSE(active("HackTip"));
}

}  // namespace
}  // namespace puzzletest
