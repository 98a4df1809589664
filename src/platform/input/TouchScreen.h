#pragma once
// The touch state machine behind Input: finger events queued by the device side are applied once
// per frame, and each finger gets exactly one phase per frame. Engine-independent, so the rules can
// be tested and reused without a running engine; InputSystem owns the one the game reads.
//
//   TouchScreen screen;
//   screen.fingerDown(0, {100, 200});
//   screen.fingerUp(0);                 // same frame as the down
//   screen.beginFrame(1.f / 60.f);      // touch 0: Began at (100, 200)
//   screen.beginFrame(1.f / 60.f);      // touch 0: Ended
//   screen.beginFrame(1.f / 60.f);      // no touches
//
// Rules of beginFrame():
// - touches reported Ended or Canceled in the previous frame are removed; the others start the
//   frame Stationary with a zero delta;
// - queued events are applied in order; moves of one finger add up into one Moved delta;
// - once a finger went down, was lifted or was cancelled in this frame, its later events wait for
//   the next frame, so a tap inside one frame is still a Began frame followed by an Ended frame;
// - a down for a finger that is already down counts as a move; moves and ups of unknown fingers
//   are dropped.
// Touches keep the order in which their fingers went down.
#include <span>
#include <vector>

#include "platform/input/Touch.h"

namespace input {

class TouchScreen {
public:
    TouchScreen();

    // Device side: queue events for the next frame.
    void fingerDown(int fingerId, core::Vec2 position);
    void fingerMove(int fingerId, core::Vec2 position);
    void fingerUp(int fingerId);
    void fingerUp(int fingerId, core::Vec2 position);  // a move to `position`, then the lift
    void cancel(int fingerId);
    void cancelAll();  // every finger down (or going down) at the time it is applied

    // Applies the queued events; `frameTime` is the real time since the last frame.
    void beginFrame(float frameTime);

    std::span<const Touch> touches() const { return touches_; }
    const Touch* find(int fingerId) const;
    // Events waiting for the next frame.
    std::size_t pendingEvents() const { return queue_.size(); }
    void clear();

private:
    enum class EventType { Down, Move, Up, Cancel, CancelAll };
    struct Event {
        EventType type;
        int fingerId;
        core::Vec2 position;
    };
    std::size_t indexOf(int fingerId) const;  // touches_.size() when absent
    bool isTransitioned(int fingerId) const;
    bool isDeferred(int fingerId) const;
    void defer(const Event& event);
    void apply(const Event& event);
    void cancelAllNow();

    std::vector<Touch> touches_;
    std::vector<float> sinceChange_;  // parallel to touches_
    std::vector<Event> queue_, carry_;
    std::vector<int> transitioned_;  // fingers that began or ended in this frame
    std::vector<int> deferred_;      // fingers whose events wait for the next frame
};

}  // namespace input
