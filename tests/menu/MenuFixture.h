#pragma once
// The real main menu scene over a content folder of the test's own (a copy of the repository's)
// and a data folder of its own, driven through the console as a player's taps would be.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Console.h"
#include "app/CoreCommands.h"
#include "app/HeadlessRunner.h"
#include "app/MenuCommands.h"
#include "app/MissionCommands.h"
#include "menu/MainMenuController.h"
#include "menu/PolicyPopUp.h"
#include "mission/Globals.h"
#include "mission/SavedKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/files/DataFolder.h"
#include "platform/os/App.h"
#include "platform/os/UrlOpener.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/AdsManagerPrefab.h"
#include "scenes/ContentPaths.h"
#include "scenes/SceneCatalog.h"

namespace menutest {

namespace fs = std::filesystem;
using mission::SavedKeys;

// The number of mission files the game ships (the menu makes one button each).
inline int shippedMissionCount() {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(SNIPER_SOURCE_DIR) / "content" / "missions")) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.rfind("mission", 0) == 0 && entry.path().extension() == ".json") ++count;
    }
    return count;
}

class MenuFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    fs::path dir;
    core::Engine engine;
    app::HeadlessRunner runner{engine, kFrame};
    std::ostringstream consoleOut;
    app::Console console{consoleOut};

    void SetUp() override {
        dir = fs::temp_directory_path() / ("sniper-menu-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "content");
        fs::copy(fs::path(SNIPER_SOURCE_DIR) / "content", dir / "content", fs::copy_options::recursive);
        iconsOffline(dir / "content" / "CustomData" / "MoreGames.xml");
        scenes::ContentPaths::setRoot(dir / "content");
        files::DataFolder::setPath(dir / "data");
        prefs::PreferenceStore::instance().deleteAll();
        scenes::SceneCatalog::registerAll(engine.sceneRegistry());
        app::CoreCommands::install(console, engine, runner);
        app::MissionCommands::install(console, engine, runner);
        app::MenuCommands::install(console, engine, runner);
        core::Time::setTimeScale(1.f);
        mission::Globals::currentLevelNumber = 1;
        menu::PolicyPopUp::PopUpEnablingCounter = 0;
        os::UrlOpener::setMode(os::UrlOpener::Mode::Record);
        os::UrlOpener::clearRequests();
        os::App::resetQuit();
        // The menu's own behaviour, without interstitials at its fixed points; the ads tests turn
        // the network on.
        scenes::AdsManagerPrefab::setEnabled(false);
    }
    void TearDown() override {
        scenes::ContentPaths::setRoot({});
        fs::remove_all(dir);
    }

    // Opens the menu and lets its first 2 s pass: the main panel is showing.
    void openMenu(float settle = 2.1f) {
        ASSERT_TRUE(engine.loadScene("MainMenu"));
        ASSERT_EQ(engine.activeScene().name(), "MainMenu") << "the menu did not build";
        runFor(settle);
    }
    // A player who has already taken the welcome cash and accepted the privacy notice.
    void returningPlayer(int cash) {
        SavedKeys::StartCashAwarded.set(1);
        SavedKeys::PolicyAgreed.set(1.f);
        SavedKeys::Dollars.set(cash);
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
    nlohmann::json state() { return app::MenuCommands::state(engine); }
    bool active(const std::string& name) { return app::CoreCommands::object(engine, name).activeInHierarchy(); }
    std::string text(const std::string& name) {
        return app::CoreCommands::textOf(app::CoreCommands::object(engine, name));
    }
    template <class T>
    T& component(const std::string& name) {
        T* c = app::CoreCommands::object(engine, name).getComponent<T>();
        if (!c) throw std::runtime_error("'" + name + "' has no such component");
        return *c;
    }
    menu::MainMenuController& mainMenu() { return component<menu::MainMenuController>("MainMenuCanvas"); }

    // The shipped catalogue's icons are on the studio's server, out of reach here as on most test
    // machines. The copy points them at a closed loopback port: just as unreachable, but refused at
    // once instead of after a name lookup that can stall for seconds when many tests run at once.
    static void iconsOffline(const fs::path& catalogue) {
        std::stringstream text;
        text << std::ifstream(catalogue).rdbuf();
        std::string xml = text.str();
        const std::string from = "https://ourstudio.example/", to = "http://127.0.0.1:9/";
        for (auto at = xml.find(from); at != std::string::npos; at = xml.find(from, at + to.size()))
            xml.replace(at, from.size(), to);
        std::ofstream(catalogue) << xml;
    }

    // Rewrites a copied content file with a JSON merge patch.
    void patchContent(const std::string& relative, const nlohmann::json& patch) {
        const fs::path file = dir / "content" / relative;
        nlohmann::json json = nlohmann::json::parse(std::ifstream(file));
        json.merge_patch(patch);
        std::ofstream(file) << json.dump(1);
    }
};

}  // namespace menutest
