#include "platform/os/AppSettings.h"

#include <array>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/os/UrlOpener.h"

namespace os {

namespace {

class Reader {
public:
    Reader(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

    void error(const std::string& pointer, const std::string& message) {
        errors_.push_back(file_ + ": " + (pointer.empty() ? "" : pointer + ": ") + message);
        ok_ = false;
    }
    bool ok() const { return ok_; }

    // The object at `key` of the root, with no fields beyond `known`.
    const nlohmann::json* section(const nlohmann::json& root, const std::string& key,
                                  std::initializer_list<std::string_view> known) {
        const std::string pointer = "/" + key;
        auto it = root.find(key);
        if (it == root.end()) {
            error(pointer, "is required");
            return nullptr;
        }
        if (!it->is_object()) {
            error(pointer, "must be an object");
            return nullptr;
        }
        for (const auto& item : it->items()) {
            bool isKnown = false;
            for (std::string_view name : known) isKnown = isKnown || item.key() == name;
            if (!isKnown) error(pointer + "/" + item.key(), "unknown field");
        }
        return &*it;
    }

    std::string text(const nlohmann::json* object, const std::string& sectionName, const std::string& key,
                     bool allowEmpty = false) {
        if (!object) return {};
        const std::string pointer = "/" + sectionName + "/" + key;
        auto it = object->find(key);
        if (it == object->end()) {
            error(pointer, "is required");
            return {};
        }
        if (!it->is_string()) {
            error(pointer, "must be a text");
            return {};
        }
        std::string value = it->get<std::string>();
        if (value.empty() && !allowEmpty) error(pointer, "must not be empty");
        return value;
    }

private:
    const std::string& file_;
    std::vector<std::string>& errors_;
    bool ok_ = true;
};

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool AppSettings::isPackageId(std::string_view id) {
    // Reverse-domain form: at least two dot-separated parts, each starting with a letter.
    int parts = 0;
    std::size_t start = 0;
    while (start <= id.size()) {
        const std::size_t dot = id.find('.', start);
        const std::string_view part = id.substr(start, dot == std::string_view::npos ? id.npos : dot - start);
        if (part.empty() || !isLetter(part[0])) return false;
        for (char c : part)
            if (!isLetter(c) && !isDigit(c) && c != '_') return false;
        ++parts;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts >= 2 && id.size() <= 255;
}

std::optional<AppSettings> AppSettings::parse(std::string_view json, const std::string& fileName,
                                              std::vector<std::string>& errors) {
    Reader reader(fileName, errors);
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded()) {
        reader.error("", "is not valid JSON");
        return std::nullopt;
    }
    if (!root.is_object()) {
        reader.error("", "must be an object");
        return std::nullopt;
    }
    AppSettings out;
    const nlohmann::json* app = reader.section(root, "app", {"id"});
    out.packageId = reader.text(app, "app", "id");
    if (app && !out.packageId.empty() && !isPackageId(out.packageId))
        reader.error("/app/id", "must be a package identifier such as com.example.game");

    const nlohmann::json* links =
        reader.section(root, "links", {"storeAppPage", "storeScheme", "makerListing", "privacyPolicy"});
    out.storeScheme = reader.text(links, "links", "storeScheme", true);
    if (!out.storeScheme.empty() && !UrlOpener::isStoreScheme(out.storeScheme)) {
        std::string known;
        for (std::string_view scheme : UrlOpener::kStoreSchemes)
            known += (known.empty() ? "" : ", ") + std::string(scheme);
        reader.error("/links/storeScheme", "must be a store app's scheme (" + known + ") or empty");
    }
    // The addresses are checked against the scheme this file names, as they will be opened.
    struct Address {
        const char* key;
        std::string AppSettings::*field;
    };
    static constexpr std::array<Address, 3> addresses{{{"storeAppPage", &AppSettings::storeAppPage},
                                                       {"makerListing", &AppSettings::makerListing},
                                                       {"privacyPolicy", &AppSettings::privacyPolicy}}};
    for (const Address& a : addresses) {
        out.*a.field = reader.text(links, "links", a.key);
        if ((out.*a.field).empty()) continue;
        if (std::string why = UrlOpener::refusal(out.*a.field, out.storeScheme); !why.empty())
            reader.error(std::string("/links/") + a.key, why);
    }
    if (!reader.ok()) return std::nullopt;
    return out;
}

std::optional<AppSettings> AppSettings::load(const std::filesystem::path& file, std::vector<std::string>& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(file.string() + ": cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string(), errors);
}

}  // namespace os
