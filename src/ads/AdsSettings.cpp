/*
 * Turns the "ads" section of the settings JSON into an AdsSettings value, or into a list of errors
 * and no value. Two schemas, each built once, describe the section and its nested "testAds"
 * record; load() and parse() differ only in where the JSON comes from and share read(). That
 * function runs the schema, then the address policy, and gives a result only when nothing failed.
 * applyTo() later copies the units onto the manager.
 */
#include "ads/AdsSettings.h"

#include "ads/AdsManager.h"
#include "platform/net/UrlPolicy.h"
#include "platform/schema/JsonParser.h"
#include "platform/schema/RecordSchema.h"

namespace adsdk {

// Found by the schema reader through the record's namespace.
const schema::RecordSchema<TestAdsNetwork::Settings>& schemaFor(std::type_identity<TestAdsNetwork::Settings>) {
    using R = TestAdsNetwork::Settings;
    // Built on the first call and kept for the rest of the run, so callers may hold the returned
    // reference.
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("testAds");
        // A missing field takes its default; the limits are in seconds, so a loadSeconds of 61
        // lies outside 0 to 60 while a rewardedSeconds of 61 still fits under 120.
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

// Applies to every row of kUnits, so the geolocation address is held to it as well as the ids.
constexpr std::size_t kMaxIdLength = 200;

struct UnitField {
    const char* name;
    std::string AdsUnits::*member;
};

// Ties each JSON key to the text member it fills. The key need not match the member: "appId" fills
// adsAppId. A new text setting needs a row here, since the schema learns the text fields from this
// table alone.
constexpr UnitField kUnits[] = {
    {"appId", &AdsUnits::adsAppId},
    {"testDeviceId", &AdsUnits::testDeviceId},
    {"menuBannerId", &AdsUnits::menuBannerId},
    {"rectBannerId", &AdsUnits::rectBannerId},
    {"topLeftBannerId", &AdsUnits::topLeftBannerId},
    {"topRightBannerId", &AdsUnits::topRightBannerId},
    {"onLoadingInterstitialId", &AdsUnits::onLoadingInterstitialId},
    {"onHomeInterstitialId", &AdsUnits::onHomeInterstitialId},
    {"onNextInterstitialId", &AdsUnits::onNextInterstitialId},
    {"onReplayInterstitialId", &AdsUnits::onReplayInterstitialId},
    {"onPauseInterstitialId", &AdsUnits::onPauseInterstitialId},
    {"onGameFailInterstitialId", &AdsUnits::onGameFailInterstitialId},
    {"onGameCompleteInterstitialId", &AdsUnits::onGameCompleteInterstitialId},
    {"onMoreGamesInterstitialId", &AdsUnits::onMoreGamesInterstitialId},
    {"onExitInterstitialId", &AdsUnits::onExitInterstitialId},
    {"onSettingsInterstitialId", &AdsUnits::onSettingsInterstitialId},
    {"rewardedVideoAdId", &AdsUnits::rewardedVideoAdId},
    {"sampleBannerId", &AdsUnits::sampleBannerId},
    {"sampleInterstitialId", &AdsUnits::sampleInterstitialId},
    {"sampleRewardedVideoId", &AdsUnits::sampleRewardedVideoId},
    {"signUpMethod", &AdsUnits::signUpMethod},
    {"geolocationUrl", &AdsUnits::geolocationUrl},
};

const schema::RecordSchema<AdsSettings>& adsSchema() {
    static const schema::RecordSchema<AdsSettings> instance = [] {
        schema::RecordSchema<AdsSettings> s("ads");
        // The switches sit inside AdsSettings::units, so a plain pointer to member of AdsSettings
        // can't reach them. This wraps one in an accessor; the explicit bool& return lets the
        // reader write through it, where a deduced type would return a copy.
        const auto flag = [](bool AdsUnits::*member) {
            return [member](AdsSettings& r) -> bool& { return r.units.*member; };
        };
        s.field("testMode", flag(&AdsUnits::TestMode), {.defaultValue = false})
            .field("testDevice", flag(&AdsUnits::TestDevice), {.defaultValue = false})
            .field("deletePrefs", flag(&AdsUnits::isPrefsDelete), {.defaultValue = false});
        for (const UnitField& u : kUnits) {
            // testDeviceId alone may be missing or empty and then reads as ""; every other row
            // must be present with some text.
            const bool optional = u.member == &AdsUnits::testDeviceId;
            s.field(u.name, [member = u.member](AdsSettings& r) -> std::string& { return r.units.*member; },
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

// An empty root skips both checks below, so the outcome then rests on whether ctx already holds an
// error.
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
        // The policy is asked only about an address the schema accepted, so one bad address isn't
        // reported twice. With "ads" missing the address is still empty, and the missing section
        // stays the only error.
        if (!ctx.hasErrorAt("/ads/geolocationUrl") && !out.units.geolocationUrl.empty() &&
            !net::UrlPolicy::allowed(out.units.geolocationUrl, &why))
            ctx.error("/ads/geolocationUrl", why);
    }
    // All or nothing: a single error discards the whole record, even the fields that read well.
    // Errors are appended, so what the caller's list already held is kept and doesn't affect the
    // result.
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

// The cast picks the manager's AdsUnits base, so the assignment replaces the settings and leaves
// its run state alone. testAds isn't passed on here; the caller has to hand it to the test
// network.
void AdsSettings::applyTo(AdsManager& manager) const {
    static_cast<AdsUnits&>(manager) = units;
}

}  // namespace ads
