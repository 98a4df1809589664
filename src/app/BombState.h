#pragma once
// The bombs' part of the dump's "mission" section, under "bombs": the plant control (planting,
// seconds held of the plant time, the hands shown, the digits typed), the throw, the live bomb and
// its fast beep, each site (free, its hurdle standing, its bomb hidden, planted or blasted, with
// its digits), the bombs lying in the level and the level's own bomb.
//
//   expect dump /mission/bombs/sites/0/bomb planted
//   expect dump /mission/bombs/live WestTankSiteBomb
//   expect dump /mission/bombs/pickups/0/lying false
#include <nlohmann/json.hpp>

namespace app {

class BombState {
public:
    // Null when no mission scene is running.
    static nlohmann::json state();
};

}  // namespace app
