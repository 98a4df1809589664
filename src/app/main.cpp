// sniper: the game. Windowed where there is a display; `--headless` runs without one at a fixed
// frame time, driven by a console script (`--exec FILE`).
#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include <iostream>

#include "app/Console.h"
#include "app/CoreCommands.h"
#include "app/HeadlessRunner.h"
#include "app/MenuCommands.h"
#include "app/MissionCommands.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/files/DataFolder.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/ContentPaths.h"
#include "scenes/SceneCatalog.h"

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
    cli.add_flag("--headless", headless, "run without a window at a fixed frame time");
    cli.add_option("--exec", script, "run the console commands in FILE")->check(CLI::ExistingFile);
    cli.add_option("--data-dir", dataDir, "folder for saved progress (else $SNIPER_DATA_DIR)");
    cli.add_option("--content-dir", contentDir, "the game's content folder (else $SNIPER_CONTENT_DIR)");
    cli.add_option("--scene", startScene, "scene to start in (name or build index)");
    cli.add_option("--frame-time", frameTime, "headless frame time in seconds")->check(CLI::Range(0.001f, 0.1f));
    cli.add_option("--frames", frames, "without a script: frames to run headless before quitting");
    cli.add_option("--seed", seed, "seed of the random generator");
    cli.add_option("--log-level", logLevel, "trace, debug, info, warn, error")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error"}));
    cli.add_flag("--has-window", hasWindow, "exit 0 when this build can open a window, 1 otherwise");
    CLI11_PARSE(cli, argc, argv);
    // The window comes with the desktop renderer; until then every run is headless.
    if (hasWindow) return 1;
    spdlog::set_level(spdlog::level::from_str(logLevel));

    if (!dataDir.empty()) files::DataFolder::setPath(dataDir);
    if (!contentDir.empty()) scenes::ContentPaths::setRoot(contentDir);
    if (!files::DataFolder::ensure()) {
        spdlog::error("no usable data folder; progress will not be kept");
    }
    core::Random::seed(seed);

    if (!headless) {
        spdlog::warn("this build has no window yet; running headless");
    }

    core::Engine engine;
    scenes::SceneCatalog::registerAll(engine.sceneRegistry());
    app::HeadlessRunner runner(engine, frameTime);
    app::Console console(std::cout);
    app::CoreCommands::install(console, engine, runner);
    app::MissionCommands::install(console, engine, runner);
    app::MenuCommands::install(console, engine, runner);

    if (!startScene.empty()) {
        if (!console.has("load")) return 2;
        try {
            console.execute("load \"" + startScene + "\"");
        } catch (const std::exception& e) {
            std::cerr << "sniper: " << e.what() << "\n";
            return 2;
        }
    }
    if (!script.empty()) return console.runScript(script);

    if (startScene.empty() && engine.sceneRegistry().count() > 0) engine.loadScene(0);
    runner.advanceFrames(frames);
    return 0;
}
