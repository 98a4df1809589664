/*
 * Checks that the settings text is either turned into usable settings or refused with an error
 * naming the file and the field, and that the app then acts on those settings. The parsing tests
 * start from one good document and break it one patch at a time. The app tests pass parsed
 * settings to App::configure and read the resulting addresses back from UrlOpener, which records
 * them instead of opening them. App and UrlOpener keep their state in statics shared by the whole
 * process, so tests reset what they depend on before using it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/os/App.h"
#include "platform/os/AppSettings.h"
#include "platform/os/UrlOpener.h"

namespace {

using ::testing::HasSubstr;

// Built anew on each call, so a patch applied for one case cannot leak into the next. The "ads"
// section must be ignored: unknown fields are errors inside a known section such as "links", but
// not at the top level when they belong to someone else.
nlohmann::json goodSettings() {
    return nlohmann::json::parse(R"({
        "app": {"id": "com.example.sniper"},
        "links": {"storeAppPage": "https://store.example/apps/details", "storeScheme": "market",
                  "makerListing": "https://store.example/apps/dev?id=42",
                  "privacyPolicy": "https://example.com/privacy"},
        "ads": {"anything": "belongs to another service"}
    })");
}

// Guards the real content file, so a bad edit to it fails here and not first in a running game. On
// failure the collected errors are printed.
TEST(AppSettingsTest, ReadsTheShippedFile) {
    std::vector<std::string> errors;
    const auto settings =
        os::AppSettings::load(std::filesystem::path(SNIPER_SOURCE_DIR) / "content/settings.json", errors);
    ASSERT_TRUE(settings) << ::testing::PrintToString(errors);
    EXPECT_TRUE(os::AppSettings::isPackageId(settings->packageId));
}

struct BrokenCase {
    const char* what;
    nlohmann::json patch;  // merge patch over the good settings; null removes
    const char* pointer;   // expected in the error
};

TEST(AppSettingsTest, BrokenSettingsNameTheFileAndField) {
    // A merge patch goes down into nested objects and replaces only the fields it names. For
    // example, {"app": {"id": null}} removes the id but leaves an empty app section, which is why
    // that case expects "/app/id" and the first one "/app". Where only a pointer is given, the
    // wording of the message is left open.
    const std::vector<BrokenCase> cases{
        {"no app section", {{"app", nullptr}}, "/app: is required"},
        {"id missing", {{"app", {{"id", nullptr}}}}, "/app/id: is required"},
        {"id not a package", {{"app", {{"id", "sniper game"}}}}, "/app/id: must be a package identifier"},
        {"id with a query", {{"app", {{"id", "com.example&x=1"}}}}, "/app/id"},
        {"misspelt field",
         {{"links", {{"privacyPolicyy", "https://example.com"}}}},
         "/links/privacyPolicyy: unknown field"},
        {"address not a text", {{"links", {{"makerListing", 7}}}}, "/links/makerListing: must be a string"},
        {"file address",
         {{"links", {{"privacyPolicy", "file:///etc/passwd"}}}},
         "/links/privacyPolicy: must be an http"},
        {"empty address", {{"links", {{"storeAppPage", ""}}}}, "/links/storeAppPage: must not be empty"},
        {"bad scheme", {{"links", {{"storeScheme", "mar ket"}}}}, "/links/storeScheme"},
        // A store scheme that is not a store app's would let its addresses through the opener.
        {"file as the store", {{"links", {{"storeScheme", "file"}}}}, "/links/storeScheme: must be a store app's"},
        {"javascript as the store", {{"links", {{"storeScheme", "javascript"}}}}, "/links/storeScheme"},
        {"intent as the store", {{"links", {{"storeScheme", "intent"}}}}, "/links/storeScheme"},
        {"data as the store", {{"links", {{"storeScheme", "data"}}}}, "/links/storeScheme"},
        {"store address without its scheme",
         {{"links", {{"storeScheme", ""}, {"makerListing", "market://dev?id=1"}}}},
         "/links/makerListing"},
    };
    for (const BrokenCase& c : cases) {
        nlohmann::json json = goodSettings();
        json.merge_patch(c.patch);
        std::vector<std::string> errors;
        EXPECT_FALSE(os::AppSettings::parse(json.dump(), "settings.json", errors)) << c.what;
        ASSERT_FALSE(errors.empty()) << c.what;
        // Only the first error is compared, so the broken field must be reported before any error
        // that follows from it.
        EXPECT_THAT(errors.front(), HasSubstr(std::string("settings.json: ") + c.pointer)) << c.what;
    }
    std::vector<std::string> errors;
    // The text breaks off after its eighth character, the space behind the colon, and the error
    // must point to that column.
    EXPECT_FALSE(os::AppSettings::parse("{\"app\": ", "settings.json", errors));
    EXPECT_THAT(errors, ::testing::ElementsAre(HasSubstr("settings.json: line 1, column 8: bad JSON")));
    errors.clear();
    EXPECT_FALSE(os::AppSettings::load("/no/such/settings.json", errors));
    EXPECT_THAT(errors, ::testing::ElementsAre(HasSubstr("/no/such/settings.json")));
}

TEST(AppTest, OpensItsPagesFromTheSettings) {
    // Record mode keeps the test from starting a browser, and clearing the list makes the exact
    // comparison below independent of earlier tests.
    os::UrlOpener::setMode(os::UrlOpener::Mode::Record);
    os::UrlOpener::clearRequests();
    // Has to run before configure, as it checks the state without settings.
    EXPECT_FALSE(os::App::openPrivacyPolicy()) << "nothing to open before the settings are loaded";

    std::vector<std::string> errors;
    auto settings = os::AppSettings::parse(goodSettings().dump(), "settings.json", errors);
    ASSERT_TRUE(settings);
    os::App::configure(*settings);
    EXPECT_EQ(os::App::packageIdentifier(), "com.example.sniper");
    EXPECT_TRUE(os::App::openStorePage());
    EXPECT_TRUE(os::App::openMakerListing());
    EXPECT_TRUE(os::App::openPrivacyPolicy());
    EXPECT_THAT(os::UrlOpener::requests(),
                ::testing::ElementsAre("https://store.example/apps/details?id=com.example.sniper",
                                       "https://store.example/apps/dev?id=42", "https://example.com/privacy"));
    // The store's own scheme from the settings is accepted from now on.
    EXPECT_TRUE(os::UrlOpener::isAllowed("market://details?id=com.example.sniper"));

    // The address already has a query, so the package id must be joined with "&"; the earlier
    // address had none and got "?". Changed settings take effect only once configure is called
    // again.
    settings->storeAppPage = "https://store.example/apps/details?hl=en";
    os::App::configure(*settings);
    EXPECT_EQ(os::App::storePageOfThisApp(), "https://store.example/apps/details?hl=en&id=com.example.sniper");
}

TEST(AppTest, QuitStopsTheRunningEngine) {
    // The quit flag is static and outlives a test, so it is cleared first, and again before the
    // engine is created so that the engine starts with no quit pending.
    os::App::resetQuit();
    os::App::quit();  // without an engine: remembered, nothing else
    EXPECT_TRUE(os::App::quitRequested());
    os::App::resetQuit();
    core::Engine engine;
    EXPECT_FALSE(engine.quitRequested());
    // The engine is not passed in: quit has to find the running one by itself.
    os::App::quit();
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_TRUE(os::App::quitRequested());
}

}  // namespace
