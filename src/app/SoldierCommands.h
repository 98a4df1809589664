#pragma once
// Console commands about the enemy soldiers, and their section of the dump:
//
//   soldier CrateGuard                               print one soldier (its entry of the dump)
//   soldier CrateGuard CurrentBehave AIMING_PLAYER   stop the script unless the field has this value
//   soldier CrateGuard health < 100                  or compares so (==, !=, <, <=, >, >=)
//   alert CrateGuard                                 alert one soldier, as its detection sphere does
//   flashbang                                        the player's flash-bang: every soldier dazzled
//   navmesh [save]                                   where the level's navmesh came from; save it
//                                                    as the level's mesh baked ahead (content/navmesh/)
//
// The dump's "soldiers" array holds every live soldier, by name: category, MyName, health,
// CurrentBehave, alerted, dead, shooting (the animator's "IsShoot"), flashed and position.
#include <nlohmann/json.hpp>

#include "app/Console.h"
#include "platform/core/Engine.h"

namespace characters {
class TerroristController;
}

namespace app {

class SoldierCommands {
public:
    static void install(Console& console, core::Engine& engine);
    static nlohmann::json state();
    static nlohmann::json stateOf(const characters::TerroristController& soldier);
};

}  // namespace app
