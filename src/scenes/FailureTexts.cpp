/*
 * Reads the game-over messages through a record schema, then checks what the schema does not: that
 * the list as a whole covers each failure cause. Problems go into the caller's `ctx`, and messages
 * come back only when it holds no errors.
 */
#include "scenes/FailureTexts.h"

#include <string>

#include "platform/schema/RecordList.h"
#include "platform/schema/RecordSchema.h"

namespace mission {

const schema::RecordSchema<FailureMessage>& schemaFor(std::type_identity<FailureMessage>) {
    using M = FailureMessage;
    // Built on the first call and shared afterwards, so the returned reference stays valid.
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
    const std::string pointer = std::string("/") + kList;
    std::optional<std::vector<mission::FailureMessage>> read =
        schema::readRecordList<mission::FailureMessage>(file, kList, {.minItems = 1, .maxItems = 100}, ctx);
    if (!read) return std::nullopt;
    const std::vector<mission::FailureMessage>& messages = *read;
    // Every failure has words of its own; the game never falls back to a blank screen.
    for (const std::string_view name : schema::EnumNames<mission::FailureCause>::names) {
        const mission::FailureCause cause = *schema::enumFromName<mission::FailureCause>(name);
        // The loop goes on after a gap, so all uncovered causes are reported in one run.
        bool covered = false;
        for (const mission::FailureMessage& m : messages) covered = covered || m.isFor(cause);
        if (!covered) ctx.error(pointer, "needs a message for \"" + std::string(name) + "\"");
    }
    // Errors already in `ctx` before the call count too, so pass a fresh one.
    if (ctx.hasErrors()) return std::nullopt;
    return messages;
}

}  // namespace scenes
