/*
 * Requests, shows and reloads ads through an SDK handed in by attach, and runs the analytics and
 * the pop-up questions whose answers limit what the ads may use. attach has to come before start,
 * which sends the first requests; without an SDK the banner, interstitial and video calls return
 * early. The game's entry points pass their slot to an immediate or a delayed placement, and both
 * check HasInterstitial, which also starts a missing load. Answers are kept in saved keys and read
 * again by buildRequest for each new request, so a changed answer counts from the next load on.
 */
#include "ads/AdsManager.h"

#include <memory>

#include <spdlog/spdlog.h>

#include "ads/GeoLocation.h"
#include "menu/DialogBox.h"
#include "mission/SavedKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Prefab.h"
#include "platform/net/WebClient.h"
#include "platform/prefs/PreferenceStore.h"

namespace ads {

// One interstitial placement: its ad unit setting, its slot, and how its entry point shows it.
struct AdsManager::Placement {
    const char* name;
    // Pointers to members rather than values, so one static table serves any instance and the unit
    // id is read when the request is made.
    std::string AdsManager::*unit;
    adsdk::AdId AdsManager::*slot;
    // requestAll reads only unit and slot. The On... methods pass their own choice of delay and
    // banner, so a change to these two flags has to be made there as well.
    bool delayed;
    bool rectAfter;
};

const std::vector<AdsManager::Placement>& AdsManager::placements() {
    // In the order the start-up sequence requests them.
    static const std::vector<Placement> table{
        {"Loading", &AdsManager::onLoadingInterstitialId, &AdsManager::onLoadingInterstitial, false, false},
        {"Home", &AdsManager::onHomeInterstitialId, &AdsManager::onHomeInterstitial, false, false},
        {"Next", &AdsManager::onNextInterstitialId, &AdsManager::onNextInterstitial, false, false},
        {"Replay", &AdsManager::onReplayInterstitialId, &AdsManager::onReplayInterstitial, false, false},
        {"Pause", &AdsManager::onPauseInterstitialId, &AdsManager::onPauseInterstitial, true, true},
        {"GameFail", &AdsManager::onGameFailInterstitialId, &AdsManager::onGameFailInterstitial, true, true},
        {"GameComplete", &AdsManager::onGameCompleteInterstitialId, &AdsManager::onGameCompleteInterstitial, true,
         false},
        {"MoreGames", &AdsManager::onMoreGamesInterstitialId, &AdsManager::onMoreGamesInterstitial, false, false},
        {"Exit", &AdsManager::onExitInterstitialId, &AdsManager::onExitInterstitial, true, false},
        {"Settings", &AdsManager::onSettingsInterstitialId, &AdsManager::onSettingsInterstitial, true, false},
    };
    return table;
}

// The SDK is only pointed to and must outlive its use here; the analytics object is owned from
// here on.
void AdsManager::attach(adsdk::AdsSdk* sdk, std::unique_ptr<analytics::Analytics> analytics) {
    sdk_ = sdk;
    analytics_ = std::move(analytics);
}

void AdsManager::awake() {
    if (Instance && Instance.get() != this) {
        // One manager lives across scenes; a later copy removes itself.
        core::Engine::current().destroy(&gameObject());
        // Leaving here also keeps a later copy from reaching the preference wipe below and erasing
        // what was saved since the first one woke.
        return;
    }
    Instance = this;
    core::Engine::current().dontDestroyOnLoad(&gameObject());
    if (isPrefsDelete) prefs::PreferenceStore::instance().deleteAll();
}

void AdsManager::start() {
    // A copy rejected by awake must not request a second set of ads.
    if (Instance.get() == this) InitializeAds();
}

void AdsManager::onDestroy() {
    // The check matters when a rejected copy is destroyed: without it, the copy would clear the
    // pointer to the manager that stays.
    if (Instance.get() == this) Instance = nullptr;
}

void AdsManager::InitializeAds() {
    InitializeAdNetwork();
    InitializeAnalytics();
}

void AdsManager::InitializeAdNetwork() {
    if (!sdk_) return;
    sdk_->initialize(adsAppId);
    // Runs as a sequence, so analytics setup does not wait for the spaced-out requests.
    startSequence(requestAll());
}

// Spaces the requests 0.2 s apart instead of sending them in one frame: menu banner at 0 s,
// rectangle at 0.2, rewarded video at 0.4, then the ten interstitials from 0.6 to 2.4. The two top
// corner banners are not part of it; their Show calls do nothing until someone requests them.
core::Sequence AdsManager::requestAll() {
    RequestMenuBanner();
    co_await core::seconds(0.2f);
    RequestRectBanner();
    co_await core::seconds(0.2f);
    RequestRewardedVideo();
    for (const Placement& p : placements()) {
        co_await core::seconds(0.2f);
        RequestInterstitial(p.slot, this->*p.unit);
    }
}

void AdsManager::InitializeAnalytics() {
    if (!analytics_) return;
    analytics_->setCollectionEnabled(true);
    analytics_->setUserProperty(analytics::Analytics::kSignUpMethodProperty, signUpMethod);
    analytics_->setMinimumSessionDuration(10.0);
    analytics_->setSessionTimeout(30.0 * 60.0);
    // Only a saved "true" turns this on; IPPermissionResult updates it when the player answers
    // later.
    analytics_->setDeviceIdCollection(mission::SavedKeys::IPPermission.get() == "true");
    analyticsInitialized = true;
    analytics_->logEvent(analytics::Analytics::kLoginEvent);
}

// The manager outlives scenes but a canvas goes with its scene, so each scene that wants the
// loader or a dialog has to hand in its own.
void AdsManager::SetCanvas(core::GameObject* canvas) {
    CanvasObj = canvas;
}

// Without a canvas or a registered prefab the delayed ad still runs, just with no loader in front
// of it. LoaderObj is kept so that showDelayedAd can remove it.
void AdsManager::ShowAdLoader() {
    if (!CanvasObj) return;
    const core::Prefab& prefab = core::PrefabRegistry::get(AdLoader);
    if (!prefab) return;
    LoaderObj = core::Engine::current().instantiate(prefab, core::Vec3(0.f), core::Quat(1.f, 0.f, 0.f, 0.f),
                                                    &CanvasObj->transform());
}

// Through the loading screen of every scene change: it is kept across the change (an overlay under
// this scene's canvas would go with the scene it covers) and shows the progress until the new
// scene is live.
void AdsManager::LoadScene(const std::string& sceneName) {
    if (!startup::LoadingScreen::open(sceneName)) spdlog::warn("LoadScene: no scene named '{}'", sceneName);
}

void AdsManager::LoadScene(int sceneIndex) {
    if (!startup::LoadingScreen::open(sceneIndex)) spdlog::warn("LoadScene: no scene with build index {}", sceneIndex);
}

adsdk::AdRequest AdsManager::buildRequest() const {
    adsdk::AdRequest request;
    // The comparison is exact and the two keys differ in case: SetConsent writes "True",
    // IPPermissionResult writes "true". Any other value means no, so ads stay non-personalized
    // until the player has agreed.
    request.nonPersonalized = mission::SavedKeys::UserConsent.get() != "True";
    request.collectDeviceIds = mission::SavedKeys::IPPermission.get() == "true";
    if (TestDevice && !testDeviceId.empty()) request.testDevices.push_back(testDeviceId);
    return request;
}

// In test mode the configured id is replaced by the sample id of the same format. Every create or
// load call takes its id through here, so a new one should too.
std::string AdsManager::unit(const std::string& configured, adsdk::AdFormat format) const {
    if (!TestMode) return configured;
    switch (format) {
        case adsdk::AdFormat::Banner:
            return sampleBannerId;
        case adsdk::AdFormat::Interstitial:
            return sampleInterstitialId;
        case adsdk::AdFormat::RewardedVideo:
            return sampleRewardedVideoId;
    }
    return configured;
}

// ---- banners ----

adsdk::AdId AdsManager::requestBanner(adsdk::AdRequest& request, const std::string& unitId, adsdk::BannerSize size,
                                      adsdk::BannerPosition position) {
    const adsdk::AdId banner = sdk_->createBanner(unit(unitId, adsdk::AdFormat::Banner), size, position);
    // Written through the reference into the caller's member, so each banner keeps the request it
    // was last loaded with.
    request = buildRequest();
    sdk_->load(banner, request);
    // Hidden right after the load is asked for, so a banner appears only once its Show method is
    // called.
    sdk_->hide(banner);
    return banner;
}

void AdsManager::RequestMenuBanner() {
    if (!sdk_) return;
    menubannerView =
        requestBanner(menubannerRequest, menuBannerId, adsdk::BannerSize::standard(), adsdk::BannerPosition::Bottom);
}

void AdsManager::RequestRectBanner() {
    if (!sdk_) return;
    rectbannerView = requestBanner(rectBannerRequest, rectBannerId, adsdk::BannerSize::mediumRectangle(),
                                   adsdk::BannerPosition::TopLeft);
    adsdk::AdListener listener;
    listener.loaded = [this] { IsBannerRect = true; };
    listener.closed = [this] { IsBannerRect = false; };  // load failures are not the player's concern
    sdk_->setListener(rectbannerView, std::move(listener));
}

void AdsManager::RequestTopLeftBanner() {
    if (!sdk_) return;
    topLeftbannerView = requestBanner(TopLeftBannerRequest, topLeftBannerId, adsdk::BannerSize::standard(),
                                      adsdk::BannerPosition::TopLeft);
}

void AdsManager::RequestTopRightBanner() {
    if (!sdk_) return;
    topRightbannerView = requestBanner(TopRightBannerRequest, topRightBannerId, adsdk::BannerSize::standard(),
                                       adsdk::BannerPosition::TopRight);
}

namespace {
// Shared by the Show and Hide pairs below, which may therefore be called at any time, even before
// the banner was requested or with no SDK attached.
void setBanner(adsdk::AdsSdk* sdk, adsdk::AdId banner, bool shown) {
    if (!sdk || banner == adsdk::kNoAd) return;  // not requested yet
    if (shown)
        sdk->show(banner);
    else
        sdk->hide(banner);
}
}  // namespace

void AdsManager::ShowMenuBanner() {
    setBanner(sdk_, menubannerView, true);
}
void AdsManager::HideMenuBanner() {
    setBanner(sdk_, menubannerView, false);
}
void AdsManager::ShowRectBanner() {
    setBanner(sdk_, rectbannerView, true);
}
void AdsManager::HideRectBanner() {
    setBanner(sdk_, rectbannerView, false);
}
void AdsManager::ShowTopLeftBanner() {
    setBanner(sdk_, topLeftbannerView, true);
}
void AdsManager::HideTopLeftBanner() {
    setBanner(sdk_, topLeftbannerView, false);
}
void AdsManager::ShowTopRightBanner() {
    setBanner(sdk_, topRightbannerView, true);
}
void AdsManager::HideTopRightBanner() {
    setBanner(sdk_, topRightbannerView, false);
}

// ---- interstitials ----

void AdsManager::RequestInterstitial(adsdk::AdId AdsManager::*slot, const std::string& interstialAdId) {
    if (!sdk_) return;
    const adsdk::AdId interstitial = sdk_->createInterstitial(unit(interstialAdId, adsdk::AdFormat::Interstitial));
    // The slot is a pointer to member, so the id lands in the field that the matching On... method
    // reads later.
    this->*slot = interstitial;
    adsdk::AdListener listener;
    listener.loaded = [interstitial] { spdlog::debug("interstitial {} loaded", interstitial); };
    listener.closed = [this] {
        // The one just shown is loaded again for its next turn.
        // The request is built again: the player's consent may have changed since the last one.
        if (!sdk_ || adServed == adsdk::kNoAd || !hasInterstitialRequest) return;
        interstitialRequest = buildRequest();
        sdk_->load(adServed, interstitialRequest);
    };
    sdk_->setListener(interstitial, std::move(listener));
    interstitialRequest = buildRequest();
    // From here on HasInterstitial may start loads of its own.
    hasInterstitialRequest = true;
    sdk_->load(interstitial, interstitialRequest);
}

// More than a query: if the ad is not loaded, this starts a load with a fresh request. The state
// is then read again, so a load that completes at once counts now; otherwise the answer is false
// and a later call can find it ready.
bool AdsManager::HasInterstitial(adsdk::AdId interstitial) {
    if (!sdk_ || interstitial == adsdk::kNoAd) return false;
    if (!sdk_->isLoaded(interstitial) && hasInterstitialRequest) {
        interstitialRequest = buildRequest();  // the player's answers may have changed since
        sdk_->load(interstitial, interstitialRequest);
    }
    return sdk_->isLoaded(interstitial);
}

void AdsManager::ShowInterstitialAd(adsdk::AdId interstitial) {
    if (!sdk_ || interstitial == adsdk::kNoAd) return;
    // Recorded before the show, because the closed listener reloads whichever id is stored here.
    adServed = interstitial;
    if (sdk_->isLoaded(interstitial)) sdk_->show(interstitial);
}

void AdsManager::immediatePlacement(adsdk::AdId interstitial) {
    // An ad that is not ready is skipped for this turn rather than waited for, but the check has
    // already started its load for the next one.
    if (HasInterstitial(interstitial)) ShowInterstitialAd(interstitial);
}

void AdsManager::delayedPlacement(adsdk::AdId interstitial, bool rectAfter) {
    // Checked before the loader goes up, so the player does not wait behind it for an ad that is
    // not there. In that case the rectangle banner is not shown either, whatever rectAfter says.
    if (!HasInterstitial(interstitial)) return;
    ShowAdLoader();
    startSequence(showDelayedAd(interstitial, rectAfter));
}

core::Sequence AdsManager::showDelayedAd(adsdk::AdId interstitial, bool rectAfter) {
    // Real time: the pause menu stops the game's clock, not this.
    co_await core::realSeconds(2.f);
    // Asked again because the state may have changed during the two seconds.
    if (HasInterstitial(interstitial)) ShowInterstitialAd(interstitial);
    co_await core::realSeconds(0.5f);
    // The loader goes 2.5 s after it appeared, whether or not an ad was shown. The pointer is
    // empty if ShowAdLoader had nothing to build.
    if (LoaderObj) core::Engine::current().destroy(LoaderObj.get());
    LoaderObj = nullptr;
    if (rectAfter) ShowRectBanner();
}

void AdsManager::OnLoading() {
    immediatePlacement(onLoadingInterstitial);
}
void AdsManager::OnHomeButton() {
    immediatePlacement(onHomeInterstitial);
}
void AdsManager::OnNextButton() {
    immediatePlacement(onNextInterstitial);
}
void AdsManager::OnReplayButton() {
    immediatePlacement(onReplayInterstitial);
}
void AdsManager::OnMoreGames() {
    immediatePlacement(onMoreGamesInterstitial);
}
// Pause and fail ask for the rectangle banner once the ad sequence ends; the other delayed
// placements pass false.
void AdsManager::OnGamePause() {
    delayedPlacement(onPauseInterstitial, true);
}
void AdsManager::OnGameFail() {
    delayedPlacement(onGameFailInterstitial, true);
}
void AdsManager::OnGameComplete() {
    delayedPlacement(onGameCompleteInterstitial, false);
}
void AdsManager::OnExitScreen() {
    delayedPlacement(onExitInterstitial, false);
}
void AdsManager::OnSettingsScreen() {
    delayedPlacement(onSettingsInterstitial, false);
}

// ---- rewarded videos ----

void AdsManager::RequestRewardedVideo() {
    if (!sdk_) return;
    rewardedRequest = buildRequest();
    hasRewardedRequest = true;
    rewardedVideo = sdk_->rewardedVideo();
    adsdk::AdListener listener;
    listener.rewarded = [this] {
        // Pays at most once per show: ShowRewardedVideo sets the flag and onRewardEarned clears
        // it, so a repeated event from the SDK is ignored.
        if (rewardHandlerAttached_) onRewardEarned();
    };
    sdk_->setListener(rewardedVideo, std::move(listener));
    sdk_->loadRewardedVideo(rewardedRequest, unit(rewardedVideoAdId, adsdk::AdFormat::RewardedVideo));
}

// Works like HasInterstitial: a missing video is asked for again with a fresh request, and the
// result is the state after that.
bool AdsManager::HasRewardedVideo() {
    if (!sdk_ || rewardedVideo == adsdk::kNoAd) return false;
    if (!sdk_->isLoaded(rewardedVideo) && hasRewardedRequest) {
        rewardedRequest = buildRequest();
        sdk_->loadRewardedVideo(rewardedRequest, unit(rewardedVideoAdId, adsdk::AdFormat::RewardedVideo));
    }
    return sdk_->isLoaded(rewardedVideo);
}

void AdsManager::ShowRewardedVideo(RewardType rewardType, int rewardAmount) {
    // Unlike HasRewardedVideo, this does not start a load, so callers should ask that one first. A
    // refused call leaves the pending reward as it was.
    if (!sdk_ || rewardedVideo == adsdk::kNoAd || !sdk_->isLoaded(rewardedVideo)) return;
    // Type, amount and flag are stored before the show, because the rewarded listener uses them as
    // soon as the SDK reports.
    _rewardType = rewardType;
    _rewardValue = rewardAmount;
    rewardHandlerAttached_ = true;
    sdk_->show(rewardedVideo);
}

void AdsManager::onRewardEarned() {
    // Cleared before the callbacks run: one of them may show the next video, and clearing
    // afterwards would drop that video's reward.
    rewardHandlerAttached_ = false;
    _rewardVideoResults = RewardVideoResults::Completed;
    // Callbacks unregister themselves while being called: walk a copy.
    const auto callbacks = callbacks_;
    // Because of the copy, a callback removed by an earlier one is still called this time, and one
    // added during the walk waits for the next reward.
    for (const auto& [id, callback] : callbacks)
        if (callback) callback(RewardVideoResults::Completed, _rewardType, _rewardValue);
}

AdsManager::RewardCallbackId AdsManager::AddRewardedVideoCallBack(RewardCallback callback) {
    // Ids come from a rising counter and not from positions, so removing one entry leaves the
    // other ids valid.
    const RewardCallbackId id = nextCallbackId_++;
    callbacks_.emplace_back(id, std::move(callback));
    return id;
}

void AdsManager::RemoveRewardedVideoCallBack(RewardCallbackId id) {
    std::erase_if(callbacks_, [id](const auto& entry) { return entry.first == id; });
}

// ---- analytics ----

void AdsManager::SetEvent(const std::string& EventName) {
    // Kept with or without analytics, so the list shows what was asked for, not what was sent.
    events_.push_back(EventName);
    if (analytics_)
        analytics_->logEvent(EventName);
    else
        spdlog::info("analytics event {}", EventName);
}

void AdsManager::SetEventWithParam(const std::string& ScreenName, const std::string& EventName, int value) {
    events_.push_back(ScreenName);
    // The screen name is the event and EventName is its parameter: ("Shop", "Open", 3) logs the
    // event Shop with Open = 3.
    if (analytics_) analytics_->logEvent(ScreenName, {{EventName, static_cast<long long>(value)}});
}

// ---- consent, age, IP permission, rate-us ----

void AdsManager::CheckConsent() {
    if (lookupRunning_) return;
    startSequence(lookUpCountry());
}

core::Sequence AdsManager::lookUpCountry() {
    // Set before the first wait. While it is true, CheckConsent refuses a second lookup and
    // questionsOpen holds back the next question.
    lookupRunning_ = true;
    std::string body;
    if (!geolocationUrl.empty()) {
        // A country code needs a few hundred bytes; a slow or oversized answer is no answer.
        const std::shared_ptr<net::WebRequest> request = core::Engine::current().system<net::WebClient>().getText(
            geolocationUrl, {.connectTimeoutMs = 5'000, .totalTimeoutMs = 10'000, .maxBytes = 16 * 1024});
        // A plain pointer is enough for the wait, since the shared pointer above lives in this
        // sequence until it ends.
        const net::WebRequest* waiting = request.get();
        co_await core::until([waiting] { return waiting->isDone(); });
        if (request->failed())
            spdlog::info("geolocation: {}", request->error());
        else
            body = request->text();
    }
    // Cleared on every path, or startQuestions would wait forever. There is no wait between here
    // and StartConsent, so a dialog opened there takes over holding the next question.
    lookupRunning_ = false;
    // An empty body, from a failed request or no configured address, goes on with the countryCode
    // already held. An answer that arrives without a code ends the lookup instead.
    if (!body.empty()) {
        std::optional<std::string> code = GeoLocation::countryCodeOf(body);
        if (!code) {
            spdlog::info("geolocation: no country code in the answer");
            co_return;  // no decision without a country
        }
        countryCode = *code;
    }
    StartConsent();
}

void AdsManager::AskStartQuestions() {
    if (startQuestionsAsked_) return;
    // Held in the manager, which lives across scenes, so coming back to a scene does not ask
    // again.
    startQuestionsAsked_ = true;
    startSequence(startQuestions());
}

void AdsManager::AskRateUsOnce() {
    if (rateUsAsked_) return;
    rateUsAsked_ = true;
    ShowRateUsPopUp();
}

core::Sequence AdsManager::startQuestions() {
    CheckConsent();
    // Lets the lookup and the dialog it may open finish first, so two questions do not lie on top
    // of each other.
    co_await core::until([this] { return !questionsOpen(); });
    ShowIPPermissionPopUp();
}

bool AdsManager::questionsOpen() const {
    // A dialog that exists but is hidden counts as closed.
    return lookupRunning_ || (openDialog_ && openDialog_->activeInHierarchy());
}

void AdsManager::StartConsent() {
    // Elsewhere no question is asked and no consent is saved, so buildRequest keeps asking for
    // non-personalized ads.
    if (!GeoLocation::isConsentRegion(countryCode)) return;
    // The "false" default makes a player who was never asked count as not yet answered.
    if (mission::SavedKeys::ConsentReceived.get("false") == "false") ShowAgePopUp();
}

// Opens the question at the player's wish, so it skips the region check and asks even if an answer
// is saved.
void AdsManager::AskConsent() {
    ShowAgePopUp();
}

void AdsManager::ShowAgePopUp() {
    showDialog("AgePopUp", "Age Verification", "Yes", "No", "Are you under 16?", "");
}

void AdsManager::SetConsent(bool _consent) {
    mission::SavedKeys::UserConsent.set(_consent ? "True" : "False");
    // Set for a no as well: it records that the player answered, which stops StartConsent from
    // asking again.
    mission::SavedKeys::ConsentReceived.set("true");
}

void AdsManager::ShowConsentPopup() {
    // Over 16: the player decides about personalised ads themselves.
    ShowPopUp("Consent", "Personalised Ads", "Yes", "No",
              "May we use your data to show you ads that suit you? You can play either way.", "");
}

void AdsManager::ShowIPPermissionPopUp() {
    // Only a yes ends the asking; a saved "false" brings the question back the next time this is
    // called.
    if (mission::SavedKeys::IPPermission.get() == "true") return;
    showDialog("IPPermission", "User Permissions..!", "Yes", "No",
               "We are collecting your ip address for analytics purpose, Do you want us to allow this?", "");
}

void AdsManager::IPPermissionResult(bool permission) {
    mission::SavedKeys::IPPermission.set(permission ? "true" : "false");
    mission::SavedKeys::PermissionGranted.set("true");
    // Analytics follows the answer at once, while ads pick it up with the next request that is
    // built.
    if (analytics_) analytics_->setDeviceIdCollection(permission);
}

void AdsManager::ShowRateUsPopUp() {
    if (mission::SavedKeys::RateUsClicked.get() == "true") return;
    showDialog("RateUsPopUp", "Will you Rate Us?", "Yes", "No",
               "You might have liked our game, tap on YES and give us a review.", "");
}

void AdsManager::ShowPopUp(const std::string& popUpName, const std::string& heading,
                           const std::string& positiveButtonText, const std::string& negativeButtonText,
                           const std::string& instruction, const std::string& image) {
    showDialog(popUpName, heading, positiveButtonText, negativeButtonText, instruction, image);
}

void AdsManager::showDialog(const std::string& name, const std::string& heading, const std::string& yes,
                            const std::string& no, const std::string& text, const std::string& image) {
    const core::Prefab& prefab = core::PrefabRegistry::get(DialogBox);
    if (!CanvasObj || !prefab) {
        spdlog::warn("ads manager: no canvas or dialog to ask \"{}\"", heading);
        return;
    }
    core::GameObject* object = core::Engine::current().instantiate(
        prefab, core::Vec3(0.f), core::Quat(1.f, 0.f, 0.f, 0.f), &CanvasObj->transform());
    if (!object) return;
    object->name = name;  // the name decides what its buttons do
    // Set before the component check, because questionsOpen watches the object and not its
    // DialogBox.
    openDialog_ = object;
    auto* dialog = object->getComponent<menu::DialogBox>();
    if (!dialog) return;
    // Picks the layout from the texts given. With text but no second label it has one button;
    // without text the second label is dropped even if given; with both, as in the age question,
    // it has two buttons and the text.
    if (no.empty() && !text.empty())
        dialog->SetPopUpDetails(name, heading, yes, text, image);
    else if (text.empty())
        dialog->SetPopUpDetails(name, heading, yes, image);
    else
        dialog->SetPopUpDetails(name, heading, yes, no, text, image, "");
}

bool AdsManager::CheckPermissions() const {
    // Only the phone asks about storage; every other platform has it.
    return true;
}

void AdsManager::BeforeShowingAd() {
    if (CheckPermissions())
        spdlog::info("Permission Granted...");
    else
        spdlog::warn("Missing permission to browse device gallery, please grant the permission first");
}

void AdsManager::ShowPermissionPopUp(SensitiveInfo /*sensitiveInfo*/) {}

}  // namespace ads
