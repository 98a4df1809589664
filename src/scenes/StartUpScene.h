#pragma once
// The start-up scene "StartUp", build index 0: the start-up screen from content/ui/startup.json
// with its tips, data files and their addresses from content/settings.json ("startUp").
#include "platform/core/Scene.h"

namespace scenes {

class StartUpScene {
public:
    static constexpr const char* kName = "StartUp";
    static void build(core::Scene& scene);
};

}  // namespace scenes
