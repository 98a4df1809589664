/*
 * Keeps the streak as a ring buffer: each late update ages the points, drops expired ones from the
 * tail, then writes the current position at the head.
 */
#include "platform/render/Trail.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace render {

std::vector<Trail*>& Trail::enabledTrails() {
    static std::vector<Trail*> trails;
    return trails;
}

void Trail::onEnable() {
    enabledTrails().push_back(this);
    // Restarts empty, so the streak isn't joined to positions from before it was disabled.
    count_ = 0;
}

void Trail::onDisable() {
    std::erase(enabledTrails(), this);
}

void Trail::lateUpdate() {
    const float dt = core::Time::deltaTime();
    for (std::size_t i = 0; i < count_; ++i) points_[(head_ + kCapacity - count_ + i) % kCapacity].age += dt;
    while (count_ > 0 && point(0).age > lifetime) --count_;
    // A frozen game adds no points, so a paused streak keeps its shape.
    if (count_ > 0 && dt <= 0.f) return;
    points_[head_] = {transform().position(), 0.f};
    head_ = (head_ + 1) % kCapacity;
    count_ = std::min(count_ + 1, kCapacity);
}

}  // namespace render
