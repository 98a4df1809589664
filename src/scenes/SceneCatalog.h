#pragma once
// Every scene of the game in build order. The executable and the integration tests register
// them through here, so both run the same game.
#include "platform/core/SceneRegistry.h"

namespace scenes {

class SceneCatalog {
public:
    static void registerAll(core::SceneRegistry& registry);
};

}  // namespace scenes
