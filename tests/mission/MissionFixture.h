#pragma once
// The real mission scene over a content folder of the test's own: the repository's UI layout and
// texts, and mission files that a test derives from the shipped ones. Each test runs in its own
// process (ctest), so the game's preference store lives in the test's folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Console.h"
#include "app/CoreCommands.h"
#include "app/HeadlessRunner.h"
#include "app/MissionCommands.h"
#include "mission/BombControls.h"
#include "mission/EndScreens.h"
#include "mission/GameController.h"
#include "mission/Globals.h"
#include "mission/LevelController.h"
#include "mission/UIController.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/files/DataFolder.h"
#include "scenes/ContentPaths.h"
#include "scenes/SceneCatalog.h"

namespace missiontest {

namespace fs = std::filesystem;

class MissionFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    fs::path dir;
    core::Engine engine;
    app::HeadlessRunner runner{engine, kFrame};
    std::ostringstream consoleOut;
    app::Console console{consoleOut};

    void SetUp() override {
        dir = fs::temp_directory_path() / ("sniper-mission-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "content");
        const fs::path source = fs::path(SNIPER_SOURCE_DIR) / "content";
        fs::copy(source, dir / "content", fs::copy_options::recursive);
        scenes::ContentPaths::setRoot(dir / "content");
        files::DataFolder::setPath(dir / "data");
        scenes::SceneCatalog::registerAll(engine.sceneRegistry());
        app::CoreCommands::install(console, engine, runner);
        app::MissionCommands::install(console, engine, runner);
        core::Time::setTimeScale(1.f);
    }
    void TearDown() override {
        scenes::ContentPaths::setRoot({});
        fs::remove_all(dir);
    }

    // Rewrites a shipped mission file with a JSON merge patch (null removes a key).
    void patchMission(int number, const nlohmann::json& patch) {
        const fs::path file = dir / "content" / "missions" / missionFile(number);
        nlohmann::json json = nlohmann::json::parse(std::ifstream(file));
        json.merge_patch(patch);
        std::ofstream(file) << json.dump(1);
    }
    static std::string missionFile(int number) {
        return std::string("mission") + (number < 10 ? "0" : "") + std::to_string(number) + ".json";
    }

    // Opens the mission scene on mission `number` and waits until its start button can be pressed.
    void open(int number) {
        mission::Globals::currentLevelNumber = number;
        const core::Ref<mission::GameController> previous = mission::GameController::Instance;
        ASSERT_TRUE(engine.loadScene("Gameplay"));
        ASSERT_EQ(engine.activeScene().name(), "Gameplay") << "the scene did not build";
        // A mission opened again must be a new scene, not the old one left standing.
        ASSERT_FALSE(previous) << "the scene did not build";
        runFor(4.3f);
    }
    void start(int number) {
        open(number);
        run("press StartMissionButton");
        frames(1);
    }
    void run(const std::string& line) {
        try {
            console.execute(line);
        } catch (const std::exception& e) {
            FAIL() << line << ": " << e.what();
        }
    }
    void frames(int n) { runner.advanceFrames(n); }
    void runFor(float seconds) { runner.advanceSeconds(seconds); }
    nlohmann::json state() const { return app::MissionCommands::state(); }

    // A scene that did not build fails the test here rather than crashing it.
    template <class T>
    static T& live(const core::Ref<T>& instance) {
        if (!instance) throw std::runtime_error("the mission scene is not running");
        return *instance;
    }
    mission::GameController& gc() { return live(mission::GameController::Instance); }
    mission::LevelController& level() { return live(mission::LevelController::instance); }
    mission::UIController& ui() { return live(mission::UIController::Instance); }
};

}  // namespace missiontest
