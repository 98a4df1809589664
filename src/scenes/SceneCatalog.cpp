#include "scenes/SceneCatalog.h"

#include "scenes/GameplayScene.h"
#include "scenes/LoadingScreenPrefab.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SplashScene.h"
#include "scenes/StartUpScene.h"

namespace scenes {

void SceneCatalog::registerAll(core::SceneRegistry& registry) {
    // Build order: the start-up screen (index 0) loads index 1, the splash, which leads to the menu.
    registry.add(StartUpScene::kName, &StartUpScene::build);
    registry.add(SplashScene::kName, &SplashScene::build);
    registry.add(MainMenuScene::kName, &MainMenuScene::build);
    registry.add(GameplayScene::kName, &GameplayScene::build);
    LoadingScreenPrefab::registerPrefab();
}

}  // namespace scenes
