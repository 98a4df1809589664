#pragma once
// Steering by tipping the device: its tilt (the axes "Tilt X" and "Tilt Y", in g along the screen's
// sideways and upward axes) becomes "Horizontal" and "Vertical". A phone is never held level, so
// a small tilt steers nothing; beyond it the axis grows until `fullTilt` gives full steering.
#include "platform/core/Behaviour.h"

namespace mechanics {

class SkyDiveTilt : public core::Behaviour {
public:
    static constexpr const char* kTiltX = "Tilt X";
    static constexpr const char* kTiltY = "Tilt Y";

    float fullTilt = 0.5f;   // g: about 30 degrees off level
    float deadZone = 0.05f;  // g: about 3 degrees

    // One steering axis from one tilt axis: 0 inside the dead zone, then linear up to +-1.
    static float steeringFrom(float tilt, float fullTilt, float deadZone);

    void update() override;
    void onDisable() override;
};

}  // namespace mechanics
