#pragma once
// The one ads manager: interstitials at the game's fixed points, banners, rewarded videos and
// named analytics events. Every caller goes through AdsManager::Instance and skips the call when
// there is none; until the ads network is wired in, no scene places one.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ads {

enum class RewardVideoResults { Completed = 0, Skipped = 1, Failed = 2 };
enum class RewardType {
    Cash = 0,
    Gold = 1,
    Coins = 2,
    Grenades = 3,
    Health = 4,
    UnlockWithVideo = 5,
    Refill = 6,
    Revive = 7,
    watchVideo = 8,
    rewardedVideo = 9,
    AccessGranted = 10,
    GotAccess = 11,
    wireCutDone = 12,
    Unlocked = 13,
    activeContinueBtn = 14,
    UnlockCarForLevel = 15,
    AirStrike = 16,
    Gun = 17
};

class AdsManager : public core::Behaviour {
public:
    static inline core::Ref<AdsManager> Instance;
    using RewardCallback = std::function<void(RewardVideoResults, RewardType, int)>;

    void awake() override;

    void SetCanvas(core::GameObject* canvas);
    void SetEvent(const std::string& name);
    void OnGamePause();
    void OnGameFail();
    void OnGameComplete();
    void OnHomeButton();
    void OnReplayButton();
    void ShowMenuBanner();
    void HideMenuBanner();
    void HideRectBanner();

    // Rewarded videos, consent and the IP question, for the menu and its dialogs. Declared for
    // their callers; they do nothing until the ads network is wired in.
    using RewardCallbackId = int;
    void OnLoading();
    bool HasRewardedVideo();
    void ShowRewardedVideo(RewardType rewardType, int rewardAmount);
    RewardCallbackId AddRewardedVideoCallBack(RewardCallback callback);
    void RemoveRewardedVideoCallBack(RewardCallbackId id);
    void SetConsent(bool consent);
    void ShowConsentPopup();
    void IPPermissionResult(bool granted);

    // Events recorded this run, newest last (the analytics service gets the same names).
    const std::vector<std::string>& events() const { return events_; }

private:
    core::Ref<core::GameObject> canvas_;
    std::vector<std::string> events_;
};

}  // namespace ads
