#pragma once
// A light: one directional sun per scene plus optional point lights (muzzle flashes, fires).
#include "platform/core/Behaviour.h"

namespace render {

enum class LightKind { Directional, Point };

class Light : public core::Behaviour {
public:
    LightKind kind = LightKind::Directional;
    core::Vec3 color{1.f, 0.96f, 0.88f};
    float intensity = 1.f;
    float range = 10.f;  // point lights
};

}  // namespace render
