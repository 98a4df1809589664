#pragma once
// The ads network as the game sees it: banners, interstitials and one shared rewarded-video
// object, each loaded with an ad request and reporting back through listeners. The game never
// talks to a network's own API; it holds ad ids from this interface.
//
//   adsdk::AdsSdk& sdk = ...;                               // the shipped TestAdsNetwork
//   sdk.initialize(appId);
//   adsdk::AdId ad = sdk.createInterstitial(unitId);
//   sdk.setListener(ad, {.closed = [&] { sdk.load(ad, request); }});
//   sdk.load(ad, {.nonPersonalized = true});
//   if (sdk.isLoaded(ad)) sdk.show(ad);                     // full screen until the viewer closes it
//
// A rewarded video reports `rewarded` once per video watched to the end, before `closed`; a
// video closed early or one that failed reports only `closed` (or `failedToLoad`). Banners are
// created hidden; show and hide only change what is on screen.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace adsdk {

using AdId = int;
constexpr AdId kNoAd = 0;

enum class AdFormat { Banner, Interstitial, RewardedVideo };

// Sizes in density-independent units (a phone in landscape is about 360 high).
struct BannerSize {
    int width = 320;
    int height = 50;
    static constexpr BannerSize standard() { return {320, 50}; }
    static constexpr BannerSize mediumRectangle() { return {300, 250}; }
};

enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

struct AdRequest {
    // Ads not chosen from what is known about the viewer (no consent to personalised ads).
    bool nonPersonalized = true;
    // May the network collect the device's address and advertising id with the request.
    bool collectDeviceIds = false;
    std::vector<std::string> testDevices;
};

struct AdListener {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failedToLoad;
    std::function<void()> closed;
    std::function<void()> rewarded;  // rewarded videos only
};

class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    virtual void initialize(std::string_view appId) = 0;
    virtual AdId createBanner(std::string_view unitId, BannerSize size, BannerPosition position) = 0;
    virtual AdId createInterstitial(std::string_view unitId) = 0;
    // The one rewarded-video object of the network; loading names the unit.
    virtual AdId rewardedVideo() = 0;

    virtual void load(AdId ad, const AdRequest& request) = 0;
    // Rewarded videos take the unit with each load.
    virtual void loadRewardedVideo(const AdRequest& request, std::string_view unitId) = 0;
    virtual bool isLoaded(AdId ad) const = 0;
    // Banners: put on screen (once loaded). Interstitials and videos: shown full screen when loaded.
    virtual void show(AdId ad) = 0;
    virtual void hide(AdId ad) = 0;
    virtual void setListener(AdId ad, AdListener listener) = 0;
    // True while a full-screen ad covers the game.
    virtual bool isShowingFullScreen() const = 0;
};

}  // namespace adsdk
