#pragma once
// Starts a one-time scene animation and remembers that it was played.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace characters {

class Animation_Controller : public core::Behaviour {
public:
    core::Ref<core::GameObject> Anim1;

    void start() override;
    bool usesFrameCallbacks() const override { return false; }
};

}  // namespace characters
