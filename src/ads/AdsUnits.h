#pragma once
// What a designer sets on the ads manager, from the "ads" section of content/settings.json
// (AdsSettings reads it): the switches, the ad network's app id and ad units, the sample units of
// test mode, the analytics sign-up text and the geolocation address. Never changed by code.
#include <string>

namespace ads {

struct AdsUnits {
    bool TestMode = false;
    bool TestDevice = false;
    bool isPrefsDelete = false;
    std::string testDeviceId;
    std::string adsAppId;
    std::string menuBannerId, rectBannerId, topLeftBannerId, topRightBannerId;
    std::string onLoadingInterstitialId, onHomeInterstitialId, onNextInterstitialId, onReplayInterstitialId,
        onPauseInterstitialId, onGameFailInterstitialId, onGameCompleteInterstitialId, onMoreGamesInterstitialId,
        onExitInterstitialId, onSettingsInterstitialId;
    std::string rewardedVideoAdId;
    std::string sampleBannerId, sampleInterstitialId, sampleRewardedVideoId;
    std::string signUpMethod;    // the analytics user property's fixed text
    std::string geolocationUrl;  // answers JSON with a "countryCode" field, fetched over platform/net
};

}  // namespace ads
