/*
 * Draws one style's face by measuring each texel's distance to a rounded square's edge, then
 * turning that distance into alpha and into the grey of the rim. Nothing is kept between calls.
 */
#include "app/UiStyleTextures.h"

#include <algorithm>
#include <cmath>

namespace app {

Icons::Picture UiStyleTextures::face(const scenes::UiStyle& style) {
    Icons::Picture out{kSize, kSize, std::vector<std::uint8_t>(static_cast<std::size_t>(kSize * kSize * 4), 0)};
    const float radius = static_cast<float>(kCorner);
    const float rimWidth = style.rim * radius;
    const float half = static_cast<float>(kSize) * 0.5f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Signed distance to the rounded square's edge, in texels: negative inside.
            const float px = std::abs(static_cast<float>(x) + 0.5f - half),
                        py = std::abs(static_cast<float>(y) + 0.5f - half);
            // Only the part beyond the straight sides counts, so the corners come out round. With
            // half 32 and radius 31, the texel at x 0, y 32 gets dx 30.5, dy 0 and d -0.5: just
            // inside, full coverage.
            const float dx = std::max(px - (half - radius), 0.f), dy = std::max(py - (half - radius), 0.f);
            const float d = std::sqrt(dx * dx + dy * dy) - radius;
            const float coverage = std::clamp(0.5f - d, 0.f, 1.f);
            // The rim blends in over a texel too, so it stays smooth when stretched.
            const float rim = rimWidth > 0.f ? std::clamp(d + rimWidth + 0.5f, 0.f, 1.f) : 0.f;
            // A rimShade of 0.8 gives 0.8 on the full rim, stored as 204, and 1 further in.
            const float shade = 1.f + (style.rimShade - 1.f) * rim;
            std::uint8_t* p = &out.rgba[static_cast<std::size_t>((y * kSize + x) * 4)];
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(std::lround(shade * 255.f));
            p[3] = static_cast<std::uint8_t>(std::lround(coverage * 255.f));
        }
    return out;
}

}  // namespace app
