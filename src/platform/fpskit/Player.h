#pragma once
// The kit player: health, the damage entry everything that hurts the player goes through, and
// the aim ray that colours the reticle and drives auto-shoot. It sits on the eye object, beside
// the Camera.
//
//   auto* player = rig->getComponentInChildren<fpskit::Player>();
//   player->damage(12.f);        // GameHooks::playerDamaged first, then health drops
//   player->damage(-20.f);       // heals, up to maxHealth
//   if (player->isDead()) ...
//
// Damage: GameHooks::playerDamaged(amount) is called for every finite amount, dead or alive. Then, unless
// the player is already dead, health = clamp(health - amount, 0, maxHealth); reaching 0 kills:
// fireHeld is cleared, InputState::stopFire runs, the walker stops walking (it still falls) and
// weapons stop firing. A dead player stays dead; healing does not bring it back. A non-finite
// amount (NaN, infinity) is refused before anything, the hook included, sees it.
//
// Aim ray, after all frame ticks (lateUpdate): a ray of autoShootRange (100) from the camera
// along its forward axis, past the player's own colliders and trigger zones. A hit on a collider
// tagged "Body", "Legs", "Head" or "Civilian" makes reticleColor red, anything else white. With
// InputState::autoShoot set, fireHeld follows it: set on such a hit (while alive), cleared
// otherwise.
//
// Held weapon, in the same lateUpdate: the render::HeldWeapon beside it gets the model of the
// weapon in hand (None while dead or empty-handed), the shots it fired since it was taken,
// lowered while reloading or switching, the walk input (|moveX| + |moveY|, at most 1), the
// weapon's range and its muzzle flash.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/QueryFilter.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/HeldWeapon.h"

namespace fpskit {

class InputState;
class Walker;
class Weapon;
class WeaponManager;

class Player : public core::Behaviour {
public:
    static constexpr core::Vec4 kReticleTarget{1.f, 0.f, 0.f, 1.f};
    static constexpr core::Vec4 kReticleIdle{1.f, 1.f, 1.f, 1.f};

    float health = 100.f;
    float maxHealth = 100.f;

    // Filled from the hierarchy when empty: the Camera and HeldWeapon beside it, the InputState
    // and Walker above, the WeaponManager below.
    core::Ref<render::Camera> camera;
    core::Ref<render::HeldWeapon> heldWeapon;
    core::Ref<InputState> input;
    core::Ref<WeaponManager> weaponManager;
    core::Ref<Walker> walker;

    float autoShootRange = 100.f;
    physics::LayerMask aimMask = physics::kAllLayers;
    core::Vec4 reticleColor = kReticleIdle;
    bool aimingAtTarget = false;  // the last aim ray hit a target tag

    bool isDead() const { return dead_; }
    void damage(float amount);

    // Where the weapons aim from and along (the camera's position and forward axis).
    core::Vec3 aimOrigin() const;
    core::Vec3 aimDirection() const;

    // The first-person model for a weapon.
    static render::HeldModel modelOf(const Weapon& weapon);

    void awake() override;
    void lateUpdate() override;

private:
    void findReferences();
    void die();
    void writeHeldWeapon();

    bool dead_ = false;
    std::vector<physics::RaycastHit> hits_;
    core::Ref<Weapon> heldWeapon_;  // the weapon heldWeapon last showed
    int heldShots_ = 0;             // its shotsFired() then
};

}  // namespace fpskit
