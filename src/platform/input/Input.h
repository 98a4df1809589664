#pragma once
// Touch and virtual input of the running game, read anywhere like Time:
//
//   for (int i = 0; i < input::Input::touchCount(); ++i) {
//       const input::Touch t = input::Input::getTouch(i);      // in the order the fingers went down
//       if (t.phase == input::TouchPhase::Moved) look += t.deltaPosition;
//   }
//   float steer = input::Input::getAxis("Horizontal");          // on-screen joystick, tilt, keys
//   if (input::Input::getButtonDown("Jump")) jump();            // virtual button layer
//
//   input::Input::setAxis("Vertical", 1.f);                     // a joystick control feeds an axis
//   input::Input::pressButton("Fire");  input::Input::releaseButton("Fire");
//
// Touches change only at frame start (InputSystem); see TouchScreen for the phase rules and
// VirtualControls for when getButtonDown() / getButtonUp() are true. The axes "Horizontal",
// "Vertical", "Mouse X" and "Mouse Y" always exist, and so do "Tilt X" and "Tilt Y": the device's
// tilt in g along the screen's sideways and upward axes, as the accelerometer gives it (the
// desktop's arrow keys stand in for it). Unknown axes read 0 and unknown buttons up.
// Reads never allocate. Writes need a running engine (they make the InputSystem on first use).
#include <span>
#include <string_view>

#include "platform/input/Touch.h"

namespace input {

class Input {
public:
    static int touchCount();
    // The touch at `index` (0 .. touchCount() - 1); out of range gives a default Canceled touch.
    static Touch getTouch(int index);
    static std::span<const Touch> touches();
    // This frame's touch of the finger, or null when the finger is not on the screen.
    static const Touch* findTouch(int fingerId);

    // Virtual axes carry raw values (no smoothing), so getAxis and getAxisRaw agree.
    static float getAxis(std::string_view name);
    static float getAxisRaw(std::string_view name) { return getAxis(name); }
    static void setAxis(std::string_view name, float value);
    // For relative devices (mouse motion): the deltas add up into the next frame's value.
    static void addAxisDelta(std::string_view name, float delta);

    static bool getButton(std::string_view name);
    static bool getButtonDown(std::string_view name);
    static bool getButtonUp(std::string_view name);
    static void pressButton(std::string_view name);
    static void releaseButton(std::string_view name);
};

}  // namespace input
