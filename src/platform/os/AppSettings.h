#pragma once
// The app's identity and the outside addresses it links to, read from the settings file
// (content/settings.json) rather than written into code, so a build for another store or
// publisher changes a file, not the program.
//
//   {
//     "app":   {"id": "com.example.sniper"},
//     "links": {"storeAppPage": "https://store.example/apps/details", "storeScheme": "market",
//               "makerListing": "https://store.example/apps/dev?id=42",
//               "privacyPolicy": "https://example.com/privacy"}
//   }
//
//   std::vector<std::string> errors;
//   if (auto settings = os::AppSettings::load("content/settings.json", errors)) os::App::configure(*settings);
//   else for (const auto& e : errors) spdlog::error("{}", e);   // "content/settings.json: /links/...: ..."
//
// Other top-level sections belong to other services and are left alone; inside "app" and
// "links" every field is required and unknown fields are errors (a misspelt name would otherwise
// pass silently); the sections are read through record schemas like every content file. Every
// address must be one UrlOpener would open, and the store scheme one of the
// store apps' it knows, so the file cannot widen what is opened.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/schema/ReadContext.h"

namespace os {

struct AppSettings {
    std::string packageId;      // reverse-domain identifier, the store's "id" query value
    std::string storeAppPage;   // the store's app-details page, without the id query
    std::string storeScheme;    // the store app's own address scheme, one of UrlOpener::kStoreSchemes; empty for none
    std::string makerListing;   // the store page that lists the maker's apps
    std::string privacyPolicy;  // the privacy-policy web page

    // Each error reads "FILE: /json/pointer: what is wrong".
    static std::optional<AppSettings> load(const std::filesystem::path& file, std::vector<std::string>& errors);
    static std::optional<AppSettings> parse(std::string_view json, const std::string& fileName,
                                            std::vector<std::string>& errors);

    static bool isPackageId(std::string_view id);

private:
    static std::optional<AppSettings> read(const std::optional<nlohmann::json>& root, schema::ReadContext& ctx,
                                           std::vector<std::string>& errors);
};

}  // namespace os
