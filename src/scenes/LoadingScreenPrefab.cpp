#include "scenes/LoadingScreenPrefab.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

#include "platform/core/Prefab.h"
#include "scenes/ScreenLayout.h"
#include "startup/Loading.h"
#include "startup/LoadingScreen.h"

namespace scenes {

namespace {

core::GameObject* build(core::Scene& scene) {
    try {
        UiBuilder built = ScreenLayout::build(scene, "loading.json", startup::LoadingScreen::kPrefab);
        built.bind(*built.canvas()->addComponent<startup::Loading>());
        ScreenLayout::check(built);
        return built.canvas();
    } catch (const std::exception& e) {
        // A broken loading screen must not stop the scene change it is shown for.
        spdlog::error("{} (the scene loads without its loading screen)", e.what());
        return nullptr;
    }
}

}  // namespace

void LoadingScreenPrefab::registerPrefab() {
    core::PrefabRegistry::add({startup::LoadingScreen::kPrefab, &build});
}

}  // namespace scenes
