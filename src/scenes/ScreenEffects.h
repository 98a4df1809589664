#pragma once
// Wires the mission scene's screen effects: the flash-bang's white-out on the layout's
// FlashOverlay (its FlashImage fades), and the blast shake on a child of the player's eye that
// the camera draws through, so the shake turns the picture and never the look.
#include "mission/GameController.h"
#include "platform/fpskit/Player.h"
#include "scenes/UiBuilder.h"

namespace scenes {

class ScreenEffects {
public:
    static void wire(const UiBuilder& built, mission::GameController& gc, fpskit::Player& player);
};

}  // namespace scenes
