#pragma once
// Named virtual axes and buttons: the cross-platform input layer that on-screen joysticks, tilt,
// HUD buttons and the desktop keyboard and mouse feed, and that game code reads by name. Behind
// Input; engine-independent so it can be tested on its own.
//
// Axes are floats, 0 until set. An axis set with setAxis() keeps its value until set again; one fed
// with addDelta() (the desktop mouse for "Mouse X" / "Mouse Y") holds, for one frame, the sum of
// the deltas added since the previous frame, then 0.
//
// Buttons are pressed and released by name. A press or release is stamped with the frame count at
// the time it happens; buttonDown() / buttonUp() are true during the whole next frame that begins
// after it. So a press between frames is seen as "down" by every reader of the next frame, and a
// press made by one component during a frame is seen as "down" by every reader of the following
// frame, whatever the update order. A press and release in one frame still yields one down and
// one up.
#include <string>
#include <string_view>
#include <vector>

namespace input {

class VirtualControls {
public:
    VirtualControls();

    float axis(std::string_view name) const;
    void setAxis(std::string_view name, float value);
    void addDelta(std::string_view name, float delta);
    bool hasAxis(std::string_view name) const;

    // `frame` is the current frame count (core::Time::frameCount()).
    void press(std::string_view name, long frame);
    void release(std::string_view name, long frame);
    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name, long frame) const;
    bool buttonUp(std::string_view name, long frame) const;
    // Releases every pressed button (focus lost, scene change).
    void releaseAll(long frame);

    // Frame start: relative axes take the deltas gathered since the last frame.
    void beginFrame();
    void clear();

private:
    struct Axis {
        std::string name;
        float value = 0.f;
        float pending = 0.f;
        bool relative = false;
    };
    struct Button {
        std::string name;
        bool pressed = false;
        long downFrame = -2;  // frame count when it last went down
        long upFrame = -2;
    };
    const Axis* findAxis(std::string_view name) const;
    Axis& axisSlot(std::string_view name);
    const Button* findButton(std::string_view name) const;
    Button& buttonSlot(std::string_view name);

    std::vector<Axis> axes_;
    std::vector<Button> buttons_;
};

}  // namespace input
