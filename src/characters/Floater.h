#pragma once
// Spins its object about the vertical axis and bobs it up and down about where it started: a
// body floating in the water, a pickup, a rotor (with no amplitude).
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace characters {

class Floater : public core::Behaviour {
public:
    float degreesPerSecond = 15.f;
    float amplitude = 0.5f;
    float frequency = 1.f;
    core::Vec3 posOffset{0.f};

    void start() override;
    void update() override;
};

}  // namespace characters
