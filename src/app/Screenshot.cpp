#include "app/Screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <cstring>

namespace app {

Screenshot Screenshot::capture(glm::ivec2 size) {
    Screenshot shot;
    shot.width = size.x;
    shot.height = size.y;
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(size.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    shot.rgba.resize(bottomUp.size());
    for (int y = 0; y < size.y; ++y)
        std::memcpy(&shot.rgba[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(size.y - 1 - y) * row], row);
    // The frame is opaque; some drivers leave blended alpha in the back buffer.
    for (std::size_t i = 3; i < shot.rgba.size(); i += 4) shot.rgba[i] = 255;
    return shot;
}

bool Screenshot::savePng(const std::string& path) const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        spdlog::error("screenshot {}: {}", path, SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) spdlog::error("screenshot {}: {}", path, IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

std::array<std::uint8_t, 4> Screenshot::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const std::uint8_t* p =
        &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace app
