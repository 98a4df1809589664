// The laser panel: the two lights over the uncut wires, right and wrong cuts, and its two ends.
#include <set>

#include "PuzzleFixture.h"

namespace puzzletest {
namespace {

using mechanics::LaserHack;

class LaserHackTest : public PuzzleFixture {
protected:
    std::set<int> lit(const std::string& row) {
        std::set<int> out;
        for (int w = 0; w < LaserHack::kWires; ++w)
            if (active(row + std::to_string(w))) out.insert(w);
        return out;
    }
    // Waits until both lights stand on one wire, then cuts it.
    void cutRight() {
        LaserHack& panel = laser();
        for (int frame = 0; frame < 60 * 120; ++frame) {
            if (panel.AL_Num == panel.BL_Num && active("AboveLight" + std::to_string(panel.AL_Num)) &&
                active("BottomLight" + std::to_string(panel.BL_Num))) {
                run("press Wire" + std::to_string(panel.AL_Num));
                return;
            }
            frames(1);
        }
        FAIL() << "the lights never met";
    }
    // A wire the lights do not both stand on.
    int wrongWire() {
        LaserHack& panel = laser();
        for (int w = 0; w < LaserHack::kWires; ++w)
            if (!panel.WireChk[static_cast<std::size_t>(w)] && (w != panel.AL_Num || w != panel.BL_Num)) return w;
        return -1;
    }
};

TEST_F(LaserHackTest, TheLightsKeepToUncutWiresAfterEveryCut) {
    openAt("TestFuseBox");
    const auto outcomes = countOutcomes(LaserHack::OnLaserHackCallBack);
    LaserHack& panel = laser();
    for (int cut = 0; cut < LaserHack::kWires; ++cut) {
        SCOPED_TRACE(cut);
        std::set<int> uncut, visited;
        for (int w = 0; w < LaserHack::kWires; ++w)
            if (!panel.WireChk[static_cast<std::size_t>(w)]) uncut.insert(w);
        // Over eight seconds: one running lamp at most, never over a cut wire, and it passes every
        // uncut wire; the jumping lamp never lands on a cut wire.
        for (int frame = 0; frame < 8 * 60; ++frame) {
            frames(1);
            const std::set<int> above = lit("AboveLight"), bottom = lit("BottomLight");
            ASSERT_LE(above.size(), 1u);
            ASSERT_LE(bottom.size(), 1u);
            for (int w : above) ASSERT_TRUE(uncut.count(w)) << "running light on cut wire " << w;
            for (int w : bottom) ASSERT_TRUE(uncut.count(w)) << "jumping light on cut wire " << w;
            visited.insert(above.begin(), above.end());
        }
        EXPECT_EQ(visited, uncut);
        cutRight();
        EXPECT_EQ(panel.WireCount, cut + 1);
    }
    EXPECT_TRUE(panel.showingResult());
    EXPECT_TRUE(active("LaserHack"));
    runFor(6.1f);  // three flashes
    EXPECT_FALSE(active("LaserHack"));
    EXPECT_EQ(outcomes->opened, 1);
    EXPECT_EQ(outcomes->failed, 0);
    EXPECT_FALSE(active("CrateA"));
    EXPECT_TRUE(active("HUD"));
}

TEST_F(LaserHackTest, WrongCutsAreForgivenTwiceAndTheThirdFailsTheMissionOnce) {
    openAt("TestFuseBox");
    const auto outcomes = countOutcomes(LaserHack::OnLaserHackCallBack);
    LaserHack& panel = laser();
    for (int wrong = 1; wrong <= 2; ++wrong) {
        run("press Wire" + std::to_string(wrongWire()));
        EXPECT_EQ(textOf("LaserChance"), std::to_string(2 - wrong));
        EXPECT_EQ(textOf("LaserWarning"), "You cut the wrong wire,Next Mistake will be Fatal.");
        EXPECT_FALSE(panel.showingResult());
    }
    run("press Wire" + std::to_string(wrongWire()));
    EXPECT_TRUE(panel.showingResult());
    runFor(1.5f);  // the first red flash
    EXPECT_EQ(lit("AboveLight").size(), 5u);
    EXPECT_EQ(panel.AboveLight[0]->color.g, 0.f);
    const int uncut = wrongWire();
    run("press Wire" + std::to_string(uncut));  // during the display: ignored
    EXPECT_FALSE(panel.WireChk[static_cast<std::size_t>(uncut)]);
    runFor(5.f);
    EXPECT_FALSE(active("LaserHack"));
    EXPECT_EQ(outcomes->failed, 1);
    EXPECT_EQ(outcomes->opened, 0);
    EXPECT_EQ(gc().outcome(), mission::GameController::Outcome::Failed);
    EXPECT_TRUE(active("CrateA"));
}

TEST_F(LaserHackTest, ForgivenWrongCutsCountTowardTheFive) {
    struct Case {
        const char* cuts;  // R right, W wrong, in order
        bool succeeds;
    };
    // A forgiven wrong cut that is the fifth leaves no wire to cut right: the hack fails.
    const Case cases[] = {{"WRRRR", true}, {"RRRRW", false}, {"WWRRR", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cuts);
        openAt("TestFuseBox");
        const auto outcomes = countOutcomes(LaserHack::OnLaserHackCallBack);
        LaserHack& panel = laser();
        for (const char* cut = c.cuts; *cut; ++cut) {
            ASSERT_FALSE(panel.showingResult());
            if (*cut == 'R') {
                cutRight();
            } else {
                run("press Wire" + std::to_string(wrongWire()));
            }
        }
        EXPECT_EQ(panel.WireCount, 5);
        EXPECT_TRUE(panel.showingResult());
        const std::set<int> before = lit("AboveLight");
        runFor(0.9f);  // the light cycles have stopped: nothing moves before the first flash
        EXPECT_EQ(lit("AboveLight"), before);
        runFor(5.2f);
        EXPECT_EQ(outcomes->opened, c.succeeds ? 1 : 0);
        EXPECT_EQ(outcomes->failed, c.succeeds ? 0 : 1);
    }
}

TEST_F(LaserHackTest, ACutWireCannotBeCutAgain) {
    openAt("TestFuseBox");
    LaserHack& panel = laser();
    const int wire = wrongWire();
    run("press Wire" + std::to_string(wire));
    EXPECT_FALSE(active("Wire" + std::to_string(wire)));
    EXPECT_TRUE(active("CutWire" + std::to_string(wire)));
    panel.WireCut(wire);  // as a second binding of the same wire would
    EXPECT_EQ(panel.WireCount, 1);
    EXPECT_EQ(panel.Chance_int, 1);
}

}  // namespace
}  // namespace puzzletest
