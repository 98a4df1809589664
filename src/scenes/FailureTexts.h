#pragma once
// The game-over screen's messages, read from content/texts/mission.json:
//
//   { "levelFailedMessage": [ { "text": "You ran out of time.", "for": ["time"] }, ... ] }
//
// Each message names the failures it is meant for ("death", "time", "civilian", "task", "other");
// a message for none is the fallback. Every cause needs a message of its own.
//
//   schema::ReadContext ctx(path.string());
//   std::optional<std::vector<mission::FailureMessage>> messages = scenes::FailureTexts::load(path, ctx);
#include <filesystem>
#include <optional>
#include <vector>

#include "mission/FailureMessage.h"
#include "platform/schema/ReadContext.h"

namespace scenes {

class FailureTexts {
public:
    static std::optional<std::vector<mission::FailureMessage>> load(const std::filesystem::path& file,
                                                                    schema::ReadContext& ctx);
};

}  // namespace scenes
