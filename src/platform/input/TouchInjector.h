#pragma once
// The device side of touch input: the desktop app's SDL finger and mouse events, tests and the
// console all put fingers on the running game's screen through here. Events are queued and take
// effect at the next frame start (see TouchScreen for the rules).
//
//   using input::TouchInjector;
//   TouchInjector::fingerDown(0, {640, 360});     // pixels, origin bottom-left
//   engine.tick(dt);                              // touch 0 Began
//   TouchInjector::fingerMove(0, {660, 360});
//   engine.tick(dt);                              // touch 0 Moved, delta (20, 0)
//   TouchInjector::fingerUp(0);
//   engine.tick(dt);                              // touch 0 Ended; gone the frame after
//
// Finger ids are the device's; any int works, as long as a finger keeps its id from down to up.
// Needs a running engine (the InputSystem is made on first use).
#include "platform/core/Math.h"

namespace input {

class TouchInjector {
public:
    static void fingerDown(int fingerId, core::Vec2 position);
    static void fingerMove(int fingerId, core::Vec2 position);
    static void fingerUp(int fingerId);
    static void fingerUp(int fingerId, core::Vec2 position);
    static void cancel(int fingerId);
    // Every finger on the screen is cancelled (the window lost focus, the app was paused).
    static void cancelAll();

    // A whole tap: down now, up one frame later is what a person does; here both are queued, so
    // the next frame reports Began and the one after Ended.
    static void tap(int fingerId, core::Vec2 position);
};

}  // namespace input
