#pragma once
// An enemy soldier. Set up one second after the level starts, it stands, aims or patrols until it
// is alerted (by any shot of the player, its detection sphere, a hit, or at set-up); the alert
// starts its category's combat behaviour (TerroristBehaviours), which moves it between its points,
// crouches, leans out of cover and switches "IsShoot". While "IsShoot" is on and the mission has
// started it casts a ray at the player every frame and, every `fireRate` seconds, fires: a tracer
// and 0.5 damage when the ray reaches the player's body. Hits come through its BodyPartDamage
// zones; the kill goes to the level with the zone, gun and cause, and in the level's special
// shooting modes a bubble, net or hanging figure takes the soldier's place.
//
//   auto* soldier = root->addComponent<characters::TerroristController>();
//   soldier->TypeOfEnemies = characters::TerroristController::Enemies::Tactical;
//   soldier->AlertPoints = {pointA, pointB};
//   ...
//   for (const auto& s : characters::TerroristController::all(scene)) s->getAlert();
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/MissionDefinition.h"
#include "platform/anim/ParameterId.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"

namespace core {
class Scene;
}

namespace anim {
class Animator;
}
namespace audio {
class AudioSource;
}
namespace mechanics {
class ActionCamera;
}
namespace mission {
class LevelController;
}
namespace nav {
class NavAgent;
}

namespace characters {

class EnemyLocator;

// The soldier's settings (content::SoldierSettings) are a base: one record that the mission file's
// schema reads with its defaults and limits, copied in whole when the soldier is spawned.
class TerroristController : public core::Behaviour, public content::SoldierSettings {
public:
    using Enemies = content::Enemies;
    using Behave = content::Behave;

    static constexpr float kShotDamage = 0.5f;
    static constexpr float kShotRange = 1500.f;
    static constexpr float kSetupDelay = 1.f;
    static constexpr float kArrivedDistance = 0.5f;
    static constexpr int kReloadLayer = 3;
    static constexpr std::string_view kReloadState = "Rifle_Reload_2";

    // A soldier made in code starts from the schema's defaults.
    TerroristController() : content::SoldierSettings(content::SoldierSettings::defaults()) {}

    // Health and firing, as they run.
    float totalhealth = 100.f;
    int FireBurst = 15;
    float initialFlashTime = 5.f;
    bool isFlashed = false;
    float bulletTime = 0.f;
    physics::RaycastHit hit;  // the last firing ray; no collider when it met nothing
    int index = 0;            // next FireSound entry

    // Aim as it eases towards aimingX and aimingY.
    float valueAimX = 0.f;
    float valueAimY = 0.f;
    float smoothDelta = 0.f;

    // Points and where the soldier is along them.
    std::vector<core::Ref<core::Transform>> WalkingPoints;
    std::vector<core::Ref<core::Transform>> AlertPoints;
    std::vector<core::Ref<core::Transform>> CoverPoints;
    std::vector<core::Ref<core::Transform>> MoveWhileFire;
    int walkingIndex = 0;
    int runningIndex = 0;
    int CurrentCoverPoint = 0;
    int MoveWhileFireIndex = 0;
    bool isGoToCover = false;
    bool canCrouch = false;
    bool IsPlayerWalking = false;

    // Where the tactical behaviours are in their ranges and patterns.
    bool AlertDelayTime = true;
    int AttackingCount = 0;
    int Hide_FireCount = 0;
    int up_down_index = 0;
    int coverCount = 0;
    bool WaitForAttackDelay = false;
    bool WaitForCoverDelay = false;
    bool MoveAndFireWaitNext = false;
    bool DontGoToAtack = false;

    // Life cycle.
    bool canAlertOther = false;
    bool isActionCamera = false;
    bool dead = false;
    bool isDeadEnemy = false;

    // What the soldier works with; the prefab fills these, awake() and start() the rest.
    core::Ref<core::Transform> player;
    core::Prefab bullet;
    core::Ref<core::Transform> bulletSpawnPoint;
    core::Ref<anim::Animator> Anim;
    core::Ref<nav::NavAgent> navAgent;
    core::Ref<EnemyLocator> HealthLocator;
    core::Ref<mechanics::ActionCamera> aCamera;
    core::Ref<audio::AudioSource> audioController;  // fire sounds
    core::Ref<audio::AudioSource> audioSouce;       // every other sound
    core::Prefab deadReplacementBubble;
    core::Prefab deadReplacementNet;
    core::Prefab deadReplacementHang;
    core::Prefab gunDropOnDeath;
    core::Ref<core::Transform> deathPlacementPos;
    core::Ref<core::GameObject> deadRagdoll;

    // Sounds. DeadSound: entries 0-1 bubble mode, 2-3 net mode, 4 on hang mode.
    std::vector<audio::ClipRef> FireSound;
    std::vector<audio::ClipRef> AlertSounds;
    std::vector<audio::ClipRef> HitSound;
    std::vector<audio::ClipRef> ReloadSound;
    std::vector<audio::ClipRef> flashSound;
    std::vector<audio::ClipRef> DeadSound;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

    void setup();

    // Postures.
    void standing();
    void stoped();
    void defaultAnim();
    void RunningAnim();
    void walking();
    void runing(std::string_view name);

    // Aiming.
    void aiming();
    void aimingToPlayer();
    void StandingAimingToPlayer();
    void Standing_Roof_Aiming() { StandingAimingToPlayer(); }

    // Waypoints: each gives the agent the current point of its list and moves on.
    void SetNavMeshAgentWalkingPoint();
    void SetNavMoveWhileFire();
    void SetAgentCoverPoint();
    void SetAgentAlertPoint();

    void getAlert();
    void AlerfSoundWithDelay();
    void MakeEnemyFlash();
    // weaponId and byThrownExplosive go to the kill report (see BodyPartDamage).
    void damageHit(float damage, const core::Vec3& attackDir, const core::Vec3& attackerPos, core::Transform* attacker,
                   bool isPlayer, bool isExplosion, bool isHeadShot, int weaponId = 0, bool byThrownExplosive = false);
    void Dead();
    void RagdollInstantiate();

    // Every soldier of the scene that is active now, for the alerts that reach all of them.
    static const std::vector<core::Ref<TerroristController>>& all(core::Scene& scene);
    // The alert has reached this soldier (canAlertOther alone is also false before set-up).
    bool isAlerted() const { return alerted_; }

    // Animator access that does nothing (reads false) without an animator.
    void setAnimFloat(anim::ParameterId name, float value);
    void setAnimBool(anim::ParameterId name, bool value);
    void setAnimTrigger(anim::ParameterId name);
    bool animBool(anim::ParameterId name) const;

    // The navigation agent, for the behaviours; without one the soldier stays put and has always
    // arrived.
    void stopAgent();
    void resumeAgent();
    void setAgentSpeed(float speed);
    void headFor(const core::Vec3& point);
    bool arrived() const;

    // A reload sound at volume 0.3 on the second source: always, or only when it is quiet.
    void playReloadSound(bool onlyWhenQuiet);
    bool isSoundPlaying() const;

private:
    bool stepAlong(std::vector<core::Ref<core::Transform>>& points, int& next, bool wrap);
    void FireAtPlayer();
    void freezeForBulletCamera();
    mission::LevelController* currentLevel() const;
    // Plays a random entry of list[from..to] (clamped to what the list has) on the second source,
    // or nothing when there is no such entry.
    void playRandom(const std::vector<audio::ClipRef>& list, float volume, std::size_t from = 0,
                    std::size_t to = SIZE_MAX);

    core::Vec3 destination_{0.f};
    bool hasDestination_ = false;
    double quietAt_ = 0.0;
    bool alerted_ = false;  // real time at which the last one-shot of the second source ends
};

}  // namespace characters
