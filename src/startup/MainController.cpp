/*
 * Runs the two buttons: GamePlay shows the panel and schedules GamePlayScene, while Reply reopens
 * the active scene by its build index without a delay.
 */
#include "startup/MainController.h"

#include "platform/core/Engine.h"
#include "startup/LoadingScreen.h"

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
    // The next scene's loading screen opens only when this delay has run out.
    invoke("GamePlayScene", kLoadDelay, [this] { GamePlayScene(); });
}

void MainController::GamePlayScene() {
    LoadingScreen::open(kNextScene);
}

void MainController::Reply() {
    LoadingScreen::open(core::Engine::current().activeScene().buildIndex());
}

}  // namespace startup
