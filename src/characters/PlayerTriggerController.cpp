/*
 * Finds the level as the parent of this object and passes the player's entry or exit to a
 * controller there. The flags are tested in a fixed order, hostage, plant-bomb, then special, so
 * the first one set decides when several are. A volume without a parent, or whose parent lacks the
 * needed controller, does nothing.
 */
#include "characters/PlayerTriggerController.h"

#include "characters/HostageLevelController.h"
#include "mission/GameController.h"
#include "mission/LevelController.h"
#include "platform/physics/Collider.h"

namespace characters {

core::GameObject* PlayerTriggerController::level() const {
    core::Transform* parent = transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

void PlayerTriggerController::onTriggerEnter(physics::Collider& other) {
    if (!other.compareTag("Player")) return;
    core::GameObject* parent = level();
    if (!parent) return;
    // Handled before the LevelController lookup, so a hostage level needs no such component on its
    // parent.
    if (isHostageLevel) {
        if (auto* hostages = parent->getComponent<HostageLevelController>()) hostages->fireMolotove();
        return;
    }
    auto* controller = parent->getComponent<mission::LevelController>();
    if (!controller) return;
    if (isPlantBombLevel) {
        controller->enablePlantBomb();
    } else if (isSpecialTrigger) {
        // Only references that still hold an object are collected, so the controller gets no null
        // entries.
        std::vector<core::GameObject*> enemies;
        for (const auto& enemy : enemiesToActivate)
            if (enemy) enemies.push_back(enemy.get());
        controller->activateCertainEnemies(&other.gameObject(), enemies);
    } else {
        controller->playerEnterInRange(&other.gameObject());
    }
}

void PlayerTriggerController::onTriggerExit(physics::Collider& other) {
    if (!isPlantBombLevel || !other.compareTag("Player")) return;
    core::GameObject* parent = level();
    auto* controller = parent ? parent->getComponent<mission::LevelController>() : nullptr;
    // Once the bomb is down there is nothing left to plant.
    if (controller && controller->plantedBomb && controller->plantedBomb->activeSelf()) return;
    if (controller && controller->gc) controller->gc->showBombBtn();
}

}  // namespace characters
