/*
 * Turns queued finger events into one phase per finger and frame. The device calls only append to
 * queue_; beginFrame drops finished touches, resets the rest, applies the queue and puts what must
 * wait into carry_, which becomes the next queue. transitioned_ and deferred_ describe the current
 * frame only and decide which events wait. touches_ and sinceChange_ share their indices, so they
 * must grow, shrink and move together.
 */
#include "platform/input/TouchScreen.h"

#include <algorithm>

namespace input {

namespace {
// These are starting capacities, not limits; more fingers or events make the vectors grow.
constexpr std::size_t kTypicalFingers = 10;
constexpr std::size_t kTypicalEvents = 64;
}  // namespace

const char* toString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

TouchScreen::TouchScreen() {
    // Sized once, so the frame loop never allocates for a normal number of fingers.
    touches_.reserve(kTypicalFingers);
    sinceChange_.reserve(kTypicalFingers);
    queue_.reserve(kTypicalEvents);
    carry_.reserve(kTypicalEvents);
    transitioned_.reserve(kTypicalFingers);
    deferred_.reserve(kTypicalFingers);
}

void TouchScreen::fingerDown(int fingerId, core::Vec2 position) {
    queue_.push_back({EventType::Down, fingerId, position});
}
void TouchScreen::fingerMove(int fingerId, core::Vec2 position) {
    queue_.push_back({EventType::Move, fingerId, position});
}
void TouchScreen::fingerUp(int fingerId) {
    queue_.push_back({EventType::Up, fingerId, {}});
}
// Queued as two events, so the Ended touch still carries the last movement in its position and
// delta.
void TouchScreen::fingerUp(int fingerId, core::Vec2 position) {
    fingerMove(fingerId, position);
    fingerUp(fingerId);
}
void TouchScreen::cancel(int fingerId) {
    queue_.push_back({EventType::Cancel, fingerId, {}});
}
void TouchScreen::cancelAll() {
    queue_.push_back({EventType::CancelAll, 0, {}});
}

// The other lists can stay as they are, because beginFrame empties them before use.
void TouchScreen::clear() {
    touches_.clear();
    sinceChange_.clear();
    queue_.clear();
}

std::size_t TouchScreen::indexOf(int fingerId) const {
    for (std::size_t i = 0; i < touches_.size(); ++i)
        if (touches_[i].fingerId == fingerId) return i;
    return touches_.size();
}

const Touch* TouchScreen::find(int fingerId) const {
    const std::size_t i = indexOf(fingerId);
    return i < touches_.size() ? &touches_[i] : nullptr;
}

bool TouchScreen::isTransitioned(int fingerId) const {
    return std::find(transitioned_.begin(), transitioned_.end(), fingerId) != transitioned_.end();
}

bool TouchScreen::isDeferred(int fingerId) const {
    return std::find(deferred_.begin(), deferred_.end(), fingerId) != deferred_.end();
}

void TouchScreen::defer(const Event& event) {
    carry_.push_back(event);
    if (!isDeferred(event.fingerId)) deferred_.push_back(event.fingerId);
}

void TouchScreen::beginFrame(float frameTime) {
    // Last frame's Ended and Canceled touches are gone now.
    std::size_t kept = 0;
    // Compacts in place and keeps the order: if touch 0 has ended and touch 1 is down, touch 1
    // moves to slot 0 along with its timer.
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (!touches_[i].isDown()) continue;
        touches_[kept] = touches_[i];
        sinceChange_[kept] = sinceChange_[i];
        ++kept;
    }
    touches_.resize(kept);
    sinceChange_.resize(kept);
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        touches_[i].phase = TouchPhase::Stationary;
        touches_[i].deltaPosition = core::Vec2(0.f);
        sinceChange_[i] += frameTime;
    }

    transitioned_.clear();
    deferred_.clear();
    carry_.clear();
    for (const Event& event : queue_) {
        // Tested first because the event's finger id 0 is only a filler and must not be taken for
        // finger 0.
        if (event.type == EventType::CancelAll) {
            cancelAllNow();
        } else if (isDeferred(event.fingerId) || isTransitioned(event.fingerId)) {
            defer(event);
        } else {
            apply(event);
        }
    }
    // Carried events become the front of the next queue, ahead of whatever the devices add later,
    // so a finger's events stay in order.
    std::swap(queue_, carry_);
    carry_.clear();

    for (std::size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        if (t.phase == TouchPhase::Began) {
            t.deltaTime = 0.f;
            continue;
        }
        // The time is read before a move resets it: down, two still frames of 0.02 s and then a
        // move give 0.02, 0.04 and 0.06, and the next frame counts from 0 again.
        t.deltaTime = sinceChange_[i];
        if (t.phase == TouchPhase::Moved) sinceChange_[i] = 0.f;
    }
}

void TouchScreen::apply(const Event& event) {
    const std::size_t i = indexOf(event.fingerId);
    const bool known = i < touches_.size();
    switch (event.type) {
        case EventType::Down:
            if (known) {  // a second down without an up: the device lost an event; keep the finger
                // A move does not mark the finger as transitioned, so its later events can still
                // apply in this frame.
                apply({EventType::Move, event.fingerId, event.position});
                return;
            }
            touches_.push_back(
                {event.fingerId, TouchPhase::Began, event.position, core::Vec2(0.f), 0.f, event.position});
            sinceChange_.push_back(0.f);
            transitioned_.push_back(event.fingerId);
            return;
        case EventType::Move:
            if (!known) return;
            // Uses the old position, so it must come before the assignment below. Moves from x 100
            // to 110 and then 105 add 10 and -5, a delta of 5.
            touches_[i].deltaPosition += event.position - touches_[i].position;
            touches_[i].position = event.position;
            touches_[i].phase = TouchPhase::Moved;
            return;
        case EventType::Up:
        case EventType::Cancel:
            if (!known) return;
            touches_[i].phase = event.type == EventType::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            transitioned_.push_back(event.fingerId);
            return;
        // beginFrame handles this type itself and does not pass it here.
        case EventType::CancelAll:
            return;
    }
}

void TouchScreen::cancelAllNow() {
    // Fingers that already changed this frame, or whose down still waits, are cancelled next frame.
    for (int finger : deferred_) carry_.push_back({EventType::Cancel, finger, {}});
    // An untouched finger is cancelled now, one that began this frame gets a deferred Cancel, and
    // one already ended needs nothing. A leftover Cancel is harmless: once the finger is gone,
    // apply drops it as unknown.
    for (Touch& t : touches_) {
        if (isDeferred(t.fingerId)) continue;
        if (isTransitioned(t.fingerId)) {
            if (t.isDown()) defer({EventType::Cancel, t.fingerId, {}});
            continue;
        }
        t.phase = TouchPhase::Canceled;
        // Marking the finger makes a new down with the same id wait until the cancelled touch has
        // been removed.
        transitioned_.push_back(t.fingerId);
    }
}

}  // namespace input
