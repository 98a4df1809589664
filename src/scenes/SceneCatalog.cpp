#include "scenes/SceneCatalog.h"

#include "scenes/GameplayScene.h"
#include "scenes/MainMenuScene.h"

namespace scenes {

void SceneCatalog::registerAll(core::SceneRegistry& registry) {
    // Build order: index 0 is where the game starts (the menu, until the start-up screen comes).
    registry.add(MainMenuScene::kName, &MainMenuScene::build);
    registry.add(GameplayScene::kName, &GameplayScene::build);
}

}  // namespace scenes
