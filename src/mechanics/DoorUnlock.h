#pragma once
// A scene marker on the door a keypad locks: it only carries a name.
#include <string>

#include "platform/core/Component.h"

namespace mechanics {

class DoorUnlock : public core::Component {
public:
    std::string objName;
};

}  // namespace mechanics
