#pragma once
// The game's side of the first-person kit's call-backs: player damage goes to the game controller
// first, weapon hits are routed by the tag of the collider hit (people and vehicles take no bullet marks), every shot
// alerts the soldiers, reloads refresh the ammunition read-out, bomb zones show the plant button, a flash-bang going
// off starts the game's flash effect, and explosions reach the soldiers' hit zones.
#include "platform/fpskit/GameHooks.h"

namespace mission {

class KitHooks : public fpskit::GameHooks {
public:
    // Attaches the game's hooks to the kit (once per process; the hooks hold no state).
    static void install();

    void playerDamaged(fpskit::Player& player, float amount) override;
    void weaponHit(fpskit::Weapon& weapon, const physics::RaycastHit& hit, const core::Vec3& shotDirection) override;
    bool leavesMark(fpskit::Weapon& weapon, const physics::RaycastHit& hit) override;
    void shotStarted(fpskit::Weapon& weapon) override;
    void reloadEnded(fpskit::Weapon& weapon) override;
    void walkerTriggerEntered(fpskit::Walker& walker, physics::Collider& trigger) override;
    void walkerTriggerExited(fpskit::Walker& walker, physics::Collider& trigger) override;
    void stopFire(bool autoShoot) override;
    bool explosionIsFlash(fpskit::Explosive& explosive) override;
    void explosionHitBodyPart(fpskit::Explosive& explosive, physics::Collider& bodyPart, float damage,
                              const core::Vec3& center) override;
    void mineBlast(fpskit::Mine& mine, const std::vector<physics::Collider*>& caught, float damage) override;

    // The last-enemy rule of a hit on a soldier's zone: true when the shot is handed to the bullet
    // camera instead of dealing damage.
    static bool handToBulletCamera(physics::Collider& zone, const core::Vec3& point);
};

}  // namespace mission
