#pragma once
// The intro screen's start button: shows the loading screen and loads "MainMenu" at once.
#include "platform/core/Behaviour.h"
#include "platform/core/References.h"

namespace startup {

class IntroSceneController : public core::Behaviour {
public:
    core::Ref<core::GameObject> loadingScreen;

    static const core::References<IntroSceneController>& references();

    void startGameOnClick();
};

}  // namespace startup
