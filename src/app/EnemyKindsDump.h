#pragma once
// Dump sections of the enemies that are not first-kind soldiers, sorted by name, for scripts and
// tests (each entry: name, position, and what a player can see of it):
//   "gunmen":      HP, dead, whether he has a target, flashed, running, his animator state;
//   "shipEnemies": health, alerted, dead, the pose number "State_ID", his alert behaviour.
#include <nlohmann/json.hpp>

namespace app {

class EnemyKindsDump {
public:
    static void install();
    static nlohmann::json gunmen();
    static nlohmann::json shipEnemies();
};

}  // namespace app
