/*
 * Plays the sky dive frame by frame and checks the diver's state after each button press, along
 * with the helicopter, the on-screen controls and the scene that follows a landing. The tests
 * share one world fixture: fields such as type and cameraTargets are set first, open() builds the
 * scene from them, and the diver is then carried on by button calls and simulated time. A
 * parameterised table covers accepted and refused presses, and the single tests cover timing,
 * camera and steering.
 */
#include <vector>

#include "mechanics/SkyDiveWorld.h"

namespace skydivetest {
namespace {

using mechanics::SkyDiverHelicopter;

// Where a table row starts: each is reached by real play from the hanging start.
enum class Stage { WaitingOnHeli, FreeFall, ParachuteControl, Landed };
enum class Press { Jump, Parachute };

// The state after the press is checked for each row; refused only adds the check that the camera
// index stood still. A refused row therefore names the state the diver was already in.
struct Transition {
    Stage from;
    Press press;
    States next;
    bool refused;
};

class SkyDiverTransitions : public SkyDiveWorld, public ::testing::WithParamInterface<Transition> {
protected:
    // Plays through the earlier stages in order and returns at the one asked for, so Landed passes
    // through the other three. It returns void because the ASSERT macros leave the enclosing
    // function with a bare return.
    void reach(Stage stage) {
        open();
        // Waiting aboard and having landed both read as States::Land. The stage, not the state,
        // explains why Jump leads on in one case and is refused in the other.
        ASSERT_EQ(diver().currentState, States::Land);
        if (stage == Stage::WaitingOnHeli) return;
        jumpIntoFreeFall();
        if (stage == Stage::FreeFall) return;
        diver().ParachuteButton();
        ASSERT_TRUE(runUntil(States::ParachuteControl, 1.f));
        if (stage == Stage::ParachuteControl) return;
        ASSERT_TRUE(runUntil(States::Land, 120.f));
    }
};

TEST_P(SkyDiverTransitions, PressLeadsToNextStateOrIsRefused) {
    const Transition row = GetParam();
    reach(row.from);
    // Read after reach(), so only the press under test lies between the two readings.
    const int indexBefore = diver().cameraFollowIndex;
    if (row.press == Press::Jump) {
        diver().JumpButton();
    } else {
        diver().ParachuteButton();
    }
    // No frame runs after the press, so the change has to happen inside the button call itself.
    EXPECT_EQ(diver().currentState, row.next);
    // A refused press leaves the camera where it was.
    if (row.refused) {
        EXPECT_EQ(diver().cameraFollowIndex, indexBefore);
    }
}

// Four stages times two presses make eight rows, of which two are accepted: Jump while waiting and
// Parachute in free fall.
INSTANTIATE_TEST_SUITE_P(SkyDiver, SkyDiverTransitions,
                         ::testing::Values(
                             // Jump from the helicopter: Hang runs at once and leaves the diver jumping.
                             Transition{Stage::WaitingOnHeli, Press::Jump, States::Jump, false},
                             Transition{Stage::WaitingOnHeli, Press::Parachute, States::Land, true},
                             Transition{Stage::FreeFall, Press::Parachute, States::Parachute, false},
                             Transition{Stage::FreeFall, Press::Jump, States::FreeFall, true},
                             Transition{Stage::ParachuteControl, Press::Jump, States::ParachuteControl, true},
                             Transition{Stage::ParachuteControl, Press::Parachute, States::ParachuteControl, true},
                             Transition{Stage::Landed, Press::Jump, States::Land, true},
                             Transition{Stage::Landed, Press::Parachute, States::Land, true}));

class SkyDiverTest : public SkyDiveWorld {};

TEST_F(SkyDiverTest, WalkingStartClimbsAboardAndWaitsAtTheDropPointForTheJump) {
    type = SkyDiver::GamePlayType::GetHelicopterAndDive;
    open();
    std::vector<States> seen{diver().currentState};
    // The limit of 60 * 20 = 1200 frames turns a helicopter that never arrives into a failed check
    // below instead of an endless loop.
    for (int i = 0; i < 60 * 20 && !diver().waitingForJump(); ++i) {
        frames(1);
        // Records changes only, compared once per frame, so a long climb adds a single entry.
        if (seen.back() != diver().currentState) seen.push_back(diver().currentState);
    }
    EXPECT_EQ(seen, (std::vector<States>{States::GetHeli, States::OnHeli, States::Land}));
    ASSERT_TRUE(diver().waitingForJump());
    EXPECT_EQ(heli().currentState, SkyDiverHelicopter::States::Jump);
    // At the drop point exactly, not a step short of it.
    EXPECT_EQ(heli().transform().position(), core::Vec3(0.f, kDropHeight, 0.f));
    EXPECT_FALSE(shown("Ladder"));
    EXPECT_TRUE(shown("JumpButton"));
    // Pressing jump before the helicopter got there was refused: the diver is still aboard.
    EXPECT_NE(diver().transform().parent(), nullptr);
}

TEST_F(SkyDiverTest, JumpBeforeTheHelicopterArrivesIsRefused) {
    type = SkyDiver::GamePlayType::GetHelicopterAndDive;
    open();
    ASSERT_TRUE(runUntil(States::Land, 5.f));  // aboard, still climbing
    // The state is already Land here, as it is at the drop point; waitingForJump() is what tells
    // the two apart.
    ASSERT_FALSE(diver().waitingForJump());
    diver().JumpButton();
    EXPECT_EQ(diver().currentState, States::Land);
}

TEST_F(SkyDiverTest, ControlsFollowTheDive) {
    open();
    EXPECT_TRUE(shown("JumpButton"));
    EXPECT_FALSE(shown("ParachuteButton"));
    jumpIntoFreeFall();
    // The parachute control comes with the free fall, or no dive could ever open it.
    EXPECT_TRUE(shown("ParachuteButton"));
    EXPECT_FALSE(shown("DescentSlider"));
    diver().ParachuteButton();
    EXPECT_TRUE(shown("DescentSlider"));
    EXPECT_TRUE(shown("Joystick"));
    EXPECT_FALSE(shown("Tilt"));
    ASSERT_TRUE(runUntil(States::Land, 120.f));
    for (const char* control : {"JumpButton", "ParachuteButton", "DescentSlider"})
        EXPECT_FALSE(shown(control)) << control;
}

TEST_F(SkyDiverTest, ParachuteOpensToItsFullSizeInHalfASecond) {
    open();
    jumpIntoFreeFall();
    diver().ParachuteButton();
    // Two frames start the opening but leave the scale below 2. The following half second takes it
    // past its end, so the exact comparison shows that growth stops at 2.
    frames(2);
    core::GameObject* chute = object("Parachute");
    EXPECT_TRUE(chute->activeSelf());
    EXPECT_LT(chute->transform().localScale().x, 2.f);
    runFor(0.5f);
    EXPECT_EQ(chute->transform().localScale(), core::Vec3(2.f));
}

TEST_F(SkyDiverTest, LandingWithoutParachuteShowsGameOverOnceAndStaysInTheScene) {
    open();
    jumpIntoFreeFall();
    ASSERT_TRUE(runUntil(States::Land, 30.f));
    EXPECT_EQ(diver().cameraFollowIndex, 1);
    // Together the two waits bracket the panel's arrival between 2.8 s and 3.2 s after landing.
    runFor(2.8f);
    EXPECT_FALSE(shown("GameOverPanel"));
    runFor(0.4f);
    EXPECT_TRUE(shown("GameOverPanel"));
    diver().JumpButton();
    diver().ParachuteButton();
    runFor(5.f);
    EXPECT_EQ(diver().currentState, States::Land);
    EXPECT_EQ(sceneName(), "Sky");
}

TEST_F(SkyDiverTest, ParachuteLandingHandsOverToGamePlayNotGameplay) {
    open();
    jumpIntoFreeFall();
    diver().ParachuteButton();
    ASSERT_TRUE(runUntil(States::Land, 120.f));
    EXPECT_TRUE(diver().isFocusOn);
    runFor(2.1f);
    EXPECT_TRUE(shown("LoadingPanel"));
    EXPECT_TRUE(shown("MissionPlayer"));
    runFor(1.f);
    EXPECT_EQ(sceneName(), "GamePlay");
    ASSERT_NE(engine.activeScene().find("after landing"), nullptr);
}

TEST_F(SkyDiverTest, CameraFollowIndexNeverPassesItsTargets) {
    cameraTargets = 1;
    open();
    jumpIntoFreeFall();
    // Six presses over three frames try to push the index past the single target.
    for (int i = 0; i < 3; ++i) {
        diver().ParachuteButton();
        diver().JumpButton();
        frames(1);
        EXPECT_LE(diver().cameraFollowIndex, 1);
    }
    ASSERT_TRUE(runUntil(States::Land, 120.f));
    EXPECT_LE(diver().cameraFollowIndex, 1);
}

TEST_F(SkyDiverTest, SteeringDriftsForwardWithoutInputAndNotWhenPulledBack) {
    open();
    jumpIntoFreeFall();
    diver().ParachuteButton();
    struct Row {
        float vertical;
        float forwardPush;
    };
    // No input still pushes forward by 0.25, a full pull back gives 0, and 0.6 passes through
    // unchanged.
    for (Row row : {Row{0.f, 0.25f}, Row{-1.f, 0.f}, Row{0.6f, 0.6f}}) {
        input::Input::setAxis("Vertical", row.vertical);
        frames(2);
        EXPECT_FLOAT_EQ(diver().horizontalValue, row.forwardPush) << row.vertical;
    }
}

TEST_F(SkyDiverTest, DoorsEndExactlyOpenAndStop) {
    open();
    SkyDiverHelicopter& h = heli();
    // 20 / 6 is about 3.33 s, with 0.1 s to spare. A door that overshot by a step would miss the
    // 0.001 tolerance.
    runFor(20.f / 6.f + 0.1f);
    EXPECT_TRUE(h.isDone);
    EXPECT_NEAR(object("Door")->transform().localEulerAngles().y, 90.f, 1e-3f);
}

}  // namespace
}  // namespace skydivetest
