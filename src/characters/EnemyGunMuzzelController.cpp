/*
 * Drops any pending switch-off on activation, then starts a fresh one.
 */
#include "characters/EnemyGunMuzzelController.h"

namespace characters {

void EnemyGunMuzzelController::onEnable() {
    cancelInvoke();
    invoke("deactivate", kLit, [this] { gameObject().setActive(false); });
}

}  // namespace characters
