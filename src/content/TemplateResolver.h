#pragma once
// Resolves "extends": a mission (or a template) may name a template whose values it starts
// from. The path is relative to the content folder (for the shipped missions, content/missions);
// absolute paths and ".." are refused, so content never reaches outside its folder. Objects are
// merged key by key with the extending file winning; arrays and plain values are replaced
// whole; null replaces too (it clears an optional value of the template). Templates may extend
// templates, up to kMaxChain files; cycles are errors. Each merged subtree is recorded as an
// origin in the context, so errors in inherited values name the template.
//
//   schema::ReadContext ctx("content/missions/mission01.json");
//   auto merged = content::TemplateResolver::resolve("content/missions/mission01.json", "content/missions", ctx);
//   // merged: base.json overlaid with mission01.json, without "extends"
#include <cstddef>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/schema/ReadContext.h"

namespace content {

class TemplateResolver {
public:
    static constexpr std::size_t kMaxChain = 8;

    // Errors name files by ctx.file() for `file` and by root / extends path for templates.
    static std::optional<nlohmann::json> resolve(const std::filesystem::path& file,
                                                 const std::filesystem::path& contentRoot, schema::ReadContext& ctx);
};

}  // namespace content
