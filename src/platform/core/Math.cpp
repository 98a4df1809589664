#include "platform/core/Math.h"

#include <cmath>

namespace core {

Quat quatFromEulerDegrees(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, kRight);
    const Quat qy = glm::angleAxis(r.y, kUp);
    const Quat qz = glm::angleAxis(r.z, kForward);
    return qy * qx * qz;
}

namespace {
float wrapDegrees(float a) {
    a = std::fmod(a, 360.f);
    if (a < 0.f) a += 360.f;
    if (a >= 359.9995f) a = 0.f;
    return a;
}
}  // namespace

Vec3 eulerDegreesFromQuat(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // Matrix of q = Ry * Rx * Rz; read x from the (1,2) term, then y and z.
    const glm::mat3 m = glm::mat3_cast(q);
    // glm is column-major: m[col][row].
    const float sinX = -m[2][1];
    float x, y, z;
    if (std::abs(sinX) < 0.99999f) {
        x = std::asin(glm::clamp(sinX, -1.f, 1.f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

}  // namespace core
