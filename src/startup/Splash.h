#pragma once
// The splash: 1 s of black, then the cover fades away while the logo's scaler plays, 3 s later
// the last piece fades in, and 2 s after that the main menu loads (scaled time throughout).
#include "platform/core/Behaviour.h"
#include "platform/core/References.h"
#include "startup/FadeInController.h"
#include "startup/FadeOutController.h"
#include "startup/ScaleTween.h"

namespace startup {

class Splash : public core::Behaviour {
public:
    static constexpr float kBlack = 1.f, kLogo = 3.f, kFadeIn = 2.f;
    static constexpr const char* kNextScene = "MainMenu";

    core::Ref<FadeOutController> fadeOut;
    core::Ref<FadeInController> fadeIn;
    core::Ref<ScaleTween> scaler;

    static const core::References<Splash>& references();

    void start() override;

private:
    core::Sequence run();
};

}  // namespace startup
