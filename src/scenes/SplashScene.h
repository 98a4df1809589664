#pragma once
// The splash scene "Splash", build index 1: a black cover that fades away, the logo's scale
// tween and a tagline that fades in (content/ui/splash.json), then the main menu loads.
#include "platform/core/Scene.h"

namespace scenes {

class SplashScene {
public:
    static constexpr const char* kName = "Splash";
    static void build(core::Scene& scene);
};

}  // namespace scenes
