// Input as the game reads it during a frame: touches applied at frame start, virtual axes and
// buttons with their down and up frames.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchInjector.h"

namespace inputtest {
namespace {

using input::Input;
using input::TouchInjector;
using input::TouchPhase;

class InputTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    // Each test gets a new fixture and with it a new engine, so touches and buttons do not carry
    // over.
    core::Engine engine;
    void frame() { engine.tick(kFrame); }
};

// Writes what it sees in update(), so tests see the game's view of a frame.
class Watcher : public core::Behaviour {
public:
    // Holds one line per update: the touch count, the phases in touch order, then the button
    // states. "2 Stationary Moved" is two fingers, of which the second moved.
    std::vector<std::string> seen;
    std::string button = "Fire";
    void update() override {
        std::string line = std::to_string(Input::touchCount());
        for (const input::Touch& t : Input::touches()) line += std::string(" ") + input::toString(t.phase);
        // The three states are asked separately because they can disagree: a quick tap is down and
        // up in one frame without being held.
        if (Input::getButton(button)) line += " held";
        if (Input::getButtonDown(button)) line += " down";
        if (Input::getButtonUp(button)) line += " up";
        seen.push_back(line);
    }
};

// Presses a button from its own update(), as vButtonOnOFF does.
class Presser : public core::Behaviour {
public:
    // Works once: the next update presses the button and clears this again.
    bool pressNow = false;
    void update() override {
        if (pressNow) Input::pressButton("Aim");
        pressNow = false;
    }
};

TEST_F(InputTest, ReadsNothingBeforeAnyInputExists) {
    frame();
    // Running a frame does not create an input system, so the reads below are answered without
    // one.
    EXPECT_EQ(input::InputSystem::current(), nullptr);
    EXPECT_EQ(Input::touchCount(), 0);
    // A touch that does not exist reads as Canceled, which game code can treat as a finger that is
    // gone.
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::getAxis("Horizontal"), 0.f);
    EXPECT_FALSE(Input::getButton("Fire"));
    EXPECT_EQ(Input::findTouch(0), nullptr);
}

TEST_F(InputTest, BehavioursSeeTheTouchesOfTheFrameInTheirUpdate) {
    auto* watcher = engine.activeScene().createObject("w")->addComponent<Watcher>();
    // A frame without fingers comes first, which gives the leading "0" in the expected list.
    frame();
    TouchInjector::fingerDown(0, {10, 10});
    TouchInjector::fingerDown(1, {20, 20});
    frame();
    TouchInjector::fingerMove(1, {25, 20});
    frame();
    // The tap's down and up arrive together, but a finger shows one phase per frame: finger 2 is
    // Began in this frame and Ended in the next, where finger 1 ends as well.
    TouchInjector::tap(2, {5, 5});
    TouchInjector::fingerUp(0);
    frame();
    TouchInjector::fingerUp(1);
    frame();
    frame();
    EXPECT_THAT(watcher->seen, ::testing::ElementsAre("0", "2 Began Began", "2 Stationary Moved",
                                                      "3 Ended Stationary Began", "2 Ended Ended", "0"));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ASteadyDragHasTheFrameTimeAsItsDeltaTime) {
    TouchInjector::fingerDown(0, {0, 0});
    frame();
    for (int i = 1; i <= 3; ++i) {
        // One pixel further in each frame, so every frame has a change and the time since the last
        // one is a single frame.
        TouchInjector::fingerMove(0, {float(i), 0.f});
        frame();
        const input::Touch t = Input::getTouch(0);
        EXPECT_EQ(t.phase, TouchPhase::Moved);
        EXPECT_EQ(t.deltaPosition.x, 1.f);
        EXPECT_EQ(core::Time::deltaTime() / t.deltaTime, 1.f);  // the touch look's frame-rate factor
    }
}

TEST_F(InputTest, AButtonIsDownAndUpForOneFrameEach) {
    auto* watcher = engine.activeScene().createObject("w")->addComponent<Watcher>();
    frame();
    Input::pressButton("Fire");
    frame();
    frame();
    Input::releaseButton("Fire");
    frame();
    frame();
    // On the frame of the release the button is up and no longer held.
    EXPECT_THAT(watcher->seen, ::testing::ElementsAre("0", "0 held down", "0 held", "0 up", "0"));
}

TEST_F(InputTest, APressAndReleaseBetweenFramesStillGivesADownAndAnUp) {
    auto* watcher = engine.activeScene().createObject("w")->addComponent<Watcher>();
    frame();
    Input::pressButton("Fire");
    Input::pressButton("Fire");  // pressing a held button changes nothing
    Input::releaseButton("Fire");
    frame();
    frame();
    // Unlike a touch, whose end waits for the next frame, a button reports both edges in the same
    // frame. It is not held, since the release came before the frame began.
    EXPECT_THAT(watcher->seen, ::testing::ElementsAre("0", "0 down up", "0"));
}

TEST_F(InputTest, APressDuringAFrameIsDownForEveryReaderOfTheNextFrame) {
    core::GameObject* o = engine.activeScene().createObject("o");
    auto* presser = o->addComponent<Presser>();
    auto* watcher = o->addComponent<Watcher>();  // updates after the presser
    watcher->button = "Aim";
    frame();
    presser->pressNow = true;
    frame();
    frame();
    // In the frame of the press the watcher already sees the button held but not down. The down
    // waits for the next frame, so a behaviour that updates before the presser sees it too and
    // nobody sees it twice.
    EXPECT_THAT(watcher->seen, ::testing::ElementsAre("0", "0 held", "0 held down"));
}

TEST_F(InputTest, AxesKeepTheirValueUnlessFedByDeltas) {
    Input::setAxis("Horizontal", -0.5f);
    Input::addAxisDelta("Mouse X", 3.f);
    // Deltas within a frame add up, so the next frame reads 3 + 1.5 = 4.5, and the frame after
    // that reads 0 again.
    Input::addAxisDelta("Mouse X", 1.5f);
    frame();
    EXPECT_EQ(Input::getAxis("Horizontal"), -0.5f);
    EXPECT_EQ(Input::getAxisRaw("Mouse X"), 4.5f);
    frame();
    EXPECT_EQ(Input::getAxis("Horizontal"), -0.5f);
    EXPECT_EQ(Input::getAxis("Mouse X"), 0.f);
    EXPECT_EQ(Input::getAxis("Vertical"), 0.f);
    // An unknown name reads as 0, the same as an axis that was not set.
    EXPECT_EQ(Input::getAxis("NoSuchAxis"), 0.f);
    // How a value was given decides whether it lasts, not the axis: the same axis dropped its
    // deltas above but keeps this.
    Input::setAxis("Mouse X", 2.f);  // set outright: it stays
    frame();
    frame();
    EXPECT_EQ(Input::getAxis("Mouse X"), 2.f);
}

}  // namespace
}  // namespace inputtest
