#pragma once
// A look for the on-screen joystick: the "Mouse X" / "Mouse Y" axes add up into a yaw and a
// pitch, and the object turns to the average of the last 19 frames' values (a soft, lagging look).
// Only the averages are clamped to the limits.
#include <vector>

#include "mission/RotationAxes.h"
#include "platform/core/Behaviour.h"

namespace mission {

class SmoothMouseLookScript : public core::Behaviour {
public:
    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15.f, sensitivityY = 15.f;
    float minimumX = -360.f, maximumX = 360.f;
    float minimumY = -60.f, maximumY = 60.f;
    float rotationX = 0.f, rotationY = 0.f;
    std::vector<float> rotArrayX, rotArrayY;
    float rotAverageX = 0.f, rotAverageY = 0.f;
    float frameCounter = 20.f;
    core::Quat originalRotation{1.f, 0.f, 0.f, 0.f};

    void start() override;
    void update() override;
    static float ClampAngle(float angle, float min, float max);

private:
    // Adds the new accumulated value and returns the mean of the window.
    float average(std::vector<float>& window, float value) const;
};

}  // namespace mission
