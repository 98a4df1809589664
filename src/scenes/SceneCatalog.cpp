#include "scenes/SceneCatalog.h"

#include "scenes/GameplayScene.h"

namespace scenes {

void SceneCatalog::registerAll(core::SceneRegistry& registry) {
    // Build order: index 0 is where the game starts.
    registry.add(GameplayScene::kName, &GameplayScene::build);
}

}  // namespace scenes
