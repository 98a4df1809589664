/*
 * Decodes PNG bytes through SDL surfaces into tightly packed RGBA rows, and cuts rectangles out of
 * such pictures. Each SDL object is released as soon as the next stage no longer needs it.
 */
#include "app/PictureDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>

namespace app {

std::optional<Icons::Picture> PictureDecoder::png(std::string_view bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return std::nullopt;
    SDL_Surface* loaded = IMG_LoadPNG_RW(stream);
    // IMG_LoadPNG_RW leaves the stream open, so it is closed here, whether or not the decoding
    // worked.
    SDL_RWclose(stream);
    if (!loaded) return std::nullopt;
    // ABGR8888 is R, G, B, A in memory on little-endian machines, as the upload wants.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    Icons::Picture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(picture.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return picture;
}

Icons::Picture PictureDecoder::cut(Icons::Picture picture, const ui::DownloadedPictures::Region& region) {
    const int x = std::clamp(region.x, 0, picture.width), y = std::clamp(region.y, 0, picture.height);
    // Measured from the clamped corner, so it cannot be negative: x 90 and width 30 in a picture
    // 100 wide leave 10.
    const int width = std::clamp(region.width, 0, picture.width - x);
    const int height = std::clamp(region.height, 0, picture.height - y);
    // A full width and height are possible only with x and y at 0, so the corner needs no test.
    if (width == picture.width && height == picture.height) return picture;
    Icons::Picture part;
    part.width = width;
    part.height = height;
    part.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (int row = 0; row < height; ++row)
        std::memcpy(part.rgba.data() + static_cast<std::size_t>(row) * width * 4,
                    picture.rgba.data() + (static_cast<std::size_t>(y + row) * picture.width + x) * 4,
                    static_cast<std::size_t>(width) * 4);
    return part;
}

}  // namespace app
