#pragma once
// The second, simpler soldier kind. It idles ("IdleUnAware", each from its own point of the loop)
// until it is shown its target (sawPlayerInRange), then turns to it and fires hit-scan shots every
// `fireSpeed` seconds: from where it stands, in cycles of side-stepping and firing (with an
// EnemyMovementController), or after running to its next point (with an EnemyRunningController).
// Hits (takeHit) and grenades (hitByGrenade) kill it; a flash-bang (hitByFlash) takes its target
// away for up to 10 s. Level content calls these: its sight volume (GunmanSight), its hit zones
// (GunmanHitZone, reached by the weapon and by blasts) and the flash-bang going off. Its kill goes
// to the level's one-argument EnemyKilled, which counts nothing.
//
//   auto* soldier = root->addComponent<characters::EnemyController>();
//   static_cast<content::EnemyControllerSettings&>(*soldier) = placement;
//   soldier->bulletPoint = &muzzle->transform();   // first child: the muzzle flash
//   soldier->sawPlayerInRange(&player);
#include <string_view>
#include <vector>

#include "content/GunmanRecords.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/QueryFilter.h"
#include "platform/physics/RaycastHit.h"

namespace anim {
class Animator;
}
namespace core {
class Scene;
}
namespace mission {
class GameController;
class LevelController;
}  // namespace mission
namespace physics {
class Collider;
}

namespace characters {

class EnemyLocator;
class EnemyMovementController;
class EnemyRunningController;

class EnemyController : public core::Behaviour, public content::EnemyControllerSettings {
public:
    static constexpr float kShotRange = 100.f;
    static constexpr float kTurnRate = 10.f;
    static constexpr float kRagdollPush = 5.f;
    static constexpr float kGrenadeBase = 120.f;

    EnemyController() : content::EnemyControllerSettings(content::EnemyControllerSettings::defaults()) {}

    core::Ref<core::Transform> target;
    bool isDead = false;
    core::Ref<mission::LevelController> levelController;
    core::Ref<anim::Animator> animator;
    physics::LayerMask enemyShootLayerMask = physics::kAllLayers;
    core::Ref<core::Transform> bulletPoint;
    core::Ref<core::Transform> centerPoint;
    audio::ClipRef fireSound;
    std::vector<core::Ref<physics::Collider>> colliders;
    float flashDuration = 0.f;
    bool isFlashed = false;
    core::Ref<EnemyMovementController> enemyMovement;
    core::Ref<EnemyRunningController> enemyRunning;
    bool isRunning = false;
    core::Ref<EnemyLocator> healthBar;  // optional floating bar, refreshed on every hit

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

    void sawPlayerInRange(core::Transform* player);
    void takeHit(int hitStrength, core::GameObject* enemyObj, const core::Vec3& direction);
    void hitByGrenade(float damage, const core::Vec3& grenadePos);
    void hitByFlash(const core::Vec3& flashPos);
    void stopRunningAndAim();
    void startFiringAfterLocking();

    void stopAndFire();
    void startMovingAgain();
    void fireAtPlayer();
    void dieEnemy(core::GameObject* hitOnObj, const core::Vec3& direction);
    void decreadeHPByGrebade(int damage);
    void flashEnemy();
    void removeFlash();

    // |120 - t| with t = 120 / distance truncated; at distance 0 (and below any distance whose t
    // no int holds) the blast is taken as lethal rather than dividing by zero.
    static int grenadeDamage(float distance);
    // Seconds a flash-bang at `distance` dazzles, in mission `levelNumber`.
    static float flashSeconds(float distance, int levelNumber);

    // Every live soldier of this kind in the scene (flash-bangs reach all of them).
    static const std::vector<core::Ref<EnemyController>>& all(core::Scene& scene);

    void setAnimBool(std::string_view name, bool value);
    // True the first time a blast asks: one explosion covering several zones is one grenade hit.
    bool firstCaughtBy(const core::Behaviour& blast);

private:
    void fireRepeatedly(float firstShotAfter);
    void disableColliders();
    void showHealth();
    mission::GameController* gameController() const;

    int fullHP_ = 1;
    core::Ref<const core::Behaviour> lastBlast_;
};

}  // namespace characters
