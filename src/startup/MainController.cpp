#include "startup/MainController.h"

#include "platform/core/Engine.h"

namespace startup {

const core::References<MainController>& MainController::references() {
    static const core::References<MainController> table{
        {"gameOverObj", &MainController::gameOverObj, core::Need::optional},
        {"loadingObj", &MainController::loadingObj},
    };
    return table;
}

void MainController::GamePlay() {
    if (loadingObj) loadingObj->setActive(true);
    invoke("GamePlayScene", kLoadDelay, [this] { GamePlayScene(); });
}

void MainController::GamePlayScene() {
    core::Engine::current().loadScene(kNextScene);
}

void MainController::Reply() {
    core::Engine& engine = core::Engine::current();
    engine.loadScene(engine.activeScene().buildIndex());
}

}  // namespace startup
