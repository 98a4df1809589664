#pragma once
// Why a mission failed: the game-over screen shows a message meant for it. Content names the
// causes (content/texts/mission.json).
#include <array>
#include <string_view>

#include "platform/schema/EnumNames.h"

namespace mission {

enum class FailureCause {
    death = 0,     // the player's health reached 0
    time = 1,      // the countdown ran out
    civilian = 2,  // a civilian was killed
    task = 3,      // a side task was still open when the last main task was done
    other = 4,     // a failed lock, burnt hostages, anything else
};

}  // namespace mission

namespace schema {
template <>
struct EnumNames<mission::FailureCause> {
    static constexpr std::string_view typeName = "FailureCause";
    static constexpr std::array<std::string_view, 5> names{"death", "time", "civilian", "task", "other"};
};
}  // namespace schema
