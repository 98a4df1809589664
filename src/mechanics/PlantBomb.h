#pragma once
// Bomb planting by the player: the bomb-in-hands view and what it replaces.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mechanics {

class PlantBomb : public core::Behaviour {
public:
    core::Ref<core::GameObject> animatedBombWitghHands;
    std::vector<core::Ref<core::GameObject>> fpsStuffToBeDisable;
    bool isPlanting = false;
    core::Ref<core::GameObject> bombTrigger;

    void StartBombPlanting(bool isPress, core::GameObject* trigger);
};

}  // namespace mechanics
