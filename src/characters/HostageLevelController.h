#pragma once
// The hostage mission's state that the game controller asks about: whether the molotov was thrown,
// and the water pipe that puts the fire out.
#include "platform/core/Behaviour.h"

namespace characters {

class HostageLevelController : public core::Behaviour {
public:
    bool molotovFired = false;
    bool pipeBroken = false;
    // The player reached the hostages' room: the guards throw the molotov.
    void fireMolotove() { molotovFired = true; }
    core::Sequence breakThePipe();
};

}  // namespace characters
