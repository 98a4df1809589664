/*
 * Sets the current level's isLock to false at start; without a level instance nothing happens.
 */
#include "mechanics/LockSystem.h"

#include "mission/LevelController.h"

namespace mechanics {

void LockSystem::start() {
    if (mission::LevelController* level = mission::LevelController::instance.get()) level->isLock = false;
}

}  // namespace mechanics
