#include "mechanics/PlantBomb.h"

namespace mechanics {

void PlantBomb::StartBombPlanting(bool isPress, core::GameObject* trigger) {
    isPlanting = isPress;
    bombTrigger = trigger;
}

}  // namespace mechanics
