#pragma once
// The one ads manager: interstitials at the game's fixed points, banners, rewarded videos with a
// typed reward, analytics events, and the consent, age, IP and rate-us questions. It lives on an
// object kept across scene loads (AdsManagerPrefab places it); a later copy removes itself. Every
// caller goes through AdsManager::Instance and skips the call when there is none.
//
//   if (auto* ads = ads::AdsManager::Instance.get()) ads->OnGamePause();
//   id = ads->AddRewardedVideoCallBack([](auto result, auto type, int amount) { ... });
//   if (ads->HasRewardedVideo()) ads->ShowRewardedVideo(ads::RewardType::Grenades, 2);
//
// The ads network and the analytics service are seams (platform/adsdk, platform/analytics); the
// builder hands them over with attach() before the first frame. Requests are non-personalised
// unless the player consented ("UserConsent" is "True"), and device ids (the address, the
// advertising id) are collected only with the IP permission ("IPPermission" is "true").
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdsUnits.h"
#include "platform/adsdk/AdsSdk.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "startup/LoadingScreen.h"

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
enum class SensitiveInfo { storagePermission = 0, IPAddress = 1 };

class AdsManager : public core::Behaviour, public AdsUnits {
public:
    static inline core::Ref<AdsManager> Instance;
    static constexpr const char* adsManagerVersion = "2.1";
    using RewardCallback = std::function<void(RewardVideoResults, RewardType, int)>;
    using RewardCallbackId = int;

    // Scene data (the settings are AdsUnits).
    std::string AdLoader = "AdLoader";    // prefab of the ad loader overlay
    std::string DialogBox = "DialogBox";  // prefab of the question dialogs
    // The loading overlay is the one every scene change shows; its name lives with it.
    static constexpr const char* Loading = startup::LoadingScreen::kPrefab;

    // State.
    core::Ref<core::GameObject> CanvasObj;
    core::Ref<core::GameObject> LoaderObj;
    adsdk::AdId menubannerView = adsdk::kNoAd, rectbannerView = adsdk::kNoAd, topLeftbannerView = adsdk::kNoAd,
                topRightbannerView = adsdk::kNoAd;
    adsdk::AdId onLoadingInterstitial = adsdk::kNoAd, onHomeInterstitial = adsdk::kNoAd,
                onNextInterstitial = adsdk::kNoAd, onReplayInterstitial = adsdk::kNoAd,
                onPauseInterstitial = adsdk::kNoAd, onGameFailInterstitial = adsdk::kNoAd,
                onGameCompleteInterstitial = adsdk::kNoAd, onMoreGamesInterstitial = adsdk::kNoAd,
                onExitInterstitial = adsdk::kNoAd, onSettingsInterstitial = adsdk::kNoAd;
    adsdk::AdId adServed = adsdk::kNoAd;
    adsdk::AdId rewardedVideo = adsdk::kNoAd;
    adsdk::AdRequest menubannerRequest, rectBannerRequest, TopLeftBannerRequest, TopRightBannerRequest,
        interstitialRequest, rewardedRequest;
    bool hasInterstitialRequest = false, hasRewardedRequest = false;
    bool IsBannerRect = false;
    RewardType _rewardType = RewardType::Cash;
    int _rewardValue = 0;
    RewardVideoResults _rewardVideoResults = RewardVideoResults::Failed;
    bool analyticsInitialized = false;
    std::string countryCode;

    // The network and the analytics service the builder chose; before awake().
    void attach(adsdk::AdsSdk* sdk, std::unique_ptr<analytics::Analytics> analytics);

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Lifecycle and canvas.
    void InitializeAds();
    void InitializeAdNetwork();
    void InitializeAnalytics();
    void SetCanvas(core::GameObject* canvas);
    core::GameObject* GetCanvas() const { return CanvasObj.get(); }
    void ShowAdLoader();
    void LoadScene(const std::string& sceneName);
    void LoadScene(int sceneIndex);

    // Banners.
    void RequestMenuBanner();
    void RequestRectBanner();
    void RequestTopLeftBanner();
    void RequestTopRightBanner();
    void ShowMenuBanner();
    void HideMenuBanner();
    void ShowRectBanner();
    void HideRectBanner();
    void ShowOtherBanners() { ShowRectBanner(); }
    void HideOtherBanners() { HideRectBanner(); }
    void ShowTopLeftBanner();
    void HideTopLeftBanner();
    void ShowTopRightBanner();
    void HideTopRightBanner();

    // Interstitials: the slot is one of the ten interstitial fields.
    void RequestInterstitial(adsdk::AdId AdsManager::*slot, const std::string& interstialAdId);
    bool HasInterstitial(adsdk::AdId interstitial);
    void ShowInterstitialAd(adsdk::AdId interstitial);
    void OnLoading();
    void OnHomeButton();
    void OnNextButton();
    void OnReplayButton();
    void OnGamePause();
    void OnGameFail();
    void OnGameComplete();
    void OnMoreGames();
    void OnExitScreen();
    void OnSettingsScreen();

    // Rewarded videos.
    void RequestRewardedVideo();
    bool HasRewardedVideo();
    void ShowRewardedVideo(RewardType rewardType, int rewardAmount);
    RewardCallbackId AddRewardedVideoCallBack(RewardCallback callback);
    void RemoveRewardedVideoCallBack(RewardCallbackId id);
    std::size_t rewardCallbackCount() const { return callbacks_.size(); }

    // Analytics.
    void SetEvent(const std::string& EventName);
    void SetEventWithParam(const std::string& ScreenName, const std::string& EventName, int value);
    // Events sent this run, newest last.
    const std::vector<std::string>& events() const { return events_; }

    // Consent, age, IP permission and rate-us.
    void CheckConsent();
    void StartConsent();
    void AskConsent();
    void ShowAgePopUp();
    void SetConsent(bool _consent);
    void ShowConsentPopup();
    void ShowIPPermissionPopUp();
    void IPPermissionResult(bool permission);
    void ShowRateUsPopUp();
    void ShowPopUp(const std::string& popUpName, const std::string& heading, const std::string& positiveButtonText,
                   const std::string& negativeButtonText, const std::string& instruction, const std::string& image);
    bool CheckPermissions() const;
    void BeforeShowingAd();
    void ShowPermissionPopUp(SensitiveInfo sensitiveInfo);
    // The questions of a run, asked once when the menu first settles: consent (where the country
    // asks for it), then the IP permission (until allowed).
    void AskStartQuestions();
    // The rate-us question, at most once a run (and never again once rated).
    void AskRateUsOnce();
    // True while the consent lookup runs or one of the questions waits for its answer.
    bool questionsOpen() const;

    adsdk::AdsSdk* sdk() const { return sdk_; }
    analytics::Analytics* analyticsService() const { return analytics_.get(); }

private:
    struct Placement;
    static const std::vector<Placement>& placements();
    void immediatePlacement(adsdk::AdId interstitial);
    void delayedPlacement(adsdk::AdId interstitial, bool rectAfter);
    core::Sequence showDelayedAd(adsdk::AdId interstitial, bool rectAfter);
    core::Sequence requestAll();
    core::Sequence lookUpCountry();
    core::Sequence startQuestions();
    adsdk::AdRequest buildRequest() const;
    std::string unit(const std::string& configured, adsdk::AdFormat format) const;
    adsdk::AdId requestBanner(adsdk::AdRequest& request, const std::string& unitId, adsdk::BannerSize size,
                              adsdk::BannerPosition position);
    void showDialog(const std::string& name, const std::string& heading, const std::string& yes, const std::string& no,
                    const std::string& text, const std::string& image);
    void onRewardEarned();

    adsdk::AdsSdk* sdk_ = nullptr;
    std::unique_ptr<analytics::Analytics> analytics_;
    bool rewardHandlerAttached_ = false;
    bool lookupRunning_ = false;
    bool startQuestionsAsked_ = false;
    bool rateUsAsked_ = false;
    core::Ref<core::GameObject> openDialog_;
    std::vector<std::pair<RewardCallbackId, RewardCallback>> callbacks_;
    RewardCallbackId nextCallbackId_ = 1;
    std::vector<std::string> events_;
};

}  // namespace ads
