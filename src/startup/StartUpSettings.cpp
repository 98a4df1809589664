/*
 * Turns the settings JSON into a checked record and derives the request limits from it. parse and
 * load differ only in where the text comes from; both hand the parsed root and its context to
 * readStartUp, which returns a whole record or nothing. schemaFor holds the fields with their
 * defaults and ranges.
 */
#include "startup/StartUpSettings.h"

#include "platform/net/UrlPolicy.h"
#include "platform/schema/JsonParser.h"

namespace startup {

namespace {

// Serves as the JSON key, the schema's name and the start of each error pointer, so the three stay
// in step.
constexpr const char* kSection = "startUp";

std::optional<StartUpSettings> readStartUp(const std::optional<nlohmann::json>& root, schema::ReadContext& ctx,
                                           std::vector<std::string>& errors) {
    StartUpSettings out;
    const std::string pointer = std::string("/") + kSection;
    if (root && !root->is_object()) ctx.error("", "must be an object");
    if (root && root->is_object()) {
        if (auto it = root->find(kSection); it == root->end())
            ctx.error(pointer, "is required");
        else
            schemaFor(std::type_identity<StartUpSettings>{}).read(*it, out, ctx, pointer);
        // The addresses are checked after the schema has filled the list. A refused second entry
        // is reported at "/startUp/url/1".
        for (std::size_t i = 0; i < out.url.size(); ++i) {
            std::string why;
            if (!net::UrlPolicy::allowed(out.url[i], &why)) ctx.error(pointer + "/url/" + std::to_string(i), why);
        }
    }
    // One error is enough to give up the whole record, so callers don't get half-read settings;
    // the messages are appended to what errors already holds.
    if (!ctx.hasErrors()) return out;
    for (const schema::ContentError& e : ctx.errors()) errors.push_back(e.text());
    return std::nullopt;
}

}  // namespace

const schema::RecordSchema<StartUpSettings>& schemaFor(std::type_identity<StartUpSettings>) {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const schema::RecordSchema<StartUpSettings> instance = [] {
        schema::RecordSchema<StartUpSettings> s(kSection);
        s.field("tips", &StartUpSettings::tips)
            .field("files", &StartUpSettings::files)
            .field("url", &StartUpSettings::url)
            .field("connectTimeoutMs", &StartUpSettings::connectTimeoutMs,
                   {.defaultValue = 10'000, .min = 100, .max = 60'000})
            .field("totalTimeoutMs", &StartUpSettings::totalTimeoutMs,
                   {.defaultValue = 20'000, .min = 100, .max = 120'000})
            .field("maxBytes", &StartUpSettings::maxBytes,
                   {.defaultValue = 256 * 1024, .min = 1, .max = 4 * 1024 * 1024})
            .field("refreshAtStart", &StartUpSettings::refreshAtStart, {.defaultValue = false});
        return s;
    }();
    return instance;
}

net::RequestLimits StartUpSettings::limits() const {
    net::RequestLimits wanted;
    wanted.connectTimeoutMs = connectTimeoutMs;
    wanted.totalTimeoutMs = totalTimeoutMs;
    // The schema's minimum of 1 keeps a parsed value positive, so the cast to an unsigned type
    // can't wrap.
    wanted.maxBytes = static_cast<std::size_t>(maxBytes);
    return net::RequestLimits::defaults().tightenedBy(wanted);
}

std::optional<StartUpSettings> StartUpSettings::parse(std::string_view json, const std::string& fileName,
                                                      std::vector<std::string>& errors) {
    schema::ReadContext ctx(fileName);
    return readStartUp(schema::JsonParser::parseText(json, fileName, ctx), ctx, errors);
}

std::optional<StartUpSettings> StartUpSettings::load(const std::filesystem::path& file,
                                                     std::vector<std::string>& errors) {
    schema::ReadContext ctx(file.string());
    return readStartUp(schema::JsonParser::parseFile(file, file.string(), ctx), ctx, errors);
}

}  // namespace startup
