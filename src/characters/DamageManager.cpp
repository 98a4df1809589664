/*
 * Looks the kit player up once at start, then forwards `damage` to that stored player, not to the
 * object hit, on each collision with something tagged "Player".
 */
#include "characters/DamageManager.h"

#include "platform/core/Engine.h"
#include "platform/fpskit/Player.h"
#include "platform/physics/Collision.h"

namespace characters {

void DamageManager::start() {
    fPSplayer = core::Engine::current().findObjectOfType<fpskit::Player>();
}

void DamageManager::onCollisionEnter(const physics::Collision& collision) {
    if (!collision.collider || !collision.gameObject().compareTag("Player")) return;
    if (fpskit::Player* player = fPSplayer.get()) player->damage(damage);
}

}  // namespace characters
