#pragma once
// The schema of one kind of record: for each field its JSON name, where it goes in the C++
// record, whether it is required, its default and its limits. The kind (int, float, bool,
// string, enum by name, vec3, array of X, record X, X or null, any JSON value for the reader to
// check itself) follows from the C++ type.
// Reading applies the defaults, checks kinds and limits and reports every problem with its
// JSON pointer; fields the schema does not list are errors, which catches misspelt names.
//
//   RecordSchema<Box> s("Box");
//   s.field("name", &Box::name, {.required = true, .nonEmpty = true})
//       .field("size", &Box::size, {.required = true, .min = 0.01})       // each component
//       .field("rotationY", &Box::rotationY, {.defaultValue = 0.f, .min = -360, .max = 360})
//       .field("layer", &Box::layer, {.defaultValue = 0, .min = 0, .max = 31});
//   s.read(json, box, ctx, "/geometry/3");
//
// An accessor may also be a callable returning a reference into the record, which lets a JSON
// field land in a nested C++ member. embed(&R::settings) reads every field of another record's
// schema at this level: a settings record that a component also holds, say, inside the
// placement that carries it. defaults() is a record with every default applied. A record type R used as a field needs
// an overload `const RecordSchema<R>& schemaFor(std::type_identity<R>)` in the namespace of R (found by
// argument-dependent lookup).
//
// Limits: min/max bound a number, or each number of a vec3 or array (above: strictly greater); minItems/maxItems bound
// an array's length; nonEmpty/maxLength bound a string, or each string of an array, and oneOf names the only texts it
// may hold (a catalogue of clip names, say). An absent field takes defaultValue, else (records) the record's own
// defaults, else (the rest) a zero value. An X-or-null field (std::optional) is empty when absent or null.
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "platform/schema/EnumNames.h"
#include "platform/schema/ReadContext.h"

namespace schema {

struct Limits {
    std::optional<double> min{};
    std::optional<double> max{};
    std::optional<double> above{};
    std::optional<std::size_t> minItems{};
    std::optional<std::size_t> maxItems{};
    std::optional<std::size_t> maxLength{};
    bool nonEmpty = false;
    std::span<const std::string_view> oneOf{};  // empty: any text
    std::string_view oneOfKind = "name";        // what the names are, for messages: "unknown sound \"x\""
};

template <class M>
struct FieldOptions {
    bool required = false;
    std::optional<M> defaultValue = std::nullopt;
    std::optional<double> min = std::nullopt;
    std::optional<double> max = std::nullopt;
    std::optional<double> above = std::nullopt;
    std::optional<std::size_t> minItems = std::nullopt;
    std::optional<std::size_t> maxItems = std::nullopt;
    std::optional<std::size_t> maxLength = std::nullopt;
    bool nonEmpty = false;
    std::span<const std::string_view> oneOf = {};
    std::string_view oneOfKind = "name";

    Limits limits() const { return {min, max, above, minItems, maxItems, maxLength, nonEmpty, oneOf, oneOfKind}; }
};

// What a field looks like, for documentation and tools (content_check --schema).
struct FieldInfo {
    std::string name;
    std::string kind;
    bool required = false;
    std::string defaultText;  // empty when required
    std::string limitsText;
};

struct SchemaDescription {
    std::string name;
    std::vector<FieldInfo> fields;
};

// The readers of the plain kinds; each reports its own problems.
void readInt(const nlohmann::json& json, int& out, const Limits& limits, ReadContext& ctx, const std::string& pointer);
void readFloat(const nlohmann::json& json, float& out, const Limits& limits, ReadContext& ctx,
               const std::string& pointer);
void readBool(const nlohmann::json& json, bool& out, ReadContext& ctx, const std::string& pointer);
void readString(const nlohmann::json& json, std::string& out, const Limits& limits, ReadContext& ctx,
                const std::string& pointer);
void readVec3(const nlohmann::json& json, glm::vec3& out, const Limits& limits, ReadContext& ctx,
              const std::string& pointer);
std::optional<std::size_t> readEnumIndex(const nlohmann::json& json, std::span<const std::string_view> names,
                                         ReadContext& ctx, const std::string& pointer);
bool checkArray(const nlohmann::json& json, const Limits& limits, ReadContext& ctx, const std::string& pointer);
std::string unknownFieldMessage(std::string_view key, std::span<const std::string> known);
std::string describeLimits(const Limits& limits);
std::string formatNumber(double value);

namespace detail {

template <class M>
struct IsVector : std::false_type {};
template <class X>
struct IsVector<std::vector<X>> : std::true_type {};
template <class M>
struct IsOptional : std::false_type {};
template <class X>
struct IsOptional<std::optional<X>> : std::true_type {};

template <class M>
constexpr bool isPlain =
    std::is_same_v<M, int> || std::is_same_v<M, float> || std::is_same_v<M, bool> || std::is_same_v<M, std::string> ||
    std::is_same_v<M, glm::vec3> || std::is_enum_v<M> || std::is_same_v<M, nlohmann::json>;

template <class M>
constexpr bool isRecord = !isPlain<M> && !IsVector<M>::value && !IsOptional<M>::value;

}  // namespace detail

template <class M>
std::string kindName() {
    if constexpr (std::is_same_v<M, int>) {
        return "int";
    } else if constexpr (std::is_same_v<M, float>) {
        return "float";
    } else if constexpr (std::is_same_v<M, bool>) {
        return "bool";
    } else if constexpr (std::is_same_v<M, std::string>) {
        return "string";
    } else if constexpr (std::is_same_v<M, glm::vec3>) {
        return "vec3";
    } else if constexpr (std::is_enum_v<M>) {
        return "enum " + std::string(EnumNames<M>::typeName);
    } else if constexpr (std::is_same_v<M, nlohmann::json>) {
        return "any";
    } else if constexpr (detail::IsVector<M>::value) {
        return "array of " + kindName<typename M::value_type>();
    } else if constexpr (detail::IsOptional<M>::value) {
        return kindName<typename M::value_type>() + " or null";
    } else {
        return schemaFor(std::type_identity<M>{}).name();
    }
}

template <class M>
std::string describeValue(const M& value) {
    if constexpr (std::is_same_v<M, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_same_v<M, int> || std::is_same_v<M, float>) {
        return formatNumber(static_cast<double>(value));
    } else if constexpr (std::is_same_v<M, std::string>) {
        return nlohmann::json(value).dump();
    } else if constexpr (std::is_same_v<M, glm::vec3>) {
        // Appended piece by piece: GCC 12 sees a false overlap in the chain of operator+.
        std::string text(1, '[');
        for (int i = 0; i < 3; ++i) {
            if (i > 0) text += ", ";
            text += formatNumber(value[i]);
        }
        text += ']';
        return text;
    } else if constexpr (std::is_enum_v<M>) {
        std::string quoted(1, '"');
        quoted += enumName(value);
        quoted += '"';
        return quoted;
    } else if constexpr (std::is_same_v<M, nlohmann::json>) {
        return value.dump();
    } else if constexpr (detail::IsVector<M>::value) {
        std::string out = "[";
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i) out += ", ";
            out += describeValue(value[i]);
        }
        return out + "]";
    } else if constexpr (detail::IsOptional<M>::value) {
        return value ? describeValue(*value) : "null";
    } else {
        return "{}";
    }
}

template <class M>
void readValue(const nlohmann::json& json, M& out, const Limits& limits, ReadContext& ctx, const std::string& pointer) {
    if constexpr (std::is_same_v<M, int>) {
        readInt(json, out, limits, ctx, pointer);
    } else if constexpr (std::is_same_v<M, float>) {
        readFloat(json, out, limits, ctx, pointer);
    } else if constexpr (std::is_same_v<M, bool>) {
        readBool(json, out, ctx, pointer);
    } else if constexpr (std::is_same_v<M, std::string>) {
        readString(json, out, limits, ctx, pointer);
    } else if constexpr (std::is_same_v<M, glm::vec3>) {
        readVec3(json, out, limits, ctx, pointer);
    } else if constexpr (std::is_enum_v<M>) {
        if (auto index = readEnumIndex(json, EnumNames<M>::names, ctx, pointer)) out = static_cast<M>(*index);
    } else if constexpr (std::is_same_v<M, nlohmann::json>) {
        out = json;
    } else if constexpr (detail::IsVector<M>::value) {
        if (!checkArray(json, limits, ctx, pointer)) return;
        Limits each = limits;
        each.minItems = each.maxItems = std::nullopt;
        out.clear();
        out.resize(json.size());
        for (std::size_t i = 0; i < json.size(); ++i)
            readValue(json[i], out[i], each, ctx, ReadContext::child(pointer, i));
    } else if constexpr (detail::IsOptional<M>::value) {
        if (json.is_null()) {
            out.reset();
            return;
        }
        out.emplace();
        readValue(json, *out, limits, ctx, pointer);
    } else {
        schemaFor(std::type_identity<M>{}).read(json, out, ctx, pointer);
    }
}

template <class T>
class RecordSchema {
public:
    explicit RecordSchema(std::string name) : name_(std::move(name)) {}

    template <class Accessor, class M = std::remove_cvref_t<std::invoke_result_t<Accessor&, T&>>>
    RecordSchema& field(std::string name, Accessor accessor, FieldOptions<std::type_identity_t<M>> options = {}) {
        // The kind is named when described, not here: a record may hold a list of its own kind.
        FieldInfo info{name, "", options.required, "", describeLimits(options.limits())};
        if constexpr (std::is_enum_v<M>) info.limitsText = enumChoices(EnumNames<M>::names);
        if (!options.required) {
            if (options.defaultValue) {
                info.defaultText = describeValue(*options.defaultValue);
            } else if constexpr (detail::isRecord<M>) {
                info.defaultText = "its own defaults";
            } else {
                info.defaultText = describeValue(M{});
            }
        }
        names_.push_back(name);
        fields_.push_back(
            {std::move(info), &kindName<M>,
             [accessor, options](const nlohmann::json* value, T& record, ReadContext& ctx, const std::string& pointer) {
                 M& target = std::invoke(accessor, record);
                 if (value != nullptr) {
                     readValue(*value, target, options.limits(), ctx, pointer);
                 } else if (options.required) {
                     ctx.error(pointer, "is required");
                 } else if (options.defaultValue) {
                     target = *options.defaultValue;
                 } else if constexpr (detail::isRecord<M>) {
                     readValue(nlohmann::json::object(), target, options.limits(), ctx, pointer);
                 } else {
                     target = M{};
                 }
             }});
        return *this;
    }

    template <class Accessor, class R = std::remove_cvref_t<std::invoke_result_t<Accessor&, T&>>>
    RecordSchema& embed(Accessor accessor) {
        for (const auto& f : schemaFor(std::type_identity<R>{}).fields_) {
            names_.push_back(f.info.name);
            fields_.push_back({f.info, f.kind,
                               [accessor, read = f.read](const nlohmann::json* value, T& record, ReadContext& ctx,
                                                         const std::string& pointer) {
                                   read(value, std::invoke(accessor, record), ctx, pointer);
                               }});
        }
        return *this;
    }

    const std::string& name() const { return name_; }

    SchemaDescription describe() const {
        SchemaDescription out{name_, {}};
        for (const Field& f : fields_) {
            out.fields.push_back(f.info);
            out.fields.back().kind = f.kind();
        }
        return out;
    }

    // The record as a file that gives none of its fields reads: every default applied. Only for
    // records without required fields.
    T defaults() const {
        T out{};
        ReadContext ctx(name_);
        read(nlohmann::json::object(), out, ctx, "");
        return out;
    }

    void read(const nlohmann::json& json, T& out, ReadContext& ctx, const std::string& pointer) const {
        if (!json.is_object()) {
            ctx.error(pointer, "must be an object");
            return;
        }
        for (const auto& item : json.items()) {
            if (!isKnown(item.key()))
                ctx.error(ReadContext::child(pointer, item.key()), unknownFieldMessage(item.key(), names_));
        }
        for (const Field& f : fields_) {
            const auto it = json.find(f.info.name);
            f.read(it == json.end() ? nullptr : &*it, out, ctx, ReadContext::child(pointer, f.info.name));
        }
    }

private:
    template <class>
    friend class RecordSchema;

    struct Field {
        FieldInfo info;
        std::string (*kind)();
        std::function<void(const nlohmann::json*, T&, ReadContext&, const std::string&)> read;
    };

    static std::string enumChoices(std::span<const std::string_view> names) {
        std::string out = "one of:";
        for (std::string_view n : names) {
            out += ' ';
            out += n;
        }
        return out;
    }

    bool isKnown(const std::string& key) const {
        for (const std::string& n : names_) {
            if (n == key) return true;
        }
        return false;
    }

    std::string name_;
    std::vector<std::string> names_;
    std::vector<Field> fields_;
};

}  // namespace schema
