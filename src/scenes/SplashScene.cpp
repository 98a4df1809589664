/*
 * Lays out the splash canvas, then attaches and binds its components by element name, checking
 * last once those lookups are recorded.
 */
#include "scenes/SplashScene.h"

#include "scenes/ScreenLayout.h"
#include "startup/Splash.h"

namespace scenes {

void SplashScene::build(core::Scene& scene) {
    UiBuilder built = ScreenLayout::build(scene, "splash.json", "SplashCanvas");
    // The pieces wait, disabled, for their step of the splash.
    if (auto* fadeOut = built.attach<startup::FadeOutController>("SplashCover")) fadeOut->setEnabled(false);
    // attach gives null for a missing element; the problem stays in built's report.
    if (auto* scaler = built.attach<startup::ScaleTween>("SplashLogo")) scaler->setEnabled(false);
    if (auto* fadeIn = built.attach<startup::FadeInController>("SplashTagline")) fadeIn->setEnabled(false);
    built.bind(*built.canvas()->addComponent<startup::Splash>());
    ScreenLayout::check(built);
}

}  // namespace scenes
