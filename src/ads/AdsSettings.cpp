#include "ads/AdsSettings.h"

#include "ads/AdsManager.h"
#include "platform/net/UrlPolicy.h"
#include "platform/schema/JsonParser.h"
#include "platform/schema/RecordSchema.h"

namespace adsdk {

// Found by the schema reader through the record's namespace.
const schema::RecordSchema<TestAdsNetwork::Settings>& schemaFor(std::type_identity<TestAdsNetwork::Settings>) {
    using R = TestAdsNetwork::Settings;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("testAds");
        s.field("loadSeconds", &R::loadSeconds, {.defaultValue = 1.f, .min = 0, .max = 60})
            .field("failLoads", &R::failLoads, {.defaultValue = false})
            .field("interstitialSeconds", &R::interstitialSeconds, {.defaultValue = 3.f, .min = 0, .max = 60})
            .field("rewardedSeconds", &R::rewardedSeconds, {.defaultValue = 10.f, .min = 0, .max = 120});
        return s;
    }();
    return instance;
}

}  // namespace adsdk

namespace ads {

namespace {

constexpr std::size_t kMaxIdLength = 200;

struct UnitField {
    const char* name;
    std::string AdsSettings::*settings;
    std::string AdsManager::*manager;
};

constexpr UnitField kUnits[] = {
    {"appId", &AdsSettings::appId, &AdsManager::adsAppId},
    {"testDeviceId", &AdsSettings::testDeviceId, &AdsManager::testDeviceId},
    {"menuBannerId", &AdsSettings::menuBannerId, &AdsManager::menuBannerId},
    {"rectBannerId", &AdsSettings::rectBannerId, &AdsManager::rectBannerId},
    {"topLeftBannerId", &AdsSettings::topLeftBannerId, &AdsManager::topLeftBannerId},
    {"topRightBannerId", &AdsSettings::topRightBannerId, &AdsManager::topRightBannerId},
    {"onLoadingInterstitialId", &AdsSettings::onLoadingInterstitialId, &AdsManager::onLoadingInterstitialId},
    {"onHomeInterstitialId", &AdsSettings::onHomeInterstitialId, &AdsManager::onHomeInterstitialId},
    {"onNextInterstitialId", &AdsSettings::onNextInterstitialId, &AdsManager::onNextInterstitialId},
    {"onReplayInterstitialId", &AdsSettings::onReplayInterstitialId, &AdsManager::onReplayInterstitialId},
    {"onPauseInterstitialId", &AdsSettings::onPauseInterstitialId, &AdsManager::onPauseInterstitialId},
    {"onGameFailInterstitialId", &AdsSettings::onGameFailInterstitialId, &AdsManager::onGameFailInterstitialId},
    {"onGameCompleteInterstitialId", &AdsSettings::onGameCompleteInterstitialId,
     &AdsManager::onGameCompleteInterstitialId},
    {"onMoreGamesInterstitialId", &AdsSettings::onMoreGamesInterstitialId, &AdsManager::onMoreGamesInterstitialId},
    {"onExitInterstitialId", &AdsSettings::onExitInterstitialId, &AdsManager::onExitInterstitialId},
    {"onSettingsInterstitialId", &AdsSettings::onSettingsInterstitialId, &AdsManager::onSettingsInterstitialId},
    {"rewardedVideoAdId", &AdsSettings::rewardedVideoAdId, &AdsManager::rewardedVideoAdId},
    {"sampleBannerId", &AdsSettings::sampleBannerId, &AdsManager::sampleBannerId},
    {"sampleInterstitialId", &AdsSettings::sampleInterstitialId, &AdsManager::sampleInterstitialId},
    {"sampleRewardedVideoId", &AdsSettings::sampleRewardedVideoId, &AdsManager::sampleRewardedVideoId},
    {"signUpMethod", &AdsSettings::signUpMethod, &AdsManager::signUpMethod},
    {"geolocationUrl", &AdsSettings::geolocationUrl, &AdsManager::geolocationUrl},
};

const schema::RecordSchema<AdsSettings>& adsSchema() {
    static const schema::RecordSchema<AdsSettings> instance = [] {
        schema::RecordSchema<AdsSettings> s("ads");
        s.field("testMode", &AdsSettings::testMode, {.defaultValue = false})
            .field("testDevice", &AdsSettings::testDevice, {.defaultValue = false})
            .field("deletePrefs", &AdsSettings::deletePrefs, {.defaultValue = false});
        for (const UnitField& u : kUnits) {
            const bool optional = u.settings == &AdsSettings::testDeviceId;
            s.field(u.name, u.settings,
                    {.required = !optional,
                     .defaultValue = optional ? std::optional<std::string>("") : std::nullopt,
                     .maxLength = kMaxIdLength,
                     .nonEmpty = !optional});
        }
        s.field("testAds", &AdsSettings::testAds);
        return s;
    }();
    return instance;
}

std::optional<AdsSettings> read(const std::optional<nlohmann::json>& root, schema::ReadContext& ctx,
                                std::vector<schema::ContentError>& errors) {
    AdsSettings out;
    if (root && !root->is_object()) ctx.error("", "must be an object");
    if (root && root->is_object()) {
        if (auto it = root->find("ads"); it == root->end())
            ctx.error("/ads", "is required");
        else
            adsSchema().read(*it, out, ctx, "/ads");
        std::string why;
        if (!ctx.hasErrorAt("/ads/geolocationUrl") && !out.geolocationUrl.empty() &&
            !net::UrlPolicy::allowed(out.geolocationUrl, &why))
            ctx.error("/ads/geolocationUrl", why);
    }
    if (!ctx.hasErrors()) return out;
    errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
    return std::nullopt;
}

}  // namespace

std::optional<AdsSettings> AdsSettings::load(const std::filesystem::path& file,
                                             std::vector<schema::ContentError>& errors) {
    schema::ReadContext ctx(file.string());
    return read(schema::JsonParser::parseFile(file, file.string(), ctx), ctx, errors);
}

std::optional<AdsSettings> AdsSettings::parse(std::string_view json, const std::string& fileName,
                                              std::vector<schema::ContentError>& errors) {
    schema::ReadContext ctx(fileName);
    return read(schema::JsonParser::parseText(json, fileName, ctx), ctx, errors);
}

void AdsSettings::applyTo(AdsManager& manager) const {
    manager.TestMode = testMode;
    manager.TestDevice = testDevice;
    manager.isPrefsDelete = deletePrefs;
    for (const UnitField& u : kUnits) manager.*u.manager = this->*u.settings;
}

}  // namespace ads
