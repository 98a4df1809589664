#pragma once
// A scene loading in the background. Progress runs to 0.9 while the scene is built; with
// allowSceneActivation false it holds there, and the scene goes live (progress 1, done) in the
// frame after activation is allowed.
//
//   auto load = engine.loadSceneAsync("Gameplay");
//   load->allowSceneActivation = false;
//   ... loadingBar->fillAmount = load->progress();  ... load->allowSceneActivation = true;
#include <memory>

namespace core {

class Scene;

class AsyncSceneLoad {
public:
    explicit AsyncSceneLoad(int buildIndex) : buildIndex_(buildIndex) {}
    ~AsyncSceneLoad();
    bool allowSceneActivation = true;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    int buildIndex() const { return buildIndex_; }

private:
    friend class Engine;
    int buildIndex_;
    float progress_ = 0.f;
    bool done_ = false;
    std::unique_ptr<Scene> staged_;
};

}  // namespace core
