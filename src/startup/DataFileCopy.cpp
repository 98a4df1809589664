/*
 * Checks a downloaded XML answer in memory, writes it to the data folder under a vetted name and
 * records its version in the preferences. Callers get an object from in(), pass the answer through
 * check() and hand the version it returns to install().
 */
#include "startup/DataFileCopy.h"

#include <spdlog/spdlog.h>

#include <limits>

#include "platform/files/FileStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/xml/XmlDocument.h"

namespace startup {

bool DataFileCopy::isSafeName(std::string_view name) {
    // Two dots in a row are refused anywhere, so "a..b" fails although it names no parent folder.
    if (name.empty() || name.size() > 100 || name.front() == '.' || name.find("..") != std::string_view::npos)
        return false;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.';
        if (!plain) return false;  // separators, drive letters, control characters and the rest
    }
    return true;
}

std::optional<long long> DataFileCopy::check(std::string_view answer, std::size_t maxBytes, std::string& error) {
    auto doc = xml::XmlDocument::parse(answer, error, maxBytes);
    if (!doc) return std::nullopt;
    auto version = xml::versionOf(*doc);
    if (!version) {
        error = "the root's first child holds no whole-number version";
        return std::nullopt;
    }
    // install() narrows the version to int for the preference store; this range test keeps that
    // cast from changing the number.
    if (*version < std::numeric_limits<int>::min() || *version > std::numeric_limits<int>::max()) {
        error = "version " + std::to_string(*version) + " is out of range";
        return std::nullopt;
    }
    return version;
}

DataFileCopy::DataFileCopy(std::filesystem::path folder, std::string name)
    : folder_(std::move(folder)), name_(std::move(name)), path_(folder_ / (name_ + kExtension)) {}

std::optional<DataFileCopy> DataFileCopy::in(const std::filesystem::path& folder, std::string_view name) {
    if (!isSafeName(name)) {
        spdlog::warn("data file name '{}' refused: a plain file name is needed", name);
        return std::nullopt;
    }
    return DataFileCopy(folder, std::string(name));
}

bool DataFileCopy::exists() const {
    std::error_code ec;
    // The error_code overload reports a file system error as false instead of throwing.
    return std::filesystem::is_regular_file(path_, ec);
}

int DataFileCopy::storedVersion() const {
    // A copy with no stored version counts as version 1.
    return prefs::PreferenceStore::instance().getInt(versionKey(), kFirstVersion);
}

bool DataFileCopy::install(std::string_view answer, long long version, std::string& error) const {
    files::FileStore store(folder_);
    if (!store.writeAtomic(name_ + kExtension, answer)) {
        error = "cannot write " + path_.string();
        return false;
    }
    // If this fails the new file is already in place under the old version number, and the caller
    // gets false.
    if (!prefs::PreferenceStore::instance().setInt(versionKey(), static_cast<int>(version))) {
        error = "cannot store " + versionKey();
        return false;
    }
    return true;
}

}  // namespace startup
