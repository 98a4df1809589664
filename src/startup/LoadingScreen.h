#pragma once
// Every scene change of the game goes through here: a copy of the "SceneLoading" template (a
// Loading component on a full-screen canvas) is kept across the change, shows the progress and
// removes itself once the new scene is live. Without the template (small test scenes) a bare
// Loading does the same unseen.
//
//   startup::LoadingScreen::open("Gameplay");
#include <string_view>

namespace startup {

class Loading;

class LoadingScreen {
public:
    static constexpr const char* kPrefab = "SceneLoading";

    // The loading screen, or null when there is no such scene.
    static Loading* open(std::string_view sceneName);
    static Loading* open(int buildIndex);
};

}  // namespace startup
