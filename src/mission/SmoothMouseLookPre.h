#pragma once
// A look for the engine's mouse axes: each axis is the average of this frame's and the last
// frame's input, added to a yaw and a pitch within their limits.
#include "mission/RotationAxes.h"
#include "platform/core/Behaviour.h"

namespace mission {

class SmoothMouseLookPre : public core::Behaviour {
public:
    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15.f, sensitivityY = 15.f;
    float minimumX = -360.f, maximumX = 360.f;
    float minimumY = -60.f, maximumY = 60.f;
    float xInput = 0.f, yInput = 0.f;
    float xInputOld = 0.f, yInputOld = 0.f;
    float averageXInput = 0.f, averageYInput = 0.f;
    float rotationX = 0.f, rotationY = 0.f;
    core::Quat originalRotation{1.f, 0.f, 0.f, 0.f};

    void start() override;
    void update() override;
    // One turn of 360 taken off (or added) outside -360..360, then clamped; no remainder.
    static float ClampAngle(float angle, float min, float max);
};

}  // namespace mission
