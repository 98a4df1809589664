/*
 * Each frame maps both tilt axes through steeringFrom and writes the two steering axes, which are
 * zeroed on disable so the last tilt does not keep steering.
 */
#include "mechanics/SkyDiveTilt.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"

namespace mechanics {

float SkyDiveTilt::steeringFrom(float tilt, float fullTilt, float deadZone) {
    const float magnitude = std::fabs(tilt);
    if (!(magnitude > deadZone)) return 0.f;  // NaN from a broken sensor steers nothing
    // The floor keeps the divisor positive when fullTilt is not above deadZone.
    const float span = std::max(fullTilt - deadZone, 1e-3f);
    // With the defaults a tilt of -0.275 gives 0.225 / 0.45, so -0.5.
    return std::copysign(std::min((magnitude - deadZone) / span, 1.f), tilt);
}

void SkyDiveTilt::update() {
    input::Input::setAxis("Horizontal", steeringFrom(input::Input::getAxis(kTiltX), fullTilt, deadZone));
    input::Input::setAxis("Vertical", steeringFrom(input::Input::getAxis(kTiltY), fullTilt, deadZone));
}

void SkyDiveTilt::onDisable() {
    input::Input::setAxis("Horizontal", 0.f);
    input::Input::setAxis("Vertical", 0.f);
}

}  // namespace mechanics
