#pragma once
// The real game, headless, with every console command a script has: what the fuzz loops drive.
#include <sstream>

#include "app/Console.h"
#include "app/CoreCommands.h"
#include "app/HeadlessRunner.h"
#include "app/MenuCommands.h"
#include "app/MissionCommands.h"
#include "app/SoldierCommands.h"
#include "platform/core/Engine.h"
#include "scenes/SceneCatalog.h"

namespace fuzz {

struct FuzzGame {
    core::Engine engine;
    std::ostringstream out;
    app::HeadlessRunner runner{engine, 1.f / 60.f};
    app::Console console{out};

    FuzzGame() {
        scenes::SceneCatalog::registerAll(engine.sceneRegistry());
        app::CoreCommands::install(console, engine, runner);
        app::MissionCommands::install(console, engine, runner);
        app::MenuCommands::install(console, engine, runner);
        app::SoldierCommands::install(console, engine);
    }
};

}  // namespace fuzz
