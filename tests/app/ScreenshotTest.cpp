// The screenshot's PNG file: written whole, read back the same, and a write that fails is
// reported instead of taken as done.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>

#include "app/Screenshot.h"

namespace {

// Six pixels that all differ: red alternates 0 and 255 while green climbs by 40, so i = 5 gives
// 255, 200, 0, 255. A swapped row, column or channel cannot go unnoticed.
app::Screenshot checkerboard() {
    app::Screenshot shot;
    shot.width = 3;
    shot.height = 2;
    for (int i = 0; i < shot.width * shot.height; ++i) {
        const std::uint8_t v = i % 2 ? 255 : 0;
        shot.rgba.insert(shot.rgba.end(), {v, static_cast<std::uint8_t>(i * 40), 0, 255});
    }
    return shot;
}

TEST(ScreenshotTest, ThePngReadsBackPixelForPixel) {
    const app::Screenshot shot = checkerboard();
    // The process id keeps test runs side by side from sharing a file.
    const auto file = std::filesystem::temp_directory_path() / ("sniper-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(shot.savePng(file.string()));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // On a little-endian machine this format lies in memory as R, G, B, A, the order pixel()
    // returns.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 3);
    EXPECT_EQ(rgba->h, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // Rows are pitch bytes apart, which can be more than width * 4.
            const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            const auto want = shot.pixel(x, y);
            EXPECT_EQ((std::array<std::uint8_t, 4>{p[0], p[1], p[2], p[3]}), want) << x << "," << y;
        }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(file);
}

TEST(ScreenshotTest, AFileThatCannotTakeTheBytesIsAFailure) {
    const app::Screenshot shot = checkerboard();
    // This device opens normally and refuses the bytes; the path below already fails at opening.
    EXPECT_FALSE(shot.savePng("/dev/full"));
    EXPECT_FALSE(shot.savePng("/no/such/folder/shot.png"));
}

}  // namespace
