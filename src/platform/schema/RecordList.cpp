/*
 * Checks the outer shape of a single-list file and returns a pointer into the caller's tree, so
 * that tree must outlive the result.
 */
#include "platform/schema/RecordList.h"

namespace schema {

const nlohmann::json* onlyListOf(const nlohmann::json& json, std::string_view key, const Limits& limits,
                                 ReadContext& ctx) {
    if (!json.is_object()) {
        ctx.error("", "must be an object");
        return nullptr;
    }
    const std::string known[] = {std::string(key)};
    // Unknown keys are reported without stopping, so a misspelt key yields both a suggestion and
    // the "is required" error.
    for (const auto& item : json.items())
        if (item.key() != key) ctx.error(ReadContext::child("", item.key()), unknownFieldMessage(item.key(), known));
    const std::string pointer = ReadContext::child("", key);
    const auto list = json.find(known[0]);
    if (list == json.end()) {
        ctx.error(pointer, "is required");
        return nullptr;
    }
    return checkArray(*list, limits, ctx, pointer) ? &*list : nullptr;
}

}  // namespace schema
