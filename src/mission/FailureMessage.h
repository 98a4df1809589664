#pragma once
// One message of the game-over screen and the failures it is meant for.
#include <string>
#include <vector>

#include "mission/FailureCause.h"

namespace mission {

struct FailureMessage {
    std::string text;
    std::vector<FailureCause> causes;  // empty: shown only when no message is meant for a failure

    bool isFor(FailureCause cause) const {
        for (FailureCause c : causes)
            if (c == cause) return true;
        return false;
    }
};

}  // namespace mission
