#pragma once
// The rotation that looks along a direction (forward is +z), for characters turning to face
// someone: the same convention as Transform::lookAt.
#include <cmath>

#include "platform/core/Math.h"

namespace characters {

class Facing {
public:
    // A direction of (almost) zero length keeps the identity rotation.
    static core::Quat along(const core::Vec3& direction) {
        const float length = glm::length(direction);
        if (length < 1e-6f) return core::Quat{1.f, 0.f, 0.f, 0.f};
        const core::Vec3 f = direction / length;
        const core::Vec3 up = std::abs(f.y) > 0.9999f ? core::kForward : core::kUp;
        return glm::quatLookAtLH(f, up);
    }
};

}  // namespace characters
