/*
 * Binds the loading screen by name and, on the click, shows it before asking the engine for the
 * menu scene.
 */
#include "startup/IntroSceneController.h"

#include "platform/core/Engine.h"

namespace startup {

const core::References<IntroSceneController>& IntroSceneController::references() {
    static const core::References<IntroSceneController> table{{"loadingScreen", &IntroSceneController::loadingScreen}};
    return table;
}

void IntroSceneController::startGameOnClick() {
    if (loadingScreen) loadingScreen->setActive(true);
    core::Engine::current().loadScene("MainMenu");
}

}  // namespace startup
