#include "mechanics/PlantedBombBehaviour.h"

#include "mission/GameController.h"

namespace mechanics {

void PlantedBombBehaviour::awake() {
    if (mission::GameController* gc = mission::GameController::Instance.get()) gc->plantedBombBehaviour = this;
    if (!audioSource) audioSource = getComponent<audio::AudioSource>();
}

void PlantedBombBehaviour::OpenPath() {
    for (auto& blocker : pathBlockers)
        if (blocker) blocker->setActive(false);
}

}  // namespace mechanics
