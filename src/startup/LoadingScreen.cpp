/*
 * Opens a loading screen that outlives the current scene. Both overloads use one template, which
 * finds or makes the screen object, marks it to be kept and to remove itself later, and then
 * starts the load.
 */
#include "startup/LoadingScreen.h"

#include "platform/core/Engine.h"
#include "platform/core/Prefab.h"
#include "startup/Loading.h"

namespace startup {

namespace {

template <class Target>
Loading* openFor(const Target& target) {
    core::Engine& engine = core::Engine::current();
    core::GameObject* screen = nullptr;
    if (core::PrefabRegistry::has(LoadingScreen::kPrefab))
        screen = engine.instantiate(core::PrefabRegistry::get(LoadingScreen::kPrefab), core::Vec3{0.f},
                                    core::Quat(1.f, 0.f, 0.f, 0.f));
    if (!screen) screen = engine.activeScene().createObject(LoadingScreen::kPrefab);
    Loading* loading = screen->getComponent<Loading>();
    if (!loading) loading = screen->addComponent<Loading>();
    loading->destroyWhenDone = true;
    engine.dontDestroyOnLoad(screen);
    // A refused load destroys the screen made above; otherwise it would stay across scenes with no
    // load to finish it.
    if (!loading->LoadScene(target)) {
        engine.destroy(screen);
        return nullptr;
    }
    return loading;
}

}  // namespace

Loading* LoadingScreen::open(std::string_view sceneName) {
    return openFor(sceneName);
}
Loading* LoadingScreen::open(int buildIndex) {
    return openFor(buildIndex);
}

}  // namespace startup
