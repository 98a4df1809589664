#pragma once
// One weapon of the player: a gun fired along the camera's aim, a melee weapon, or a throwable
// (grenade, flash-bang) that throws an Explosive prefab. It sits on its own object under the
// WeaponManager; the manager keeps exactly one weapon object active, and only that one fires,
// reloads and zooms.
//
// Its tuning is a base, fpskit::WeaponSettings (read from content/weapons.json); a weapon made
// in code starts with the schema's defaults.
//
//   auto* m4 = scene.createObject("M4", &weapons->transform())->addComponent<fpskit::Weapon>();
//   static_cast<fpskit::WeaponSettings&>(*m4) = m4Settings;
//   m4->bulletsLeft = m4->bulletsPerMag;
//   m4->haveWeapon = true;                  // owned: the manager may select it
//
// Each frame of the selected weapon (update):
// - zoom: the camera's field of view moves towards zoomFieldOfView while InputState::zoomHeld
//   is set (at InputState::zoomStep 2, towards the field of view that magnifies twice as much)
//   and back to normalFieldOfView when released, at the rate that covers normal to zoomed in
//   zoomTime seconds of scaled time (zoomTime 0: at once). Putting the weapon away restores
//   normalFieldOfView.
// - reload: reloadPressed starts a reload when the magazine is not full and rounds are left in
//   the reserve; so does a shot that empties the magazine, and pulling the trigger on an empty
//   one. A reload waits reloadTime, then refills from spareBullets (-1: unlimited), clears
//   `reloading` and calls GameHooks::reloadEnded. Firing waits while reloading. Putting the
//   weapon away cancels a running reload (nothing is refilled).
// - fire: while fireHeld and InputState::canShoot are set, the player is alive and no switch is
//   under way, one shot every 1 / fireRate seconds, the first at once. A trigger pulled and let go
//   between two frames (InputState::pullTrigger) fires once when the interval allows. Each shot calls
//   GameHooks::shotStarted, spends one round (not for needsAmmo == false), then casts one ray
//   from the camera along its forward axis, turned by a random spread (zoomSpreadDegrees while
//   zoomed, else spreadDegrees), up to `range`. The player's own colliders and trigger zones are
//   not hit. A hit goes to GameHooks::weaponHit, then to the kit's impact handling: an impulse
//   on a rigid body, the impact particle effect at the point, a bullet mark on a drawn box (see
//   render::BulletMarks, GameHooks::leavesMark), and onImpact.
//   A throwable throws its explosive instead of casting a ray, once per trigger press.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/fpskit/WeaponSettings.h"
#include "platform/physics/QueryFilter.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

namespace fpskit {

class Explosive;
class InputState;
class WeaponManager;

class Weapon : public core::Behaviour, public WeaponSettings {
public:
    Weapon() : WeaponSettings(WeaponSettings::defaults()) {}

    bool haveWeapon = false;
    int bulletsLeft = 0;    // rounds in the magazine
    int spareBullets = -1;  // reserve; -1 is unlimited
    bool reloading = false;
    physics::LayerMask hitMask = physics::kAllLayers;

    // Presentation: played or emitted by the kit; audio clips go through Kit::playSound.
    core::Ref<render::ParticleSystem> muzzleFlash;
    core::Ref<render::ParticleSystem> impactEffect;  // moved to each hit point and emitted there
    std::string fireSound;
    std::string reloadSound;
    std::string emptySound;
    // Called for every hit after GameHooks::weaponHit, for bullet marks and the like.
    std::function<void(Weapon&, const physics::RaycastHit&)> onImpact;

    // Found in the parents when empty.
    core::Ref<WeaponManager> manager;

    // Whether a reload would do anything now.
    bool canReload() const;
    // Starts the reload sequence when canReload(); true if one started.
    bool startReload();
    // The camera's field of view is at or moving to zoomFieldOfView.
    bool isZoomed() const;
    // The field of view of zoom step 1 (zoomFieldOfView) or 2 (twice its magnification).
    float zoomedFieldOfView(int step) const;
    // Shots and throws since creation.
    int shotsFired() const { return shotsFired_; }
    // The last shot's interval (1 / fireRate) has not run out: a pulled trigger waits for it.
    bool cycling() const { return cooldown_ > 0.f; }

    // One shot or throw now, skipping trigger, fire rate and ammunition checks (scripted shots).
    void discharge();
    // Throws one explosive from the camera (GameHooks::shotStarted first). The manager's offhand
    // throw uses this; it spends nothing. Null when the prefab is missing or has no Explosive.
    Explosive* throwExplosive();
    // The ray of one shot, without firing it (aim assists, tests).
    std::optional<physics::RaycastHit> traceShot(const core::Vec3& direction);

    void awake() override;
    void onDisable() override;
    void update() override;

private:
    core::Sequence reloadSequence();
    void castShot();
    void impact(const physics::RaycastHit& hit, const core::Vec3& direction);
    void leaveMark(const physics::RaycastHit& hit);
    void updateZoom(bool zoomHeld, int zoomStep, render::Camera& camera);
    core::Vec3 spreadDirection(const core::Vec3& forward, float degrees);
    float nextRandom();  // -1..1
    WeaponManager* owner();
    render::Camera* camera();
    InputState* input();

    float cooldown_ = 0.f;
    core::SequenceId reloadId_;
    bool emptyClicked_ = false;
    bool awaitingRelease_ = false;  // a throwable threw on this press
    bool zoomTarget_ = false;
    int shotsFired_ = 0;
    std::uint32_t seed_ = 0x2545F491u;
    std::vector<physics::RaycastHit> hits_;
};

}  // namespace fpskit
