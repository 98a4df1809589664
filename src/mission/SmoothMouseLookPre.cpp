/*
 * Each frame builds the rotation anew from the one stored in start() and the accumulated yaw and
 * pitch, so rounding errors do not pile up in the transform.
 */
#include "mission/SmoothMouseLookPre.h"

#include <algorithm>

#include "platform/input/Input.h"

namespace mission {

float SmoothMouseLookPre::ClampAngle(float angle, float min, float max) {
    // A yaw of 370 becomes 10, so limits of -360..360 let the object keep turning round.
    if (angle < -360.f) angle += 360.f;
    if (angle > 360.f) angle -= 360.f;
    return std::clamp(angle, min, max);
}

void SmoothMouseLookPre::start() {
    originalRotation = transform().localRotation();
}

void SmoothMouseLookPre::update() {
    core::Quat rotation = originalRotation;
    if (turnsYaw(axes)) {
        xInputOld = xInput;
        xInput = input::Input::getAxis("Mouse X") * sensitivityX;
        // Input seen in a single frame is spread over two: 10 after 0 adds 5 now and, with 0 next,
        // another 5.
        averageXInput = (xInput + xInputOld) / 2.f;
        rotationX = ClampAngle(rotationX + averageXInput, minimumX, maximumX);
        rotation = rotation * glm::angleAxis(glm::radians(rotationX), core::kUp);
    }
    if (turnsPitch(axes)) {
        yInputOld = yInput;
        yInput = input::Input::getAxis("Mouse Y") * sensitivityY;
        averageYInput = (yInput + yInputOld) / 2.f;
        rotationY = ClampAngle(rotationY + averageYInput, minimumY, maximumY);
        rotation = rotation * glm::angleAxis(glm::radians(rotationY), -core::kRight);
    }
    transform().setLocalRotation(rotation);
}

}  // namespace mission
