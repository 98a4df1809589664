// The per-frame touch rules, on the bare state machine: one phase per finger per frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/input/TouchScreen.h"

namespace inputtest {
namespace {

using input::TouchPhase;
using input::TouchScreen;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kFrame = 1.f / 60.f;

// "id:Phase@x,y" for every touch of the frame, in the screen's order.
std::vector<std::string> describe(const TouchScreen& screen) {
    std::vector<std::string> out;
    for (const input::Touch& t : screen.touches()) {
        std::ostringstream s;
        // Whole-number positions print without decimals, so the expected texts can say "10,20".
        s << t.fingerId << ':' << input::toString(t.phase) << '@' << t.position.x << ',' << t.position.y;
        out.push_back(s.str());
    }
    return out;
}

// The number of expected frames sets how long a case runs. The event list may be shorter, and an
// empty entry queues nothing for its frame.
struct Case {
    // Also becomes the test's name through the generator at the end, so it must be unique and made
    // of letters and digits.
    const char* name;
    // Events queued before each frame, and what that frame reports.
    std::vector<std::function<void(TouchScreen&)>> before;
    std::vector<std::vector<std::string>> frames;
};

// GoogleTest finds this by argument type and prints the case's name in messages in place of its
// raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class TouchSequenceTest : public ::testing::TestWithParam<Case> {};

TEST_P(TouchSequenceTest, ReportsOnePhasePerFingerPerFrame) {
    const Case& c = GetParam();
    // A new screen for each case, so no finger is left from another sequence.
    TouchScreen screen;
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
        // Events go in before beginFrame because that call turns the queue into the frame's
        // phases. Both checks are needed: the list can end early, and calling an empty function
        // throws.
        if (f < c.before.size() && c.before[f]) c.before[f](screen);
        screen.beginFrame(kFrame);
        EXPECT_EQ(describe(screen), c.frames[f]) << "frame " << f;
    }
}

using S = TouchScreen&;
const std::vector<Case> kCases = {
    {"Tap",
     {[](S s) {
          // No event comes before the second frame, so the finger that is down reports Stationary
          // there.
          s.fingerDown(0, {10, 20});
      },
      nullptr, [](S s) { s.fingerUp(0); }},
     {{"0:Began@10,20"}, {"0:Stationary@10,20"}, {"0:Ended@10,20"}, {}}},
    {"DownAndUpInOneFrame",
     {[](S s) {
         // Began takes up the finger's one phase for this frame, so the lift stays queued until
         // the next.
         s.fingerDown(0, {10, 20});
         s.fingerUp(0);
     }},
     {{"0:Began@10,20"}, {"0:Ended@10,20"}, {}}},
    {"TwoTapsOfOneFingerInOneFrame",
     {[](S s) {
         // Four events of one finger need four frames: the second down cannot begin until the
         // first touch has reported its end. Neither tap is lost or merged.
         s.fingerDown(3, {1, 1});
         s.fingerUp(3);
         s.fingerDown(3, {5, 5});
         s.fingerUp(3);
     }},
     {{"3:Began@1,1"}, {"3:Ended@1,1"}, {"3:Began@5,5"}, {"3:Ended@5,5"}, {}}},
    {"DownThenMoveInOneFrameMovesNextFrame",
     {[](S s) {
         // The move waits behind Began, which still reports the position where the finger went
         // down.
         s.fingerDown(0, {0, 0});
         s.fingerMove(0, {4, 0});
     }},
     {{"0:Began@0,0"}, {"0:Moved@4,0"}, {"0:Stationary@4,0"}}},
    {"MovesAndLiftInOneFrameEndAtTheLastPosition",
     {[](S s) {
          s.fingerDown(0, {0, 0});
      },
      [](S s) {
          // Moves do not need a frame each. Both are folded into the lift, and Ended carries the
          // last position, 7,2.
          s.fingerMove(0, {3, 0});
          s.fingerMove(0, {7, 2});
          s.fingerUp(0);
      }},
     {{"0:Began@0,0"}, {"0:Ended@7,2"}, {}}},
    {"SeveralFingersKeepTheOrderTheyWentDown",
     {[](S s) {
          // The list follows the order of going down and not the finger ids, so 7 stays ahead of
          // 2.
          s.fingerDown(7, {1, 1});
          s.fingerDown(2, {2, 2});
      },
      [](S s) {
          s.fingerDown(5, {3, 3});
          s.fingerMove(2, {4, 4});
      },
      [](S s) { s.fingerUp(7); },
      [](S s) {
          // A finger that ended and comes back counts as new and joins at the end of the list.
          s.fingerDown(7, {9, 9});
      }},
     {{"7:Began@1,1", "2:Began@2,2"},
      {"7:Stationary@1,1", "2:Moved@4,4", "5:Began@3,3"},
      {"7:Ended@1,1", "2:Stationary@4,4", "5:Stationary@3,3"},
      {"2:Stationary@4,4", "5:Stationary@3,3", "7:Began@9,9"}}},
    {"CancelAllEndsEveryFingerAndCancelsANewOneAFrameLater",
     {[](S s) {
          s.fingerDown(0, {1, 1});
      },
      [](S s) {
          // Finger 1 goes down and is cancelled before the same frame. It still reports Began
          // first, so its Canceled comes one frame after that of finger 0, and no touch ends
          // without having begun.
          s.fingerDown(1, {2, 2});
          s.cancelAll();
      }},
     {{"0:Began@1,1"}, {"0:Canceled@1,1", "1:Began@2,2"}, {"1:Canceled@2,2"}, {}}},
    {"StrayEventsAreDropped",
     {[](S s) {
          // Finger 4 is not down, so its move and lift leave no trace, not even in a later frame.
          s.fingerMove(4, {1, 1});
          s.fingerUp(4);
          s.fingerDown(0, {0, 0});
      },
      [](S s) {
          s.fingerDown(0, {6, 0});
      }},  // a second down without an up moves the finger
     {{"0:Began@0,0"}, {"0:Moved@6,0"}}},
};

INSTANTIATE_TEST_SUITE_P(Sequences, TouchSequenceTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TouchScreenTest, DeltasAreSinceTheLastFrameAndDeltaTimeSinceTheLastChange) {
    TouchScreen screen;
    screen.fingerDown(0, {100, 100});
    screen.beginFrame(kFrame);
    const input::Touch* t = screen.find(0);
    ASSERT_NE(t, nullptr);
    // A new touch has nothing to compare with, so both deltas are zero; code that divides by the
    // time has to allow for that.
    EXPECT_EQ(t->deltaPosition, core::Vec2(0.f));
    EXPECT_EQ(t->deltaTime, 0.f);

    screen.fingerMove(0, {101, 100});  // one pixel in one frame
    screen.beginFrame(kFrame);
    // Looked up again after beginFrame instead of relying on the earlier pointer into the screen's
    // touches.
    t = screen.find(0);
    EXPECT_EQ(t->deltaPosition, core::Vec2(1.f, 0.f));
    EXPECT_EQ(t->deltaTime, kFrame);  // exactly: frame time / delta time is 1 for a steady drag

    // Two frames without events: the position delta drops to zero while the time since the last
    // change goes on growing.
    screen.beginFrame(kFrame);
    screen.beginFrame(kFrame);
    EXPECT_EQ(screen.find(0)->deltaPosition, core::Vec2(0.f));
    screen.fingerMove(0, {101, 130});
    screen.beginFrame(kFrame);
    t = screen.find(0);
    EXPECT_EQ(t->phase, TouchPhase::Moved);
    EXPECT_EQ(t->deltaPosition, core::Vec2(0.f, 30.f));
    EXPECT_FLOAT_EQ(t->deltaTime, 3 * kFrame);  // rested two frames, then moved
    // The start stays where the finger went down, however far it has moved.
    EXPECT_EQ(t->startPosition, core::Vec2(100.f, 100.f));
}

TEST(TouchScreenTest, QueuedEventsWaitForTheFrame) {
    TouchScreen screen;
    screen.fingerDown(0, {1, 1});
    EXPECT_THAT(screen.touches(), IsEmpty());
    // The event is counted as pending and is not visible as a touch, so code running between
    // frames does not see the list change.
    EXPECT_EQ(screen.pendingEvents(), 1u);
    screen.beginFrame(kFrame);
    EXPECT_THAT(describe(screen), ElementsAre("0:Began@1,1"));
    EXPECT_EQ(screen.pendingEvents(), 0u);
}

}  // namespace
}  // namespace inputtest
