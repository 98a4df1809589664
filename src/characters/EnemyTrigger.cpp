/*
 * Turns the collider on through a delayed callback, then passes the player's first entry up the
 * hierarchy to the soldier's controller.
 */
#include "characters/EnemyTrigger.h"

#include "characters/TerroristController.h"
#include "platform/physics/SphereCollider.h"

namespace characters {

void EnemyTrigger::start() {
    invoke("enableSphere", kArmDelay, [this] {
        if (auto* sphere = getComponent<physics::SphereCollider>()) sphere->setEnabled(true);
    });
}

void EnemyTrigger::onTriggerEnter(physics::Collider& other) {
    if (!other.compareTag("Player") || isEnemyTrigger) return;
    // Set before the lookup, so later entries are ignored whether or not a controller was found.
    isEnemyTrigger = true;
    if (auto* soldier = getComponentInParent<TerroristController>()) soldier->getAlert();
}

}  // namespace characters
