#include "scenes/SceneCatalog.h"

#include "menu/PlayerLevels.h"
#include "platform/files/DataFolder.h"
#include "scenes/ContentPaths.h"
#include "scenes/GameplayScene.h"
#include "scenes/LoadingScreenPrefab.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SkyDiveScene.h"
#include "scenes/SplashScene.h"
#include "scenes/StartUpScene.h"

namespace scenes {

void SceneCatalog::registerAll(core::SceneRegistry& registry) {
    // Build order: the start-up screen (index 0) loads index 1, the splash, which leads to the menu.
    registry.add(StartUpScene::kName, &StartUpScene::build);
    registry.add(SplashScene::kName, &SplashScene::build);
    registry.add(MainMenuScene::kName, &MainMenuScene::build);
    registry.add(GameplayScene::kName, &GameplayScene::build);
    registry.add(SkyDiveScene::kName, &SkyDiveScene::build);
    registry.add(SkyDiveScene::kAfterLanding, &SkyDiveScene::buildAfterLanding);
    LoadingScreenPrefab::registerPrefab();
    // The experience table: its built-in copy in the content, a fetched one in the data folder.
    menu::PlayerLevels::configure(ContentPaths::root(), files::DataFolder::choose());
}

}  // namespace scenes
