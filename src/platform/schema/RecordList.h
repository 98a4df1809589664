#pragma once
// Reads a content file that is an object holding one list of records under one key, such as
// { "weapons": [ {...}, ... ] }: the file must be an object, the key is required, no other key
// is allowed, the list is held to `limits` and each entry is read by its record's schema.
//
//   schema::ReadContext ctx(path.string());
//   std::optional<std::vector<Weapon>> weapons = schema::readRecordList<Weapon>(path, "weapons", {.minItems = 1}, ctx);
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/schema/JsonParser.h"
#include "platform/schema/ReadContext.h"
#include "platform/schema/RecordSchema.h"

namespace schema {

// The list under `key` of a parsed file, or null with the problem in ctx.
const nlohmann::json* onlyListOf(const nlohmann::json& json, std::string_view key, const Limits& limits,
                                 ReadContext& ctx);

// The records, or nothing with every problem in ctx.
template <class T>
std::optional<std::vector<T>> readRecordList(const std::filesystem::path& file, std::string_view key,
                                             const Limits& limits, ReadContext& ctx) {
    const std::optional<nlohmann::json> json = JsonParser::parseFile(file, ctx.file(), ctx);
    if (!json) return std::nullopt;
    std::vector<T> records;
    if (const nlohmann::json* list = onlyListOf(*json, key, limits, ctx)) {
        records.resize(list->size());
        const std::string pointer = ReadContext::child("", key);
        for (std::size_t i = 0; i < list->size(); ++i)
            schemaFor(std::type_identity<T>{}).read((*list)[i], records[i], ctx, ReadContext::child(pointer, i));
    }
    if (ctx.hasErrors()) return std::nullopt;
    return records;
}

}  // namespace schema
