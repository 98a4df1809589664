#pragma once
// Where the game draws in the window. The HUD and the menus are laid out for landscape phones and
// hold down to 16:10; a narrower window (portrait, 4:3) shows the game letterboxed: a band of
// kNarrowestAspect across the middle, the full width, with black bars above and below. The game
// (its UI, camera and touches) sees only the band, as if the screen were that size.
//
//   const GameViewport viewport = GameViewport::fit(window.pixelSize());
//   glViewport(viewport.origin.x, viewport.origin.y, viewport.size.x, viewport.size.y);
//   if (auto at = viewport.gamePoint(mousePixelFromTop)) press(*at);   // null: in a bar
#include <optional>

#include "platform/core/Math.h"

namespace app {

struct GameViewport {
    static constexpr float kNarrowestAspect = 16.f / 10.f;

    glm::ivec2 window{0};  // the drawable, in pixels
    glm::ivec2 origin{0};  // the band's bottom-left corner in the drawable (GL's origin)
    glm::ivec2 size{0};

    static GameViewport fit(glm::ivec2 window);
    bool fillsWindow() const { return size == window; }
    // A window pixel (x from the left, y from the top, as SDL reports) as a game point (origin at
    // the band's bottom-left); null when it lies in a bar.
    std::optional<core::Vec2> gamePoint(core::Vec2 fromTop) const;
    // The same, held to the band's edge: where a finger that left the band is.
    core::Vec2 clampedGamePoint(core::Vec2 fromTop) const;

private:
    core::Vec2 inBand(core::Vec2 fromTop) const;
};

}  // namespace app
