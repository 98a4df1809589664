#include "ads/AdsManager.h"

#include <spdlog/spdlog.h>

#include "platform/core/Engine.h"

namespace ads {

void AdsManager::awake() {
    if (Instance && Instance.get() != this) {
        // One manager lives across scenes; a later copy removes itself.
        core::Engine::current().destroy(&gameObject());
        return;
    }
    Instance = this;
    core::Engine::current().dontDestroyOnLoad(&gameObject());
}

void AdsManager::SetCanvas(core::GameObject* canvas) {
    canvas_ = canvas;
}

void AdsManager::SetEvent(const std::string& name) {
    spdlog::info("analytics event {}", name);
    events_.push_back(name);
}

void AdsManager::OnGamePause() {
    spdlog::debug("ad placement: pause");
}
void AdsManager::OnGameFail() {
    spdlog::debug("ad placement: fail");
}
void AdsManager::OnGameComplete() {
    spdlog::debug("ad placement: complete");
}
void AdsManager::OnHomeButton() {
    spdlog::debug("ad placement: home");
}
void AdsManager::OnReplayButton() {
    spdlog::debug("ad placement: replay");
}
void AdsManager::ShowMenuBanner() {
    spdlog::debug("banner: menu shown");
}
void AdsManager::HideMenuBanner() {
    spdlog::debug("banner: menu hidden");
}
void AdsManager::HideRectBanner() {
    spdlog::debug("banner: rectangle hidden");
}
void AdsManager::OnLoading() {
    spdlog::debug("ad placement: loading");
}
bool AdsManager::HasRewardedVideo() {
    return false;
}
void AdsManager::ShowRewardedVideo(RewardType /*rewardType*/, int /*rewardAmount*/) {}
AdsManager::RewardCallbackId AdsManager::AddRewardedVideoCallBack(RewardCallback /*callback*/) {
    return 0;
}
void AdsManager::RemoveRewardedVideoCallBack(RewardCallbackId /*id*/) {}
void AdsManager::SetConsent(bool /*consent*/) {}
void AdsManager::ShowConsentPopup() {}
void AdsManager::IPPermissionResult(bool /*granted*/) {}

}  // namespace ads
