#pragma once
// Console commands that play a mission the way the game's other parts do:
//
//   mission 2                      open mission 2 in the mission scene
//   press StartMissionButton       tap a UI button by object name (hold NAME / release NAME)
//   touch down 1 400 300           fingers: touch down|move ID X Y, touch up ID
//   aim Soldier3 head              turn the player's eye to a soldier's head, body or legs
//   fire 2                         hold the fire button until two shots are out
//   shoot Soldier3 head            a player's shot: waitclear, aim and fire once
//   kill Head 3 false              report a kill (body part, weapon id, explosion) to the level
//   blast                          report a bomb blast to the level
//   damage 30                      hurt the player through the kit's damage entry
// and a "mission" section in the JSON dump: health, kills, tasks, countdown, screen, outcome.
#include <nlohmann/json.hpp>

#include "app/Console.h"
#include "app/HeadlessRunner.h"
#include "platform/core/Engine.h"

namespace app {

class MissionCommands {
public:
    static void install(Console& console, core::Engine& engine, HeadlessRunner& runner);
    // The mission state for the dump; null when no mission scene runs.
    static nlohmann::json state();
};

}  // namespace app
