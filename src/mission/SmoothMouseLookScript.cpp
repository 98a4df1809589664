/*
 * Sums the input without limits, averages the recent sums and turns the object from its starting
 * rotation by the clamped averages. start() must run first, as it stores that rotation and
 * reserves the windows.
 */
#include "mission/SmoothMouseLookScript.h"

#include <numeric>

#include "mission/MouseLookSmooth.h"
#include "platform/input/Input.h"

namespace mission {

float SmoothMouseLookScript::ClampAngle(float angle, float min, float max) {
    return MouseLookSmooth::ClampAngle(angle, min, max);
}

void SmoothMouseLookScript::start() {
    // The window never holds more than frameCounter values, so the frame loop never allocates.
    const auto capacity = static_cast<std::size_t>(std::max(frameCounter, 1.f));
    rotArrayX.reserve(capacity);
    rotArrayY.reserve(capacity);
    originalRotation = transform().localRotation();
}

float SmoothMouseLookScript::average(std::vector<float>& window, float value) const {
    // With a frameCounter of 20, the twentieth value brings the size to 20 and the oldest is
    // dropped at once, so 19 remain for the mean. Until then the mean covers the values so far.
    window.push_back(value);
    // The newest value always stays, so the mean is taken over at least one.
    if (window.size() > 1 && static_cast<float>(window.size()) >= frameCounter) window.erase(window.begin());
    return std::accumulate(window.begin(), window.end(), 0.f) / static_cast<float>(window.size());
}

void SmoothMouseLookScript::update() {
    core::Quat rotation = originalRotation;
    core::Quat pitch{1.f, 0.f, 0.f, 0.f};
    if (turnsPitch(axes)) {
        rotationY += input::Input::getAxis("Mouse Y") * sensitivityY;
        rotAverageY = ClampAngle(average(rotArrayY, rotationY), minimumY, maximumY);
        pitch = glm::angleAxis(glm::radians(rotAverageY), -core::kRight);
    }
    if (turnsYaw(axes)) {
        rotationX += input::Input::getAxis("Mouse X") * sensitivityX;
        rotAverageX = ClampAngle(average(rotArrayX, rotationX), minimumX, maximumX);
        rotation = rotation * glm::angleAxis(glm::radians(rotAverageX), core::kUp);
    }
    // Yaw is applied before pitch, so the object tilts about its own turned right axis. An axis
    // that is not in use adds no turn.
    transform().setLocalRotation(rotation * pitch);
}

}  // namespace mission
