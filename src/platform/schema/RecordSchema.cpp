/*
 * Implements the readers for plain kinds, the checks on limits and the wording of messages. Each
 * reader tests the JSON kind first, then the limits, and assigns its output only once the value
 * has passed, so after an error the target keeps what it held. Problems go to the ReadContext
 * under the given pointer. The same Limits also feed describeLimits, which words them for
 * documentation, and closestName supplies the "did you mean" hints for both field names and string
 * values.
 */
#include "platform/schema/RecordSchema.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

namespace schema {

namespace {

// Stops at the first broken limit, so a number gets at most one range error. `min` and `max` are
// inclusive, `above` is not.
bool checkRange(double value, const Limits& limits, ReadContext& ctx, const std::string& pointer) {
    if (limits.min && value < *limits.min) {
        ctx.error(pointer, "must be at least " + formatNumber(*limits.min));
        return false;
    }
    if (limits.max && value > *limits.max) {
        ctx.error(pointer, "must be at most " + formatNumber(*limits.max));
        return false;
    }
    if (limits.above && !(value > *limits.above)) {
        ctx.error(pointer, "must be above " + formatNumber(*limits.above));
        return false;
    }
    return true;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a two-byte "é" counts as
// one.
std::size_t codePoints(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string entries(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " entry" : " entries");
}

// Levenshtein distance ignoring ASCII case, kept in a single row: before step i, row[j] is the
// cost of turning the first i - 1 characters of `a` into the first j of `b`. A swap of neighbours
// costs two edits, so "Sinper" is 2 away from "Sniper".
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before the overwrite, since the next column needs it as its diagonal.
            const std::size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The name a misspelling most likely meant, or nothing when none is close.
template <class Name>
const Name* closestName(std::string_view key, std::span<const Name> known) {
    const Name* best = nullptr;
    // Starts one past the largest distance accepted: 2 for short keys, a third of the length for
    // longer ones. A 12-letter key allows 4 edits. On a tie the earlier name stays.
    std::size_t bestDistance = std::max<std::size_t>(2, key.size() / 3) + 1;
    for (const Name& name : known) {
        const std::size_t d = editDistance(key, name);
        if (d < bestDistance) {
            best = &name;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace

std::string formatNumber(double value) {
    // A stream drops trailing zeros: 0.5 prints as "0.5", where std::to_string would give
    // "0.500000".
    std::ostringstream out;
    out << value;
    return out.str();
}

void readInt(const nlohmann::json& json, int& out, const Limits& limits, ReadContext& ctx, const std::string& pointer) {
    if (!json.is_number_integer()) {
        ctx.error(pointer, "must be a whole number");
        return;
    }
    // Tested while still unsigned, because a value beyond the int64 range would turn negative in
    // the conversion below.
    if (json.is_number_unsigned() && json.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())) {
        // Cites the field's own maximum when it has one: with max 31, the value 3000000000 gives
        // "must be at most 31" instead of the limit of int.
        ctx.error(pointer, "must be at most " + formatNumber(limits.max.value_or(std::numeric_limits<int>::max())));
        return;
    }
    const std::int64_t value = json.get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        ctx.error(pointer,
                  value < 0 ? "must be at least " + formatNumber(limits.min.value_or(std::numeric_limits<int>::min()))
                            : "must be at most " + formatNumber(limits.max.value_or(std::numeric_limits<int>::max())));
        return;
    }
    // A double holds every 32-bit int exactly, so the comparison loses nothing.
    if (checkRange(static_cast<double>(value), limits, ctx, pointer)) out = static_cast<int>(value);
}

void readFloat(const nlohmann::json& json, float& out, const Limits& limits, ReadContext& ctx,
               const std::string& pointer) {
    if (!json.is_number()) {
        ctx.error(pointer, "must be a number");
        return;
    }
    const double value = json.get<double>();
    // A value beyond float range would become infinity (or worse) on conversion.
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max())) {
        ctx.error(pointer, "must be a finite number no larger than 3.4e38");
        return;
    }
    // The range is tested on the double, before narrowing. As a float, 0.01 is slightly smaller,
    // and would fail a minimum of 0.01.
    if (checkRange(value, limits, ctx, pointer)) out = static_cast<float>(value);
}

void readBool(const nlohmann::json& json, bool& out, ReadContext& ctx, const std::string& pointer) {
    if (!json.is_boolean()) {
        ctx.error(pointer, "must be true or false");
        return;
    }
    out = json.get<bool>();
}

void readString(const nlohmann::json& json, std::string& out, const Limits& limits, ReadContext& ctx,
                const std::string& pointer) {
    if (!json.is_string()) {
        ctx.error(pointer, "must be a string");
        return;
    }
    const auto& text = json.get_ref<const std::string&>();
    if (limits.nonEmpty && text.empty()) {
        ctx.error(pointer, "must not be empty");
        return;
    }
    if (limits.maxLength && codePoints(text) > *limits.maxLength) {
        ctx.error(pointer, "must be at most " + std::to_string(*limits.maxLength) + " characters long");
        return;
    }
    // An empty string passes without being in `oneOf` unless nonEmpty is set, so a field can name
    // nothing.
    const bool emptyAllowed = text.empty() && !limits.nonEmpty;
    if (!limits.oneOf.empty() && !emptyAllowed &&
        std::find(limits.oneOf.begin(), limits.oneOf.end(), text) == limits.oneOf.end()) {
        const std::string_view* best = closestName(text, limits.oneOf);
        ctx.error(pointer, "unknown " + std::string(limits.oneOfKind) + " \"" + text + "\"" +
                               (best ? " (did you mean \"" + std::string(*best) + "\"?)" : std::string()));
        return;
    }
    out = text;
}

void readVec3(const nlohmann::json& json, glm::vec3& out, const Limits& limits, ReadContext& ctx,
              const std::string& pointer) {
    if (!json.is_array() || json.size() != 3) {
        ctx.error(pointer, "must be a list of 3 numbers [x, y, z]");
        return;
    }
    // Each component is read on its own, with its index in the pointer. A bad one is reported and
    // left unchanged while the others are still stored.
    for (std::size_t i = 0; i < 3; ++i)
        readFloat(json[i], out[static_cast<int>(i)], limits, ctx, ReadContext::child(pointer, i));
}

// The index is the enum value, which is why the names must be listed in value order. Matching is
// exact, including case.
std::optional<std::size_t> readEnumIndex(const nlohmann::json& json, std::span<const std::string_view> names,
                                         ReadContext& ctx, const std::string& pointer) {
    std::string choices;
    for (std::string_view n : names) choices += (choices.empty() ? "" : ", ") + std::string(n);
    if (!json.is_string()) {
        ctx.error(pointer, "must be a name, one of: " + choices);
        return std::nullopt;
    }
    const auto& text = json.get_ref<const std::string&>();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) return i;
    }
    ctx.error(pointer, "unknown value \"" + text + "\" (one of: " + choices + ")");
    return std::nullopt;
}

// Checks only the kind and the length; the entries are left to the caller, which should not read
// them after a false.
bool checkArray(const nlohmann::json& json, const Limits& limits, ReadContext& ctx, const std::string& pointer) {
    if (!json.is_array()) {
        ctx.error(pointer, "must be an array");
        return false;
    }
    if (limits.minItems && json.size() < *limits.minItems) {
        ctx.error(pointer, "must have at least " + entries(*limits.minItems));
        return false;
    }
    if (limits.maxItems && json.size() > *limits.maxItems) {
        ctx.error(pointer, "must have at most " + entries(*limits.maxItems));
        return false;
    }
    return true;
}

std::string unknownFieldMessage(std::string_view key, std::span<const std::string> known) {
    const std::string* best = closestName(key, known);
    return best ? "unknown field (did you mean \"" + *best + "\"?)" : "unknown field";
}

// Joins the limits that are set, in a fixed order: min 0 and max 31 give "at least 0, at most 31",
// and no limits give an empty string.
std::string describeLimits(const Limits& limits) {
    std::vector<std::string> parts;
    if (limits.min) parts.push_back("at least " + formatNumber(*limits.min));
    if (limits.max) parts.push_back("at most " + formatNumber(*limits.max));
    if (limits.above) parts.push_back("above " + formatNumber(*limits.above));
    if (limits.minItems) parts.push_back("at least " + entries(*limits.minItems));
    if (limits.maxItems) parts.push_back("at most " + entries(*limits.maxItems));
    if (limits.nonEmpty) parts.push_back("not empty");
    if (limits.maxLength) parts.push_back("at most " + std::to_string(*limits.maxLength) + " characters");
    if (!limits.oneOf.empty())
        parts.push_back("one of " + std::to_string(limits.oneOf.size()) + " known " + std::string(limits.oneOfKind) +
                        "s");
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

}  // namespace schema
