#pragma once
// The "SceneLoading" template every scene change shows (startup::LoadingScreen): a full-screen
// canvas from content/ui/loading.json, drawn above everything, with a Loading component.
namespace scenes {

class LoadingScreenPrefab {
public:
    static void registerPrefab();
};

}  // namespace scenes
