#pragma once
// Console commands for the main menu:
//
//   type NameField Viper            focus an input field by object name, type, and press Enter
//   opened                          the addresses the game asked to open this run
// and a "menu" section in the JSON dump: cash, score, missions open and chosen, the panel in
// front, the chosen weapon, grenades and flash-bangs, the carousel cards and the gun skins.
#include <nlohmann/json.hpp>

#include "app/Console.h"
#include "app/HeadlessRunner.h"
#include "platform/core/Engine.h"

namespace app {

class MenuCommands {
public:
    static void install(Console& console, core::Engine& engine, HeadlessRunner& runner);
    // The menu state for the dump; null when no menu scene runs.
    static nlohmann::json state(core::Engine& engine);
};

}  // namespace app
