#pragma once
// Reads a content file into a JSON tree, reporting what is wrong instead of throwing: a file
// that cannot be read, a file that is too large, bad JSON (with line and column), keys given
// twice in one object (the tree is still returned, so the rest can be checked) and nesting too
// deep to be content. Comments (// and /* */) are allowed.
//
//   schema::ReadContext ctx("content/missions/mission01.json");
//   std::optional<nlohmann::json> json = schema::JsonParser::parseFile(path, path.string(), ctx);
//   // ctx: "content/missions/mission01.json: line 4, column 9: bad JSON: ... expected ':'"
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/schema/ReadContext.h"

namespace schema {

class JsonParser {
public:
    static constexpr std::size_t kMaxFileSize = 1 << 20;
    static constexpr std::size_t kMaxDepth = 32;

    // `displayName` is how errors name the file.
    static std::optional<nlohmann::json> parseFile(const std::filesystem::path& path, const std::string& displayName,
                                                   ReadContext& ctx);
    static std::optional<nlohmann::json> parseText(std::string_view text, const std::string& displayName,
                                                   ReadContext& ctx);
};

}  // namespace schema
