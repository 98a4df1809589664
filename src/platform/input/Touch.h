#pragma once
// One finger on the screen, as the game reads it for one frame (see Input).
//
// Coordinates are screen pixels with the origin at the bottom-left corner and y pointing up, as
// game engines report touches (the UI's canvas space uses the same orientation). Device code that
// gets top-left positions (SDL) flips y before injecting: {x, screenHeight - y}.
#include "platform/core/Math.h"

namespace input {

enum class TouchPhase {
    Began,       // the finger went down this frame
    Moved,       // it moved since the last frame
    Stationary,  // it is down and did not move
    Ended,       // it was lifted; reported for exactly one frame, then the touch is gone
    Canceled,    // the system took it away (focus lost); reported for one frame like Ended
};

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Canceled;
    core::Vec2 position{0.f};       // pixels, origin bottom-left
    core::Vec2 deltaPosition{0.f};  // pixels moved since the last frame
    // Real time in seconds since the touch last changed (went down or moved) up to this frame;
    // 0 in the Began frame. A finger that moves every frame has the frame time here.
    float deltaTime = 0.f;
    core::Vec2 startPosition{0.f};  // where the finger went down

    bool isDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

const char* toString(TouchPhase phase);

}  // namespace input
