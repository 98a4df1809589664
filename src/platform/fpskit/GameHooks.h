#pragma once
// The call-backs from the first-person kit into the game. The game derives from GameHooks,
// overrides what it needs (every call-back has an empty default) and registers the object
// with Kit::setHooks. With no hooks registered the kit runs on its own rules alone.
//
//   class MissionHooks : public fpskit::GameHooks {
//       void playerDamaged(fpskit::Player&, float amount) override { controller->takePlayerDamage(amount); }
//       void shotStarted(fpskit::Weapon&) override { alertEverySoldier(); }
//   };
//   MissionHooks hooks;
//   fpskit::Kit::setHooks(&hooks);   // a destroyed GameHooks unregisters itself
//
// Order guarantees the game can rely on:
// - playerDamaged comes before the kit touches Player::health;
// - shotStarted comes before the round is spent and the ray is cast; weaponHit comes before
//   the kit's own impact handling (force on a rigid body, impact effect, bullet mark, Weapon::onImpact);
// - reloadEnded comes after the magazine was refilled;
// - explosionIsFlash is asked once per blast, when the fuse runs out (not at the throw).
#include <vector>

#include "platform/core/Math.h"

namespace physics {
class Collider;
struct RaycastHit;
}  // namespace physics

namespace fpskit {

class Explosive;
class Mine;
class Player;
class Walker;
class Weapon;

class GameHooks {
public:
    // Pure only to keep the class abstract; it unregisters this object from Kit.
    virtual ~GameHooks() = 0;

    // Every damage that reaches the player, before the kit's own handling.
    virtual void playerDamaged(Player& /*player*/, float /*amount*/) {}
    // Each ray hit of a shot. shotDirection is the unit direction of the ray, spread included.
    virtual void weaponHit(Weapon& /*weapon*/, const physics::RaycastHit& /*hit*/,
                           const core::Vec3& /*shotDirection*/) {}
    // Whether a shot's hit leaves a bullet mark; asked only for a drawn box (walls, ground, props).
    // The game says no for bodies, whose wounds are not marks.
    virtual bool leavesMark(Weapon& /*weapon*/, const physics::RaycastHit& /*hit*/) { return true; }
    // The start of every shot and throw of a weapon.
    virtual void shotStarted(Weapon& /*weapon*/) {}
    // A reload finished; rounds are already in the magazine.
    virtual void reloadEnded(Weapon& /*weapon*/) {}
    // The walker's body started or stopped overlapping a trigger collider (each once per pass).
    virtual void walkerTriggerEntered(Walker& /*walker*/, physics::Collider& /*trigger*/) {}
    virtual void walkerTriggerExited(Walker& /*walker*/, physics::Collider& /*trigger*/) {}
    // The kit's stop-fire (InputState::stopFire); autoShoot is the input state's auto-shoot flag.
    virtual void stopFire(bool /*autoShoot*/) {}
    // Asked when a thrown explosive goes off. The default keeps the explosive's own flashBang flag.
    virtual bool explosionIsFlash(Explosive& explosive);
    // One call per collider tagged "Head", "Body", "Legs", "EnemyHead" or "EnemyBody" inside a non-flash blast.
    virtual void explosionHitBodyPart(Explosive& /*explosive*/, physics::Collider& /*bodyPart*/, float /*damage*/,
                                      const core::Vec3& /*center*/) {}
    // A mine went off; caught holds every solid collider in its blast radius (valid during the call).
    virtual void mineBlast(Mine& /*mine*/, const std::vector<physics::Collider*>& /*caught*/, float /*damage*/) {}
};

}  // namespace fpskit
