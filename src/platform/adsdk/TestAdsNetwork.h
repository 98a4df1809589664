#pragma once
// The shipped ads network: test ads that behave like a real network's, so every path of the game's
// ad flow can be played and tested without one. Put it on an object kept across scene loads.
//
//   auto* network = keptObject->addComponent<adsdk::TestAdsNetwork>();
//   network->settings = {.loadSeconds = 1.f, .failLoads = false};
//   adsdk::AdsSdk& sdk = *network;
//
// Ads load after `loadSeconds` of real time (or fail then, when `failLoads` is set). An
// interstitial or rewarded video covers the screen with its own canvas on top of every other: a
// countdown and a close button ("AdCloseButton", pressable by finger, mouse and console). While
// it is up the game stands still (time scale 0) and its sound holds; both come back as they were
// when it closes. A rewarded video counts down `rewardedSeconds`; closed before the end it grants
// nothing, watched to the end it reports `rewarded` once, when the viewer closes it. An
// interstitial can be closed after `interstitialSeconds`. Banners are placeholders of their size
// (in units of the 1280 x 720 canvas, two per density-independent unit) at their position.
#include <optional>
#include <string>
#include <vector>

#include "platform/adsdk/AdsSdk.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ui {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace ui

namespace adsdk {

class TestAdsNetwork : public core::Behaviour, public AdsSdk {
public:
    struct Settings {
        float loadSeconds = 1.f;
        bool failLoads = false;
        float interstitialSeconds = 3.f;
        float rewardedSeconds = 10.f;
    };
    Settings settings;

    static constexpr const char* kOverlayName = "TestAdOverlay";
    static constexpr const char* kCloseButtonName = "AdCloseButton";
    static constexpr int kCanvasSortOrder = 1000;
    static constexpr float kUnitsPerDp = 2.f;

    void initialize(std::string_view appId) override;
    AdId createBanner(std::string_view unitId, BannerSize size, BannerPosition position) override;
    AdId createInterstitial(std::string_view unitId) override;
    AdId rewardedVideo() override;
    void load(AdId ad, const AdRequest& request) override;
    void loadRewardedVideo(const AdRequest& request, std::string_view unitId) override;
    bool isLoaded(AdId ad) const override;
    void show(AdId ad) override;
    void hide(AdId ad) override;
    void setListener(AdId ad, AdListener listener) override;
    bool isShowingFullScreen() const override { return showing_ != kNoAd; }

    // What tests and the console read.
    const std::string& appId() const { return appId_; }
    std::string unitOf(AdId ad) const;
    const AdRequest* lastRequest(AdId ad) const;
    int loadsStarted(AdId ad) const;
    bool isBannerOnScreen(AdId ad) const;
    AdId showingAd() const { return showing_; }
    AdFormat formatOf(AdId ad) const;
    // Seconds left before the reward (video) or the close button (interstitial); 0 when none is up.
    float secondsLeft() const { return showing_ == kNoAd ? 0.f : countdown_; }
    // The viewer's close: the close button's action.
    void closeShowingAd();

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    enum class State { Idle, Loading, Loaded, Failed };
    struct Ad {
        AdId id = kNoAd;
        AdFormat format = AdFormat::Banner;
        std::string unit;
        BannerSize size;
        BannerPosition position = BannerPosition::Bottom;
        State state = State::Idle;
        float loadLeft = 0.f;
        int loads = 0;
        bool wantVisible = false;
        std::optional<AdRequest> request;
        AdListener listener;
        core::Ref<ui::Image> placeholder;  // banners
    };

    Ad* find(AdId ad);
    const Ad* find(AdId ad) const;
    AdId add(AdFormat format, std::string_view unit);
    void startLoad(Ad& ad, const AdRequest& request);
    void finishLoad(Ad& ad);
    void showFullScreen(Ad& ad);
    void refreshBanner(Ad& ad);
    void refreshCountdownText();
    void buildCanvas();

    std::string appId_;
    std::vector<Ad> ads_;
    AdId nextId_ = 1;
    AdId rewardedId_ = kNoAd;

    AdId showing_ = kNoAd;
    float countdown_ = 0.f;
    bool watchedToEnd_ = false;
    float savedTimeScale_ = 1.f;
    bool savedSoundPaused_ = false;
    int shownSeconds_ = -1;

    core::Ref<ui::Canvas> canvas_;
    core::Ref<core::GameObject> banners_;
    core::Ref<core::GameObject> overlay_;
    core::Ref<ui::Text> title_;
    core::Ref<ui::Text> countdownText_;
    core::Ref<ui::Button> closeButton_;
};

}  // namespace adsdk
