#pragma once
// The console's engine commands: scenes, time, preferences, objects, texts, the JSON dump and
// expectations that make a script check itself.
//
//   load MainMenu | load 1        frames 30 | wait 2.5        timescale 0
//   pref set int Dollars 300      pref get int Dollars 0      pref has Tutorial
//   active StartPanel             text TimerText              dump [FILE]
//   expect active StartPanel true
//   expect text TimerText "59"
//   expect pref int LevelsCleared 1
//   expect dump /mission/kills 5  (a JSON pointer into the dump, compared with a JSON value)
//   expect dump /mission/health < 100   (==, !=, <, <=, >, >=)
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Console.h"
#include "app/HeadlessRunner.h"
#include "platform/core/Engine.h"

namespace app {

class CoreCommands {
public:
    // Reads the displayed text of an object, when it has a text component of some kind.
    using TextReader = std::function<std::optional<std::string>(core::GameObject&)>;
    static void addTextReader(TextReader reader);

    static void install(Console& console, core::Engine& engine, HeadlessRunner& runner);

    // The named object, inactive ones included; throws CommandError when there is none.
    static core::GameObject& object(core::Engine& engine, const std::string& name);
    static std::string textOf(core::GameObject& object);

private:
    static std::vector<TextReader>& textReaders();
};

}  // namespace app
