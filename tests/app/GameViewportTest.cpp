/*
 * Checks the arithmetic that fits the game into a window, without opening one: fit() gives the
 * band's origin and size, and gamePoint() and clampedGamePoint() turn window points into points in
 * that band.
 */
#include <gtest/gtest.h>

#include "app/GameViewport.h"

namespace {

using app::GameViewport;

TEST(GameViewportTest, NarrowWindowsShowTheGameLetterboxedAt16To10) {
    struct Case {
        glm::ivec2 window, origin, size;
    };
    const Case cases[] = {
        {{1280, 720}, {0, 0}, {1280, 720}},    // the layout's own 16:9
        {{2400, 1080}, {0, 0}, {2400, 1080}},  // a wider phone uses the whole screen
        {{1280, 800}, {0, 0}, {1280, 800}},    // 16:10 still holds
        {{1024, 768}, {0, 64}, {1024, 640}},   // 4:3: a 16:10 band in the middle
        {{480, 800}, {0, 250}, {480, 300}},    // portrait
        {{0, 0}, {0, 0}, {0, 0}},              // minimised
    };
    // For 1024 x 768 the band is 1024 / 1.6 = 640 rows high with (768 - 640) / 2 = 64 below it. A
    // minimised window counts as filled, since both sizes are zero.
    for (const Case& c : cases) {
        const GameViewport v = GameViewport::fit(c.window);
        EXPECT_EQ(v.window, c.window);
        EXPECT_EQ(v.origin, c.origin) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(v.size, c.size) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(v.fillsWindow(), c.size == c.window);
    }
}

TEST(GameViewportTest, WindowPixelsMapIntoTheBandAndTheBarsAreNotTheGame) {
    const GameViewport v = GameViewport::fit({480, 800});  // band rows 250..550 from either edge
    EXPECT_EQ(v.gamePoint({240.f, 400.f}), core::Vec2(240.f, 150.f));
    EXPECT_EQ(v.gamePoint({0.f, 550.f}), core::Vec2(0.f, 0.f));
    // Window y counts down and game y up from the band's lower edge: 550 - 260 = 290.
    EXPECT_EQ(v.gamePoint({10.f, 260.f}), core::Vec2(10.f, 290.f));
    EXPECT_FALSE(v.gamePoint({240.f, 100.f}));
    EXPECT_FALSE(v.gamePoint({240.f, 700.f}));
    // Clamping moves a point in a bar to the band's nearest edge.
    EXPECT_EQ(v.clampedGamePoint({240.f, 100.f}), core::Vec2(240.f, 300.f));
    EXPECT_EQ(v.clampedGamePoint({-5.f, 700.f}), core::Vec2(0.f, 0.f));
}

}  // namespace
