#pragma once
// A trigger volume of the level where a panel is worked: the keypad by a locked door, a laptop,
// a laser barrier's fuse box. When the player walks in the first time, the HUD makes way and the
// panel opens with this mission's values (the keypad's code, the laser's forgiven cuts).
//
//   auto* terminal = volume->addComponent<mechanics::PanelTerminal>();
//   terminal->kind = mechanics::PanelTerminal::Kind::codeLock;
//   terminal->mainCode = "4721";
#include <string>

#include "platform/core/Behaviour.h"

namespace mechanics {

class PanelTerminal : public core::Behaviour {
public:
    enum class Kind { codeLock, computerHack, laserHack };

    Kind kind = Kind::codeLock;
    std::string mainCode;
    int Chance_int = 2;

    bool usesFrameCallbacks() const override { return false; }
    void onTriggerEnter(physics::Collider& other) override;

    // Opens the panel (once); false when the scene has none of this kind.
    bool open();
    bool opened() const { return opened_; }

private:
    bool opened_ = false;
};

}  // namespace mechanics
