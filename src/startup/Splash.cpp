#include "startup/Splash.h"

#include "startup/LoadingScreen.h"

namespace startup {

const core::References<Splash>& Splash::references() {
    static const core::References<Splash> table{
        {"SplashCover", &Splash::fadeOut},
        {"SplashTagline", &Splash::fadeIn},
        {"SplashLogo", &Splash::scaler},
    };
    return table;
}

void Splash::start() {
    startSequence(run());
}

core::Sequence Splash::run() {
    co_await core::seconds(kBlack);
    if (fadeOut) fadeOut->setEnabled(true);
    if (scaler) scaler->setEnabled(true);
    co_await core::seconds(kLogo);
    if (fadeIn) {
        // Kept out of sight until now, so it first shows as it fades in.
        fadeIn->gameObject().setActive(true);
        fadeIn->setEnabled(true);
    }
    co_await core::seconds(kFadeIn);
    LoadingScreen::open(kNextScene);
}

}  // namespace startup
