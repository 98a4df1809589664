#pragma once
// Dump sections of the bullet camera and the screen effects, for scripts and tests:
//   "bulletCamera": started, step (from 1), the step's time scale, the bullet's distance, whether
//                   it struck, the trapped figure, the camera shown and its field of view;
//   "effects":      the flash overlay and its alpha, the shake's state.
#include <nlohmann/json.hpp>

namespace app {

class EffectsDump {
public:
    static void install();
    static nlohmann::json bulletCamera();
    static nlohmann::json effects();
};

}  // namespace app
