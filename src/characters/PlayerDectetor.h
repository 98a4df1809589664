#pragma once
// Marks an object as a player detector for level content; it has no behaviour of its own.
#include "platform/core/Component.h"

namespace characters {

class PlayerDectetor : public core::Component {};

}  // namespace characters
