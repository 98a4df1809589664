#pragma once
// The real game in a real window: the engine with the game's scenes and the shipped content, the
// console, and the desktop front end drawing into a small window on a private Xvfb.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "XvfbDisplay.h"
#include "app/Console.h"
#include "app/CoreCommands.h"
#include "app/DesktopApp.h"
#include "app/HeadlessRunner.h"
#include "app/Icons.h"
#include "app/MissionCommands.h"
#include "app/Screenshot.h"
#include "platform/core/Engine.h"
#include "platform/files/DataFolder.h"
#include "platform/ui/UiAutomation.h"
#include "scenes/AdsManagerPrefab.h"
#include "scenes/ContentPaths.h"
#include "scenes/SceneCatalog.h"

namespace rendertest {

namespace fs = std::filesystem;

inline XvfbDisplay& display() {
    static XvfbDisplay d;
    return d;
}

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 640, kHeight = 360;
    fs::path dir;
    core::Engine engine;
    app::HeadlessRunner runner{engine, 1.f / 60.f};
    std::ostringstream out;
    app::Console console{out};
    std::unique_ptr<app::DesktopApp> desktop;

    void SetUp() override {
        if (!display().ok()) GTEST_SKIP() << display().why();
        dir = fs::temp_directory_path() / ("sniper-render-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        files::DataFolder::setPath(dir / "data");
        scenes::ContentPaths::setRoot(fs::path(SNIPER_SOURCE_DIR) / "content");
        scenes::SceneCatalog::registerAll(engine.sceneRegistry());
        scenes::AdsManagerPrefab::setEnabled(false);  // the ads tests turn the network on
        app::CoreCommands::install(console, engine, runner);
        app::MissionCommands::install(console, engine, runner);
        app::Icons::registerNativeSizes();
        desktop =
            app::DesktopApp::open(engine, {.width = kWidth, .height = kHeight, .sound = false, .paceScripts = false});
        ASSERT_TRUE(desktop) << "no window on DISPLAY=" << (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
    }
    void TearDown() override {
        desktop.reset();
        fs::remove_all(dir);
    }

    // Console lines; frames they run are not drawn (nobody looks at them), the next shot is.
    void run(const std::string& lines) {
        desktop->setDrawing(false);
        ASSERT_EQ(console.runLines("test", lines), 0) << out.str();
        desktop->setDrawing(true);
    }
    void startMission(int number) {
        run("mission " + std::to_string(number));
        // A mission reached by air hands over to the dive; it is played once landed.
        if (engine.find("SkyDiveLoadingCanvas")) run("load GamePlay");
        run("wait 4.3\npress StartMissionButton\nwait 0.5");
    }
    app::Screenshot shoot() {
        desktop->captureNextFrame();
        runner.advanceFrames(1);
        return desktop->lastCapture() ? *desktop->lastCapture() : app::Screenshot{};
    }
    // A UI object's centre in screenshot pixels (x from the left, y from the top).
    static glm::ivec2 centreOf(const char* name) {
        const auto c = ui::UiAutomation::screenCenter(name);
        EXPECT_TRUE(c) << name;
        return c ? glm::ivec2(static_cast<int>(c->x), kHeight - 1 - static_cast<int>(c->y)) : glm::ivec2(-1);
    }
};

}  // namespace rendertest
