#pragma once
// The cover point a diver walks to after landing in the target zone.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mechanics {

class GroundTarget : public core::Behaviour {
public:
    core::Ref<core::GameObject> target;
    bool usesFrameCallbacks() const override { return false; }
};

}  // namespace mechanics
