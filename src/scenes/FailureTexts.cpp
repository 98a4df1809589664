#include "scenes/FailureTexts.h"

#include <string>

#include "platform/schema/JsonParser.h"
#include "platform/schema/RecordSchema.h"

namespace mission {

const schema::RecordSchema<FailureMessage>& schemaFor(std::type_identity<FailureMessage>) {
    using M = FailureMessage;
    static const schema::RecordSchema<M> messageSchema = [] {
        schema::RecordSchema<M> s("FailureMessage");
        s.field("text", &M::text, {.required = true, .maxLength = 500, .nonEmpty = true})
            .field("for", &M::causes, {.required = true, .maxItems = 5});
        return s;
    }();
    return messageSchema;
}

}  // namespace mission

namespace scenes {

std::optional<std::vector<mission::FailureMessage>> FailureTexts::load(const std::filesystem::path& file,
                                                                       schema::ReadContext& ctx) {
    constexpr const char* kList = "levelFailedMessage";
    std::optional<nlohmann::json> json = schema::JsonParser::parseFile(file, ctx.file(), ctx);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        ctx.error("", "must be an object");
        return std::nullopt;
    }
    static const std::string known[] = {kList};
    for (const auto& item : json->items())
        if (item.key() != kList)
            ctx.error(schema::ReadContext::child("", item.key()), schema::unknownFieldMessage(item.key(), known));
    const auto list = json->find(kList);
    const std::string pointer = std::string("/") + kList;
    std::vector<mission::FailureMessage> messages;
    if (list == json->end()) {
        ctx.error(pointer, "is required");
    } else if (schema::checkArray(*list, {.minItems = 1, .maxItems = 100}, ctx, pointer)) {
        messages.resize(list->size());
        for (std::size_t i = 0; i < list->size(); ++i)
            schemaFor(std::type_identity<mission::FailureMessage>{})
                .read((*list)[i], messages[i], ctx, schema::ReadContext::child(pointer, i));
    }
    if (ctx.hasErrors()) return std::nullopt;
    // Every failure has words of its own; the game never falls back to a blank screen.
    for (const std::string_view name : schema::EnumNames<mission::FailureCause>::names) {
        const mission::FailureCause cause = *schema::enumFromName<mission::FailureCause>(name);
        bool covered = false;
        for (const mission::FailureMessage& m : messages) covered = covered || m.isFor(cause);
        if (!covered) ctx.error(pointer, "needs a message for \"" + std::string(name) + "\"");
    }
    if (ctx.hasErrors()) return std::nullopt;
    return messages;
}

}  // namespace scenes
