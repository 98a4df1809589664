#pragma once
// Console commands that watch the screen as a player's eyes do, for scripts that play the panels:
// they advance frames until something shows, and are an error when it has not after SECONDS (10).
//
//   waitsame HackColumn1Row2 HackCode1 [SECONDS]       until the two show the same text (the
//                                                     middle row holds the column's target)
//   waitshown AboveLight2 BottomLight2 [SECONDS]      until every one of them is on the screen
//                                                     (both lights stand on wire 2)
#include "app/Console.h"
#include "app/HeadlessRunner.h"
#include "platform/core/Engine.h"

namespace app {

class WatchCommands {
public:
    static void install(Console& console, core::Engine& engine, HeadlessRunner& runner);
};

}  // namespace app
