#pragma once
// Swaps its object for the hanging enemy made from HangedTemplate, in the same place.
#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"

namespace characters {

class Hang_Test : public core::Behaviour {
public:
    core::Prefab HangedTemplate;

    bool usesFrameCallbacks() const override { return false; }
    void Hang_Enemy();
};

}  // namespace characters
