#pragma once
// The ads manager's settings from the "ads" section of content/settings.json: the ad network's app
// id and ad units, the sample units of test mode, the test device, the analytics sign-up text,
// the geolocation address, and how the shipped test-ads network behaves.
//
//   "ads": {"appId": "...", "menuBannerId": "...", ..., "geolocationUrl": "https://...",
//           "testAds": {"loadSeconds": 1.0, "failLoads": false, "interstitialSeconds": 3, "rewardedSeconds": 10}}
//
//   std::vector<schema::ContentError> errors;
//   if (auto s = AdsSettings::load(ContentPaths::root() / "settings.json", errors)) s->applyTo(*manager);
//
// Every field is required except the switches and "testAds" (defaults in the schema); unknown
// fields are errors. The geolocation address must be https (plain http only to this machine).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsUnits.h"
#include "platform/adsdk/TestAdsNetwork.h"
#include "platform/schema/ContentError.h"

namespace ads {

class AdsManager;

struct AdsSettings {
    AdsUnits units;
    adsdk::TestAdsNetwork::Settings testAds;

    static std::optional<AdsSettings> load(const std::filesystem::path& file,
                                           std::vector<schema::ContentError>& errors);
    static std::optional<AdsSettings> parse(std::string_view json, const std::string& fileName,
                                            std::vector<schema::ContentError>& errors);
    void applyTo(AdsManager& manager) const;
};

}  // namespace ads
