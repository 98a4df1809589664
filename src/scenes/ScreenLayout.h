#pragma once
// The small screens made of one UI layout and little else (start-up, splash, loading): read the
// layout from content/ui/, build it as a canvas, and stop with every problem named.
//
//   UiBuilder built = ScreenLayout::build(scene, "splash.json", "SplashCanvas");
//   built.bind(*built.canvas()->addComponent<startup::Splash>());
//   ScreenLayout::check(built);    // throws "broken content: ..." naming file and element
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/schema/ContentError.h"
#include "scenes/UiBuilder.h"

namespace scenes {

class ScreenLayout {
public:
    static UiBuilder build(core::Scene& scene, const std::string& fileName, const std::string& canvasName);
    static void check(const UiBuilder& built);
    [[noreturn]] static void fail(const std::vector<schema::ContentError>& errors);
    [[noreturn]] static void fail(const std::vector<std::string>& errors);
};

}  // namespace scenes
