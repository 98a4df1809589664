#pragma once
// Reads the frame just drawn (before the swap) and writes it as a PNG through SDL2_image.
//
//   Screenshot shot = Screenshot::capture(window.pixelSize());
//   shot.savePng("docs/screenshots/hud.png");
//   auto [r, g, b, a] = shot.pixel(100, 50);      // x from the left, y from the top
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace app {

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top-down

    static Screenshot capture(glm::ivec2 size);
    // False (with the reason logged) when the file cannot be written.
    bool savePng(const std::string& path) const;
    std::array<std::uint8_t, 4> pixel(int x, int y) const;
};

}  // namespace app
