/*
 * Lets the player pick up a bomb by touch: collision and trigger contacts both end in touched(),
 * which ignores anything not tagged "Player", tells the level and switches the bomb off.
 */
#include "mechanics/BombCollisionController.h"

#include "mission/LevelController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace mechanics {

void BombCollisionController::onCollisionEnter(const physics::Collision& collision) {
    if (collision.collider) touched(*collision.collider);
}

void BombCollisionController::onTriggerEnter(physics::Collider& other) {
    touched(other);
}

void BombCollisionController::touched(physics::Collider& other) {
    if (!other.compareTag("Player")) return;
    if (auto* level = gameObject().getComponentInParent<mission::LevelController>()) level->pickupBomb();
    gameObject().setActive(false);
}

}  // namespace mechanics
