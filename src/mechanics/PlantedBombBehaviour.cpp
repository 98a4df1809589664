#include "mechanics/PlantedBombBehaviour.h"

#include "mission/GameController.h"

namespace mechanics {

void PlantedBombBehaviour::awake() {
    if (!audioSource) audioSource = getComponent<audio::AudioSource>();
}

void PlantedBombBehaviour::onEnable() {
    // The bomb enabled last is the one the countdown blasts.
    if (mission::GameController* gc = mission::GameController::Instance.get()) gc->plantedBombBehaviour = this;
}

void PlantedBombBehaviour::OpenPath() {
    for (auto& blocker : pathBlockers)
        if (blocker) blocker->setActive(false);
}

}  // namespace mechanics
