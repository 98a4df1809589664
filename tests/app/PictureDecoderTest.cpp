// A downloaded picture shown by its 300 x 300 lower-left cut: real PNG bytes, the size check the
// game makes when they arrive, and the pixels the renderer uploads.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <string>

#include "app/PictureDecoder.h"
#include "platform/ui/DownloadedPictures.h"

namespace {

using app::Icons;
using app::PictureDecoder;
using ui::DownloadedPictures;

constexpr Uint32 kInside = 0xff0000ff, kOutside = 0xffff0000;  // ABGR in memory order: red, blue

// A width x height PNG, red where `inside(x, y)` holds (y counted from the top), blue elsewhere.
template <class Inside>
std::string png(int width, int height, Inside inside) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] = inside(x, y) ? kInside : kOutside;
    std::string bytes(static_cast<std::size_t>(width) * height * 4 + 4096, '\0');
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_EQ(IMG_SavePNG_RW(surface, out, 0), 0) << IMG_GetError();
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

bool allInside(const Icons::Picture& picture) {
    for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
        if (picture.rgba[i] != 0xff || picture.rgba[i + 2] != 0x00) return false;
    return true;
}

TEST(PictureDecoderTest, ABigPictureShowsItsLowerLeftCutAndASmallOneShowsWhole) {
    struct Case {
        const char* what;
        int width, height;
        int shownWidth, shownHeight;
    };
    const Case cases[] = {
        {"wider and taller", 400, 320, 300, 300},
        {"taller only", 120, 500, 120, 300},
        {"smaller", 2, 3, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Red exactly where the cut falls: the left columns of the bottom rows.
        const std::string bytes =
            png(c.width, c.height, [&](int x, int y) { return x < c.shownWidth && y >= c.height - c.shownHeight; });
        ASSERT_TRUE(DownloadedPictures::add("cut", bytes, core::Vec2(300.f)));
        const auto region = DownloadedPictures::region("cut");
        ASSERT_TRUE(region);
        const auto decoded = PictureDecoder::png(*DownloadedPictures::bytes("cut"));
        ASSERT_TRUE(decoded);
        const Icons::Picture shown = PictureDecoder::cut(*decoded, *region);
        EXPECT_EQ(shown.width, c.shownWidth);
        EXPECT_EQ(shown.height, c.shownHeight);
        EXPECT_TRUE(allInside(shown)) << "only the lower-left cut is shown";
    }
    DownloadedPictures::clear();
}

TEST(PictureDecoderTest, ARegionBeyondThePictureIsClampedToIt) {
    Icons::Picture picture{4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 7)};
    const Icons::Picture part = PictureDecoder::cut(picture, {2, 3, 10, 10});
    EXPECT_EQ(part.width, 2);
    EXPECT_EQ(part.height, 1);
    EXPECT_EQ(part.rgba.size(), 2u * 1u * 4u);
}

}  // namespace
