#pragma once
// The mission scene "Gameplay": the player rig, the game controller, the touch controls, the
// mission canvas built from content/ui/gameplay.json and wired by element name, and the level
// of the mission being opened (the only mission file read). Broken content stops the build with
// every error named, so the scene is never half built.
#include "platform/core/Scene.h"

namespace scenes {

class GameplayScene {
public:
    static constexpr const char* kName = "Gameplay";
    static void build(core::Scene& scene);
};

}  // namespace scenes
