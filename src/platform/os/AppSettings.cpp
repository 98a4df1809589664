/*
 * Turns the settings JSON into an AppSettings, or into a list of errors and no settings at all.
 * load() and parse() differ only in where the text comes from; both end in read(), which runs the
 * two section schemas over one AppSettings. It then checks what the schemas do not: the form of
 * the package identifier, the store scheme and the three addresses. Problems gather in the
 * ReadContext, so one pass can report several.
 */
#include "platform/os/AppSettings.h"

#include <array>

#include "platform/os/UrlOpener.h"
#include "platform/schema/JsonParser.h"
#include "platform/schema/RecordSchema.h"

namespace os {

namespace {

// The two sections this file owns; each reads into AppSettings.
const schema::RecordSchema<AppSettings>& appSection() {
    static const schema::RecordSchema<AppSettings> instance = [] {
        schema::RecordSchema<AppSettings> s("app");
        s.field("id", &AppSettings::packageId, {.required = true, .nonEmpty = true});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<AppSettings>& linksSection() {
    static const schema::RecordSchema<AppSettings> instance = [] {
        schema::RecordSchema<AppSettings> s("links");
        // storeScheme alone lacks nonEmpty: the field must be present, but an empty value is valid
        // and means no store scheme.
        s.field("storeAppPage", &AppSettings::storeAppPage, {.required = true, .nonEmpty = true})
            .field("storeScheme", &AppSettings::storeScheme, {.required = true})
            .field("makerListing", &AppSettings::makerListing, {.required = true, .nonEmpty = true})
            .field("privacyPolicy", &AppSettings::privacyPolicy, {.required = true, .nonEmpty = true});
        return s;
    }();
    return instance;
}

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
    // The `<=` lets a trailing dot be seen: for "com." start reaches 4, the size, so the last part
    // is empty and the identifier is refused. An empty id fails the same way at start 0.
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
    // "game" passes the loop with parts at 1 and is refused here; "com.example.game" counts 3.
    return parts >= 2 && id.size() <= 255;
}

std::optional<AppSettings> AppSettings::parse(std::string_view json, const std::string& fileName,
                                              std::vector<std::string>& errors) {
    schema::ReadContext ctx(fileName);
    return read(schema::JsonParser::parseText(json, fileName, ctx), ctx, errors);
}

std::optional<AppSettings> AppSettings::load(const std::filesystem::path& file, std::vector<std::string>& errors) {
    schema::ReadContext ctx(file.string());
    return read(schema::JsonParser::parseFile(file, file.string(), ctx), ctx, errors);
}

std::optional<AppSettings> AppSettings::read(const std::optional<nlohmann::json>& root, schema::ReadContext& ctx,
                                             std::vector<std::string>& errors) {
    AppSettings out;
    // Without a root none of the checks here run, and the result rests on the errors already in
    // ctx.
    if (root && !root->is_object()) ctx.error("", "must be an object");
    if (root && root->is_object()) {
        // Other top-level sections belong to other services.
        for (const auto* section : {&appSection(), &linksSection()}) {
            const std::string pointer = "/" + section->name();
            if (auto it = root->find(section->name()); it == root->end())
                ctx.error(pointer, "is required");
            else
                section->read(*it, out, ctx, pointer);
        }
        // One error at this pointer is enough; the form check would only add a second for the same
        // field.
        if (!ctx.hasErrorAt("/app/id") && !isPackageId(out.packageId))
            ctx.error("/app/id", "must be a package identifier such as com.example.game");
        if (!out.storeScheme.empty() && !UrlOpener::isStoreScheme(out.storeScheme)) {
            std::string known;
            for (std::string_view scheme : UrlOpener::kStoreSchemes)
                known += (known.empty() ? "" : ", ") + std::string(scheme);
            ctx.error("/links/storeScheme", "must be a store app's scheme (" + known + ") or empty");
        }
        // The addresses are checked against the scheme this file names, as they will be opened.
        struct Address {
            // Pairs the JSON key with the member it fills, so an error can point at the field to
            // correct.
            const char* key;
            std::string AppSettings::*field;
        };
        static constexpr std::array<Address, 3> addresses{{{"storeAppPage", &AppSettings::storeAppPage},
                                                           {"makerListing", &AppSettings::makerListing},
                                                           {"privacyPolicy", &AppSettings::privacyPolicy}}};
        for (const Address& a : addresses) {
            const std::string pointer = std::string("/links/") + a.key;
            if (ctx.hasErrorAt(pointer)) continue;
            // The scheme is passed in because the one-argument refusal() uses UrlOpener's current
            // one, which App::configure() sets from these settings only afterwards.
            if (std::string why = UrlOpener::refusal(out.*a.field, out.storeScheme); !why.empty())
                ctx.error(pointer, why);
        }
    }
    // A single error withholds the whole result, since out may be only partly filled. Messages are
    // appended, so what the caller's list already held stays.
    if (!ctx.hasErrors()) return out;
    for (const schema::ContentError& e : ctx.errors()) errors.push_back(e.text());
    return std::nullopt;
}

}  // namespace os
