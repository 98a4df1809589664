#pragma once
// The local copy of one versioned XML data file, kept safe from what a download may hold:
// - the name must be a plain file name (no "..", no separator, not absolute), so no path is
//   ever built from settings or remote text that leaves the data folder;
// - an answer is checked in memory first (size cap, well-formed XML, a whole-number version as
//   the root's first child) and only then written, to a temporary file renamed over the copy;
// - the copy's version (name + "_version") is stored only after the rename, so a crash at any
//   point leaves the old copy with its old version, or the new one with the new version pending.
//
//   std::string error;
//   auto version = startup::DataFileCopy::check(answer, limits.maxBytes, error);
//   if (version && copy.install(answer, *version, error)) ...
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace startup {

class DataFileCopy {
public:
    static constexpr const char* kExtension = ".xml";
    static constexpr const char* kVersionSuffix = "_version";
    static constexpr int kFirstVersion = 1;

    static bool isSafeName(std::string_view name);
    // The version inside a well-formed answer no larger than maxBytes; nothing (and why) otherwise.
    static std::optional<long long> check(std::string_view answer, std::size_t maxBytes, std::string& error);

    // Nothing when the name is refused (the reason is logged).
    static std::optional<DataFileCopy> in(const std::filesystem::path& folder, std::string_view name);

    const std::string& name() const { return name_; }
    const std::filesystem::path& path() const { return path_; }
    bool exists() const;
    int storedVersion() const;
    std::string versionKey() const { return name_ + kVersionSuffix; }

    bool install(std::string_view answer, long long version, std::string& error) const;

private:
    DataFileCopy(std::filesystem::path folder, std::string name);
    std::filesystem::path folder_;
    std::string name_;
    std::filesystem::path path_;
};

}  // namespace startup
