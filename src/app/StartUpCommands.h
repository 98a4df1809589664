#pragma once
// Console commands for the way into the game and between scenes:
//
//   waitscene MainMenu [SECONDS]    run frames until that scene is live (default at most 30 s)
// and two dump sections: "loading" (the loading screen in front: its scene, progress and
// percentage; null when none shows) and "startUp" (the start-up screen's tip, status line, bars
// and action; null elsewhere).
#include <nlohmann/json.hpp>

#include "app/Console.h"
#include "app/HeadlessRunner.h"
#include "platform/core/Engine.h"

namespace app {

class StartUpCommands {
public:
    static constexpr float kDefaultWait = 30.f;

    static void install(Console& console, core::Engine& engine, HeadlessRunner& runner);
    static nlohmann::json loadingState(core::Engine& engine);
    static nlohmann::json startUpState(core::Engine& engine);
};

}  // namespace app
