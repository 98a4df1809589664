// The hostage room in the real mission scene: the molotov, the fires spreading over time, the
// pipe that saves the hostages once, and the countdown that burns them when nobody shoots it.
#include "ActorsFixture.h"
#include "characters/HostageLevelController.h"
#include "mission/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/physics/RigidBody.h"

namespace actortest {
namespace {

using Outcome = mission::GameController::Outcome;

class HostageRoomTest : public ActorsFixture {
protected:
    // Five fires, three hostages and two pipe pieces in front of the player; the room's trigger is
    // a few steps ahead of the start.
    void placeRoom(int countdown = 20) {
        placeActors({{"gameController", {{"bombExplodeTime", countdown}}},
                     {"hostageRoom",
                      {{"triggerCenter", {0, 1, -16}},
                       {"triggerSize", {6, 3, 2}},
                       {"hostages", {{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}}},
                       {"molotovPosition", {0, 1.5, 6}},
                       {"fires", {{-3, 0, 1}, {-1.5, 0, 1}, {0, 0, 1}, {1.5, 0, 1}, {3, 0, 1}}},
                       {"pipePieces",
                        {{{"center", {-1, 3, -1}}, {"size", {2, 0.3, 0.3}}},
                         {{"center", {1, 3, -1}}, {"size", {2, 0.3, 0.3}}}}},
                       {"waterStreams", {{-1, 2, -1}, {1, 2, -1}, {0, 2, -1}, {0, 2, 0}}},
                       {"smoke", {{-1, 3, -1}, {1, 3, -1}}}}}});
    }
    // The hint stops the clock while it is read; "got it" brings the HUD back.
    void readHint() {
        run("press HintShowButton");
        run("press HintGotItButton");
        frames(1);
    }
    characters::HostageLevelController& room() { return component<characters::HostageLevelController>("Level1"); }
    int firesLit() {
        int lit = 0;
        for (const auto& fire : room().fireObjs) lit += fire->activeSelf() ? 1 : 0;
        return lit;
    }
};

TEST_F(HostageRoomTest, WalkingInThrowsTheMolotovOnceAndTakesThePlayersInput) {
    placeRoom();
    start(1);
    EXPECT_FALSE(room().molotovObj->activeSelf());
    run("hold WalkButton");
    runFor(2.5f);
    run("release WalkButton");
    ASSERT_TRUE(room().molotovFired);
    EXPECT_TRUE(room().molotovObj->activeSelf());
    EXPECT_FALSE(room().molotovObj->getComponent<physics::RigidBody>()->isKinematic());
    EXPECT_FALSE(ui().hudParent->activeSelf()) << "the player's input is taken";
    for (const auto& hostage : room().hostages) EXPECT_TRUE(hostage->getCurrentStateInfo(0).isName("TiedUp"));
}

TEST_F(HostageRoomTest, FiresSpreadOverTimeAndTheHintComesAfterTheLast) {
    placeRoom();
    start(1);
    room().fireMolotove();
    // Seconds after the throw and what is burning by then: the first fire 1.5 s in, one more every
    // 0.2 s, the hint with the countdown after the fifth's 0.2 s, at 1.5 + 5 x 0.2 = 2.5 s.
    struct Step {
        float at;
        int lit;
        bool hint;
    };
    const Step steps[] = {{1.45f, 0, false}, {1.55f, 1, false}, {1.75f, 2, false}, {1.95f, 3, false},
                          {2.35f, 5, false}, {2.45f, 5, false}, {2.55f, 5, true}};
    float now = 0.f;
    for (const Step& s : steps) {
        runFor(s.at - now);
        now = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_EQ(firesLit(), s.lit);
        EXPECT_EQ(ui().hintMenuParent->activeSelf(), s.hint);
    }
    // The first three fires burn beside a hostage each: their struggle speeds up.
    for (const auto& hostage : room().hostages) EXPECT_FLOAT_EQ(hostage->speed, 1.5f);
}

TEST_F(HostageRoomTest, ShootingThePipeSavesTheHostagesOnce) {
    placeRoom();
    start(1);
    gc().hitPipe();  // before the throw the pipe is only a pipe
    EXPECT_FALSE(room().pipeBroken);
    room().fireMolotove();
    runFor(2.6f);
    readHint();
    frames(1);
    run("press ZoomButton");
    runFor(0.5f);
    run("shoot Pipe0");
    ASSERT_TRUE(room().pipeBroken);
    runFor(1.f);
    gc().hitPipe();  // a second shot at the broken pipe: the rescue is not started again
    // From the shot: 2 pieces x 0.1 + 2.5 + 5 fires x 0.6 + 1.5 = 7.2 s to the completion.
    EXPECT_FALSE(room().breakablePipObjs[0]->activeSelf());
    EXPECT_TRUE(room().waterStreams[3]->activeSelf());
    runFor(5.9f);
    EXPECT_EQ(gc().outcome(), Outcome::None);
    EXPECT_EQ(firesLit(), 0);
    runFor(0.4f);
    EXPECT_EQ(gc().outcome(), Outcome::HostageCompleted);
    EXPECT_EQ(state()["screen"], "hostageComplete");
}

TEST_F(HostageRoomTest, TheCountdownRunningOutBurnsTheHostages) {
    placeRoom(5);
    start(1);
    room().fireMolotove();
    runFor(2.6f);  // the hint and the five-second countdown are up
    readHint();
    // The countdown shows whole seconds and ends the frame after it shows 0: 4 s after "5",
    // which came 2.5 s after the throw.
    runFor(3.7f);
    EXPECT_EQ(gc().outcome(), Outcome::None);
    runFor(0.4f);
    EXPECT_EQ(gc().outcome(), Outcome::Failed);
    runFor(3.f);
    EXPECT_EQ(gc().outcome(), Outcome::Failed) << "and only once";
}

}  // namespace
}  // namespace actortest
