#pragma once
// Lets an object fall free 4 s after it starts: it gets a physics body (and a box collider when it
// has none, as a body needs a shape) and leaves its parent.
#include "platform/core/Behaviour.h"

namespace menu {

class DropGun : public core::Behaviour {
public:
    static constexpr float kDelay = 4.f;

    void start() override;
    bool usesFrameCallbacks() const override { return false; }

    void drop();
};

}  // namespace menu
