#pragma once
// Marks an object as a look-at target for level content; it has no behaviour of its own.
#include "platform/core/Component.h"

namespace characters {

class LookAtTarget : public core::Component {};

}  // namespace characters
