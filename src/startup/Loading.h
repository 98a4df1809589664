#pragma once
// A loading screen: loads a scene in the background with its activation held, shows the progress
// as a filler and a percentage, and lets the scene go live once it is ready. Copies made from the
// "SceneLoading" template (LoadingScreen::open) are kept across the change and remove themselves
// when the new scene is live.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/AsyncSceneLoad.h"
#include "platform/core/Behaviour.h"
#include "platform/core/References.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace startup {

class Loading : public core::Behaviour {
public:
    // What a held load reports once the scene is built and waits for activation.
    static constexpr float kReady = 0.9f;

    std::shared_ptr<core::AsyncSceneLoad> asynchOperation;
    core::Ref<ui::Text> LoadingPercentage;
    core::Ref<ui::Image> LoadingFiller;
    // Set on copies kept across the scene change: they go once the load is over.
    bool destroyWhenDone = false;

    static const core::References<Loading>& references();

    void start() override;
    void update() override;

    // False when there is no such scene (nothing starts).
    bool LoadScene(std::string_view SceneName);
    bool LoadScene(int SceneIndex);

    // Progress × 100 rounded to 2 decimals, without trailing zeros, then " %": 0.9 -> "90 %".
    static std::string percentText(float progress);

private:
    void show(float progress);
    float shown_ = -1.f;
};

}  // namespace startup
