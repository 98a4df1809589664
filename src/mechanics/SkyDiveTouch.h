#pragma once
// Steering by dragging on the screen: a finger that goes down away from the on-screen controls
// takes the steering, and how far it has moved from where it went down sets "Horizontal" (right
// positive) and "Vertical" (up positive), full at `dragRadius` pixels. Lifting it lets go.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace mechanics {

class SkyDiveTouch : public core::Behaviour {
public:
    float dragRadius = 120.f;

    // The two axes for a drag from `start` to `at`, each clamped to -1 .. 1.
    static core::Vec2 steeringFrom(core::Vec2 start, core::Vec2 at, float dragRadius);

    void update() override;
    void onDisable() override;

    bool steering() const { return finger_ >= 0; }

private:
    void letGo();

    int finger_ = -1;
};

}  // namespace mechanics
