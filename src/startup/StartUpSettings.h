#pragma once
// What the start-up screen is given from the settings file's "startUp" section: the tips, the
// versioned data files with one address each, and the bounds of their requests. Addresses are
// settings, not code, and each must be one the web client would fetch (https).
//
//   "startUp": {
//     "tips": ["Aim for the head: a head shot counts twice."],
//     "files": ["PlayerLevels"],
//     "url": ["https://data.example.com/sniper/PlayerLevels.xml"],
//     "connectTimeoutMs": 10000, "totalTimeoutMs": 20000, "maxBytes": 262144,
//     "refreshAtStart": false        // true: fetch before the next scene loads; false: go straight on
//   }
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/RequestLimits.h"
#include "platform/schema/RecordSchema.h"

namespace startup {

struct StartUpSettings {
    std::vector<std::string> tips;
    std::vector<std::string> files;
    std::vector<std::string> url;
    int connectTimeoutMs = 10'000;
    int totalTimeoutMs = 20'000;
    int maxBytes = 256 * 1024;
    bool refreshAtStart = false;

    net::RequestLimits limits() const;

    // Each error reads "FILE: /startUp/...: what is wrong".
    static std::optional<StartUpSettings> load(const std::filesystem::path& file, std::vector<std::string>& errors);
    static std::optional<StartUpSettings> parse(std::string_view json, const std::string& fileName,
                                                std::vector<std::string>& errors);
};

const schema::RecordSchema<StartUpSettings>& schemaFor(std::type_identity<StartUpSettings>);

}  // namespace startup
