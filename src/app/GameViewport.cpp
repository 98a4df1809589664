/*
 * Fits the game's band into the window and maps window pixels, counted from the top, to points
 * counted from the band's bottom.
 */
#include "app/GameViewport.h"

#include <algorithm>
#include <cmath>

namespace app {

GameViewport GameViewport::fit(glm::ivec2 window) {
    GameViewport v{window, {0, 0}, window};
    if (window.x <= 0 || window.y <= 0) return v;
    if (static_cast<float>(window.x) >= kNarrowestAspect * static_cast<float>(window.y)) return v;
    // An 800x1000 window gets a band 800x500 with its origin at y 250.
    v.size.y = std::max(1, static_cast<int>(std::lround(static_cast<float>(window.x) / kNarrowestAspect)));
    v.origin.y = (window.y - v.size.y) / 2;
    return v;
}

core::Vec2 GameViewport::inBand(core::Vec2 fromTop) const {
    // In that window, 300 from the top is 700 from the bottom, so 450 in the band.
    return core::Vec2(fromTop.x, static_cast<float>(window.y) - fromTop.y) - core::Vec2(origin);
}

core::Vec2 GameViewport::clampedGamePoint(core::Vec2 fromTop) const {
    return glm::clamp(inBand(fromTop), core::Vec2(0.f), core::Vec2(size));
}

std::optional<core::Vec2> GameViewport::gamePoint(core::Vec2 fromTop) const {
    const core::Vec2 at = inBand(fromTop);
    // Points exactly on an edge count as inside.
    if (at.x < 0.f || at.y < 0.f || at.x > static_cast<float>(size.x) || at.y > static_cast<float>(size.y))
        return std::nullopt;
    return at;
}

}  // namespace app
