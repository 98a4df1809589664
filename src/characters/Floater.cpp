/*
 * Rebuilds the position each frame from the stored start point, so the bobbing cannot drift.
 */
#include "characters/Floater.h"

#include <cmath>
#include <numbers>

#include "platform/core/Time.h"

namespace characters {

void Floater::start() {
    posOffset = transform().position();
}

void Floater::update() {
    transform().rotate({0.f, degreesPerSecond * core::Time::deltaTime(), 0.f}, core::Space::World);
    const float t = static_cast<float>(core::Time::time());
    core::Vec3 at = posOffset;
    // A full bob takes 2 / frequency seconds: 2 s at frequency 1.
    at.y += std::sin(t * std::numbers::pi_v<float> * frequency) * amplitude;
    transform().setPosition(at);
}

}  // namespace characters
