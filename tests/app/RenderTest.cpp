#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "RenderFixture.h"
#include "platform/ui/RectTransform.h"

namespace rendertest {

namespace {

int missionCount() {
    int n = 0;
    while (fs::exists(fs::path(SNIPER_SOURCE_DIR) / "content" / "missions" /
                      ((n + 1 < 10 ? "mission0" : "mission") + std::to_string(n + 1) + ".json")))
        ++n;
    return n;
}

// Distinct colours (4 bits a channel) over a grid: a blank or single-colour frame has a handful.
std::size_t distinctColours(const app::Screenshot& shot) {
    std::set<int> seen;
    for (int y = 0; y < shot.height; y += 6)
        for (int x = 0; x < shot.width; x += 6) {
            const auto p = shot.pixel(x, y);
            seen.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        }
    return seen.size();
}

bool reddish(const std::array<std::uint8_t, 4>& p) {
    return p[0] > p[1] + 60 && p[0] > p[2] + 60;
}

}  // namespace

using RenderTest = RenderFixture;

TEST_F(RenderTest, EveryMissionShowsItsWorldWithTheHudOnTop) {
    const int missions = missionCount();
    ASSERT_GT(missions, 0);
    for (int number = 1; number <= missions; ++number) {
        SCOPED_TRACE("mission " + std::to_string(number));
        startMission(number);
        const app::Screenshot shot = shoot();
        ASSERT_EQ(shot.width, kWidth);
        EXPECT_GT(distinctColours(shot), 40u) << "a blank or flat frame";
        EXPECT_GT(desktop->sceneRenderer().drawnMeshes(), 20) << "the level is not in view";
        // The fire button is drawn in its red where the layout puts it, and the health reads in white.
        EXPECT_TRUE(reddish(shot.pixel(centreOf("FireButton").x, centreOf("FireButton").y + 20)));
        const ui::Rect hp = ui::UiAutomation::find<ui::RectTransform>("HPText")->screenRect();
        int white = 0;
        for (int y = static_cast<int>(hp.min.y); y < static_cast<int>(hp.max().y); ++y)
            for (int x = static_cast<int>(hp.min.x); x < static_cast<int>(hp.max().x); ++x) {
                const auto p = shot.pixel(x, kHeight - 1 - y);
                white += p[0] > 220 && p[1] > 220 && p[2] > 220;
            }
        EXPECT_GT(white, 15) << "the health text is not drawn";
    }
}

TEST_F(RenderTest, TheSniperScopeBlacksOutAllButTheLens) {
    startMission(1);
    const auto lensSample = [](const app::Screenshot& s) {
        // Off the hairlines, inside the lens.
        const auto p = s.pixel(kWidth / 2 + 40, kHeight / 2 + 40);
        return p[0] + p[1] + p[2];
    };
    const app::Screenshot hip = shoot();
    EXPECT_GT(hip.pixel(2, kHeight / 2)[0] + hip.pixel(2, kHeight / 2)[1], 40) << "no mask before zooming";
    run("press ZoomButton\nwait 0.5");
    const app::Screenshot scoped = shoot();
    for (const glm::ivec2 corner : {glm::ivec2(2, kHeight / 2), glm::ivec2(kWidth - 3, kHeight / 2)}) {
        const auto p = scoped.pixel(corner.x, corner.y);
        EXPECT_LT(p[0] + p[1] + p[2], 30) << corner.x;
    }
    EXPECT_GT(lensSample(scoped), 60);
}

TEST_F(RenderTest, TheCommandLineWritesAScreenshotAndFindsTheWindow) {
    const fs::path script = dir / "shot.script", png = dir / "shot.png";
    fs::create_directories(dir);
    std::ofstream(script) << "mission 1\nwait 0.5\n";
    const std::string game = std::string(SNIPER_EXECUTABLE) + " --log-level error --data-dir " + (dir / "cli").string();
    EXPECT_EQ(std::system((game + " --has-window").c_str()), 0);
    ASSERT_EQ(std::system(
                  (game + " --size 320x200 --exec " + script.string() + " --screenshot " + png.string() + " --frames 2")
                      .c_str()),
              0);
    SDL_Surface* image = IMG_Load(png.string().c_str());
    ASSERT_TRUE(image) << IMG_GetError();
    EXPECT_EQ(image->w, 320);
    EXPECT_EQ(image->h, 200);
    SDL_FreeSurface(image);
}

}  // namespace rendertest
