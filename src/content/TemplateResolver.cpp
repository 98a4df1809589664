/*
 * Loads a JSON file and the chain of templates behind it, then folds them into one document.
 * Resolving runs in two phases: first it follows "extends" from file to file, collecting layers,
 * then it merges from the deepest template back up to the requested file. Along the way it records
 * in the context which file each part came from. A failure in the first phase ends the whole call
 * with nullopt, so a partly merged document is never returned.
 */
#include "content/TemplateResolver.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/schema/JsonParser.h"

namespace content {

namespace {

using nlohmann::json;

struct Layer {
    std::string name;  // how errors name the file
    json document;
};

// Returns the template path named by `value`, or reports why it can't be used.
std::optional<std::filesystem::path> templatePath(const json& value, const std::string& file,
                                                  schema::ReadContext& ctx) {
    if (!value.is_string()) {
        ctx.errorIn(file, "/extends", "must be a string naming a template, e.g. \"templates/base.json\"");
        return std::nullopt;
    }
    const std::string& text = value.get_ref<const std::string&>();
    const std::filesystem::path path(text);
    // has_root_path also catches Windows forms such as "C:x.json", which are rooted but not
    // absolute. Backslashes are refused because only some platforms treat them as separators:
    // elsewhere "..\\x.json" is a single name that the loop below would let through.
    bool escapes = text.empty() || path.is_absolute() || path.has_root_path() || text.find('\\') != std::string::npos;
    // Compares whole path parts, so "a..b.json" is accepted and "x/../b.json" is not.
    for (const auto& part : path) escapes = escapes || part == "..";
    if (escapes) {
        ctx.errorIn(file, "/extends", "must be a relative path inside the content folder, without \"..\"");
        return std::nullopt;
    }
    if (path.extension() != ".json") {
        ctx.errorIn(file, "/extends", "must name a .json file");
        return std::nullopt;
    }
    return path;
}

// Lays overlay over target in place. With {"player": {"health": 100, "speed": 5}} in the template
// and {"player": {"health": 50}} in the extending file, health becomes 50 and speed stays 5, still
// credited to the template. An empty object laid over an object therefore removes nothing.
void merge(json& target, const json& overlay, const std::string& pointer, const std::string& file,
           schema::ReadContext& ctx) {
    for (const auto& item : overlay.items()) {
        const std::string at = schema::ReadContext::child(pointer, item.key());
        auto it = target.find(item.key());
        if (it != target.end() && it->is_object() && item.value().is_object()) {
            // The object now belongs to the extending file (a field missing from it is missing
            // there), but the fields it already had keep their own origin.
            for (const auto& kept : it->items()) {
                // Must run before the parent's origin changes below, since afterwards a lookup
                // could give the extending file for a field it never set.
                const std::string keptAt = schema::ReadContext::child(at, kept.key());
                ctx.addOrigin(keptAt, std::string(ctx.originOf(keptAt)));
            }
            ctx.addOrigin(at, file);
            merge(*it, item.value(), at, file, ctx);
        } else {
            target[item.key()] = item.value();
            // Drops what was recorded for the replaced subtree, so errors in the new value aren't
            // blamed on the template.
            ctx.clearOrigins(at);
            ctx.addOrigin(at, file);
        }
    }
}

}  // namespace

std::optional<json> TemplateResolver::resolve(const std::filesystem::path& file,
                                              const std::filesystem::path& contentRoot, schema::ReadContext& ctx) {
    std::vector<Layer> layers;
    std::error_code ec;
    // Canonical paths make different spellings of one file compare equal in the cycle test.
    std::vector<std::filesystem::path> seen{std::filesystem::weakly_canonical(file, ec)};
    {
        auto document = schema::JsonParser::parseFile(file, ctx.file(), ctx);
        if (!document) return std::nullopt;
        layers.push_back({ctx.file(), std::move(*document)});
    }
    while (true) {
        Layer& current = layers.back();
        if (!current.document.is_object()) {
            ctx.errorIn(current.name, "", "must be an object");
            return std::nullopt;
        }
        const auto extends = current.document.find("extends");
        if (extends == current.document.end()) break;
        const auto relative = templatePath(*extends, current.name, ctx);
        if (!relative) return std::nullopt;
        const std::filesystem::path path = contentRoot / *relative;
        const std::string name = path.lexically_normal().generic_string();
        // Erased only after templatePath has copied the text out, as this destroys the value that
        // extends points to.
        current.document.erase("extends");

        if (!std::filesystem::is_regular_file(path, ec)) {
            ctx.errorIn(current.name, "/extends", "names " + name + ", which does not exist");
            return std::nullopt;
        }
        const auto canonical = std::filesystem::weakly_canonical(path, ec);
        for (const auto& earlier : seen) {
            if (earlier == canonical) {
                ctx.errorIn(current.name, "/extends", "names " + name + ", which extends this file again (a cycle)");
                return std::nullopt;
            }
        }
        // Counts the requested file too: with a limit of 8, it can have seven templates behind it,
        // and an eighth is refused before being parsed.
        if (layers.size() >= kMaxChain) {
            ctx.errorIn(current.name, "/extends", "templates nest deeper than " + std::to_string(kMaxChain) + " files");
            return std::nullopt;
        }
        seen.push_back(canonical);
        auto document = schema::JsonParser::parseFile(path, name, ctx);
        if (!document) return std::nullopt;
        layers.push_back({name, std::move(*document)});
    }

    // Start from the deepest template and lay each extending file over it.
    json merged = std::move(layers.back().document);
    // Must precede the merging, which reads these origins. A file without a template needs none.
    if (layers.size() > 1) {
        for (const auto& item : merged.items())
            ctx.addOrigin(schema::ReadContext::child("", item.key()), layers.back().name);
    }
    // Starts at the second-last layer and ends at 0. With three layers it merges 1, then 0; with
    // one it doesn't run.
    for (std::size_t i = layers.size() - 1; i-- > 0;) merge(merged, layers[i].document, "", layers[i].name, ctx);
    return merged;
}

}  // namespace content
