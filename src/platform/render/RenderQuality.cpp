#include "platform/render/RenderQuality.h"

#include <cmath>

namespace render {

namespace {

RenderQuality::Settings& current() {
    static RenderQuality::Settings settings;
    return settings;
}

std::uint32_t& revisionCounter() {
    static std::uint32_t revision = 0;
    return revision;
}

}  // namespace

void RenderQuality::set(Settings settings) {
    settings.resolutionScale = nearestScale(settings.resolutionScale);
    current() = settings;
    ++revisionCounter();
}

const RenderQuality::Settings& RenderQuality::get() {
    return current();
}

std::uint32_t RenderQuality::revision() {
    return revisionCounter();
}

float RenderQuality::nearestScale(float scale) {
    // A stored value that is not a number (a damaged preference) reads as full resolution.
    if (!std::isfinite(scale)) return kScales.front();
    float best = kScales.front();
    for (const float s : kScales)
        if (std::abs(s - scale) < std::abs(best - scale)) best = s;
    return best;
}

}  // namespace render
