// sniper: the game. Windowed where there is a display; `--headless` runs without one at a fixed
// frame time, driven by a console script (`--exec FILE`).
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <random>

#include "app/AdsCommands.h"
#include "app/Console.h"
#include "app/ConsoleOverlay.h"
#include "app/CoreCommands.h"
#include "app/DesktopApp.h"
#include "app/ErrorDialog.h"
#include "app/HeadlessRunner.h"
#include "app/Icons.h"
#include "app/MenuCommands.h"
#include "app/MissionCommands.h"
#include "app/NumberParser.h"
#include "app/Screenshot.h"
#include "app/SoldierCommands.h"
#include "app/StartUpCommands.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/files/DataFolder.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/AdsManagerPrefab.h"
#include "scenes/ContentPaths.h"
#include "scenes/SceneCatalog.h"

namespace {

// Numbers on the command line follow the console's rule: the whole word, finite, in range.
template <class Parse>
CLI::Validator parsedBy(Parse parse, std::string kind) {
    return CLI::Validator(
        [parse](std::string& word) -> std::string {
            try {
                parse(word);
                return {};
            } catch (const std::invalid_argument& e) {
                return e.what();
            }
        },
        std::move(kind));
}
CLI::Validator realIn(float min, float max) {
    return parsedBy([min, max](const std::string& word) { app::NumberParser::real(word, min, max); }, "NUMBER");
}
CLI::Validator wholeIn(int min, int max) {
    return parsedBy([min, max](const std::string& word) { app::NumberParser::whole(word, min, max); }, "INT");
}

// WIDTHxHEIGHT, each within what a window can be.
bool parseSize(const std::string& text, int& width, int& height) {
    constexpr int kMinSide = 64;
    constexpr int kMaxSide = 16384;
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        width = app::NumberParser::whole(std::string_view(text).substr(0, x), kMinSide, kMaxSide);
        height = app::NumberParser::whole(std::string_view(text).substr(x + 1), kMinSide, kMaxSide);
    } catch (const std::invalid_argument&) {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"sniper - a first-person sniper game"};
    bool headless = false;
    std::string script;
    std::string dataDir;
    std::string contentDir;
    std::string startScene;
    float frameTime = 1.f / 60.f;
    int frames = 0;
    std::uint64_t seed = 0;
    std::string logLevel = "info";
    bool hasWindow = false;
    std::string screenshot;
    std::string windowSize = "1280x720";
    bool fullscreen = false;
    bool noSound = false;
    cli.add_flag("--headless", headless, "run without a window at a fixed frame time");
    cli.add_option("--exec", script, "run the console commands in FILE")->check(CLI::ExistingFile);
    const CLI::Option* dataDirOption =
        cli.add_option("--data-dir", dataDir, "folder for saved progress (else $SNIPER_DATA_DIR)");
    cli.add_option("--content-dir", contentDir, "the game's content folder (else $SNIPER_CONTENT_DIR)");
    cli.add_option("--scene", startScene, "scene to start in (name or build index)");
    cli.add_option("--frame-time", frameTime, "headless frame time in seconds")
        ->check(realIn(app::HeadlessRunner::kMinFrameTime, app::HeadlessRunner::kMaxFrameTime));
    cli.add_option("--frames", frames, "without a script: frames to run headless before quitting")
        ->check(wholeIn(0, app::HeadlessRunner::kMaxFrames));
    const CLI::Option* seedOption =
        cli.add_option("--seed", seed, "seed of the random generator (default: 0 with a script, a fresh one without)");
    cli.add_option("--log-level", logLevel, "trace, debug, info, warn, error")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error"}));
    cli.add_flag("--has-window", hasWindow, "exit 0 when a window can be opened here, 1 otherwise");
    cli.add_option("--screenshot", screenshot,
                   "windowed: after the script (if any) run --frames frames (at least 1) at the fixed frame time "
                   "and write the last one to FILE as a PNG");
    cli.add_option("--size", windowSize, "window size in pixels, WIDTHxHEIGHT");
    cli.add_flag("--fullscreen", fullscreen, "start in fullscreen (F11 toggles)");
    cli.add_flag("--no-sound", noSound, "windowed without opening the sound device");
    bool noAds = false;
    cli.add_flag("--no-ads", noAds, "play without the ads network (no interstitials, banners or videos)");
    bool consoleLine = false;
    cli.add_flag("--console", consoleLine, "windowed: the backquote key (or F1) opens a console line");
    CLI11_PARSE(cli, argc, argv);
    spdlog::set_level(spdlog::level::from_str(logLevel));
    if (hasWindow) return app::DesktopApp::canOpenWindow() ? 0 : 1;
    int width = 0, height = 0;
    if (!parseSize(windowSize, width, height)) {
        std::cerr << "sniper: --size wants WIDTHxHEIGHT, from 64x64 to 16384x16384\n";
        return 2;
    }

    // A folder the player names must be usable: a typo must not quietly play without saving, nor an
    // empty name fall back to the home folder.
    const bool dataDirGiven = dataDirOption->count() > 0;
    if (dataDirGiven && dataDir.empty()) {
        std::cerr << "sniper: --data-dir wants a folder, not an empty name\n";
        return 2;
    }
    if (dataDirGiven) files::DataFolder::setPath(dataDir);
    if (!contentDir.empty()) scenes::ContentPaths::setRoot(contentDir);
    std::string dataError;
    if (!files::DataFolder::ensure(&dataError)) {
        if (dataDirGiven) {
            std::cerr << "sniper: --data-dir: " << dataError << "\n";
            return 2;
        }
        spdlog::error("no usable data folder; progress will not be kept");
    }
    // A scripted run or a screenshot repeats exactly; a player's game differs from launch to launch
    // (the start-up tip, the soldiers' timings).
    if (seedOption->count() == 0 && script.empty() && screenshot.empty()) seed = std::random_device{}();
    core::Random::seed(seed);
    spdlog::info("random seed {}", seed);
    scenes::AdsManagerPrefab::setEnabled(!noAds);
    spdlog::info("content from {}", scenes::ContentPaths::root().string());

    // Sprites get their sizes in every run, so the UI lays out the same with and without a window.
    app::Icons::registerNativeSizes();

    core::Engine engine;
    std::unique_ptr<app::DesktopApp> desktop;
    if (!headless) {
        app::DesktopOptions options;
        options.width = width;
        options.height = height;
        options.fullscreen = fullscreen;
        options.sound = !noSound && screenshot.empty();
        options.paceScripts = screenshot.empty();
        options.openLinks = screenshot.empty();
        desktop = app::DesktopApp::open(engine, options);
        if (!desktop && !screenshot.empty()) {
            std::cerr << "sniper: --screenshot needs a window (a display, or Xvfb)\n";
            return 1;
        }
        if (!desktop) spdlog::warn("no window here; running headless");
    } else if (!screenshot.empty()) {
        std::cerr << "sniper: --screenshot draws frames and cannot run --headless\n";
        return 2;
    }
    scenes::SceneCatalog::registerAll(engine.sceneRegistry());
    // Broken content never strands the player on a loading screen: they are told what is damaged
    // and go back to the main menu (the saved progress is untouched). The first scene itself
    // failing ends the game below, with the same message.
    const bool interactive = desktop && screenshot.empty();
    static constexpr const char* kMenuScene = "MainMenu";
    // Without a menu there is nowhere to go back to: the game ends, as when its first scene fails.
    bool menuBroken = false;
    engine.setSceneErrorHandler([&engine, interactive, &menuBroken](const std::string& name, const std::string& error) {
        if (interactive)
            app::ErrorDialog::show("Some of the game's files are damaged:\n\n" + error +
                                   "\n\nReinstalling the game repairs them; your progress is kept.");
        if (name != kMenuScene) {
            engine.loadScene(kMenuScene);
        } else {
            menuBroken = true;
            engine.requestQuit();
        }
    });
    const auto cannotStart = [] {
        std::cerr << "sniper: the game could not start: its content is broken (see the log above)\n";
        return 1;
    };
    app::HeadlessRunner runner(engine, frameTime);
    app::Console console(std::cout);
    app::CoreCommands::install(console, engine, runner);
    app::MissionCommands::install(console, engine, runner);
    app::MenuCommands::install(console, engine, runner);
    app::SoldierCommands::install(console, engine);
    app::StartUpCommands::install(console, engine, runner);
    app::AdsCommands::install(console);

    std::unique_ptr<app::ConsoleOverlay> overlay;
    if (desktop && consoleLine) {
        overlay = std::make_unique<app::ConsoleOverlay>(console);
        overlay->showIn(engine);
        desktop->attachConsole(overlay.get());
    }

    if (!startScene.empty()) {
        if (!console.has("load")) return 2;
        try {
            console.execute("load \"" + startScene + "\"");
        } catch (const std::exception& e) {
            std::cerr << "sniper: " << e.what() << "\n";
            return 2;
        }
    }
    // Nobody sees the frames of a script before a screenshot: they are run, not drawn.
    if (desktop && !screenshot.empty()) desktop->setDrawing(false);
    if (!script.empty()) {
        const int status = console.runScript(script);
        // A script's `quit` ends the game in the window too.
        if (status != 0 || !desktop || console.stopRequested()) return status;
    } else if (startScene.empty() && engine.sceneRegistry().count() > 0 && !engine.loadScene(0)) {
        return cannotStart();
    }
    if (!screenshot.empty()) {
        desktop->setDrawing(true);
        runner.advanceFrames(std::max(frames, 1) - 1);
        desktop->captureNextFrame();
        runner.advanceFrames(1);
        return desktop->lastCapture() && desktop->lastCapture()->savePng(screenshot) ? 0 : 1;
    }
    if (desktop) {
        const int status = desktop->run();
        return menuBroken ? cannotStart() : status;
    }
    runner.advanceFrames(frames);
    return menuBroken ? cannotStart() : 0;
}
