#pragma once
// The game-over and loading panels of the sky-diving scene and its two buttons: on to the
// mission scene "GamePlay" (0.5 s after the loading panel shows), or the whole scene again; both
// through the loading screen, as every scene change.
#include "platform/core/Behaviour.h"
#include "platform/core/References.h"

namespace startup {

class MainController : public core::Behaviour {
public:
    static constexpr const char* kNextScene = "GamePlay";
    static constexpr float kLoadDelay = 0.5f;

    core::Ref<core::GameObject> gameOverObj;
    core::Ref<core::GameObject> loadingObj;

    static const core::References<MainController>& references();

    void GamePlay();
    void GamePlayScene();
    void Reply();
};

}  // namespace startup
