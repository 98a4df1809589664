#pragma once
// A JSON picture of the running game for scripts and tests: scene, clocks and objects by name,
// plus sections that subsystems add (the mission state, for example).
//
//   SceneDump::addSection("mission", [] { return nlohmann::json{{"kills", level->killedEnemies}}; });
//   std::cout << SceneDump::capture(engine).dump(2);
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace app {

class SceneDump {
public:
    using Section = std::function<nlohmann::json()>;
    static void addSection(std::string name, Section section);
    static void removeSection(const std::string& name);
    static nlohmann::json capture(core::Engine& engine);

private:
    static std::map<std::string, Section>& sections();
};

}  // namespace app
