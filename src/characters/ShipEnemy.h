#pragma once
// An enemy of the ship decks. Calm, it patrols its waypoints (WALKER, staying `StayTime` at each)
// or stands; its detector sphere (a HitPoint) alerts it when the player walks in, and an alerted
// ship passes the alert on to the neighbours its sphere meets. Alerted, it follows the player or
// runs between its waypoints as firing positions, and in its firing pose shoots a ray at the
// player every `fireRate` seconds (the first that reaches him only finds the player's damage
// entry, each later one deals `damageTopPlayer`). Hits come through its HitPoint parts
// (getDamage): each starts a flinch ("Hit_1".."Hit_3") unless one is playing, alerts it, and when
// its health drops below 0 it falls as a ragdoll, drops its gun, and both go `destroyTime` later.
// Its pose is the animator float "State_ID", glided toward the pose number of what it does.
//
//   auto* ship = root->addComponent<characters::ShipEnemy>();
//   static_cast<content::ShipEnemySettings&>(*ship) = placement;
//   ship->Waypoints = {...};  ship->Detector = detector;  ship->Muzzle = muzzle;
#include <string_view>
#include <vector>

#include "content/ShipEnemyRecords.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"

namespace anim {
class Animator;
}
namespace audio {
class AudioSource;
}
namespace fpskit {
class Player;
}
namespace nav {
class NavAgent;
}
namespace physics {
class RigidBody;
}

namespace characters {

class HitPoint;

class ShipEnemy : public core::Behaviour, public content::ShipEnemySettings {
public:
    using Movement = content::Movement;
    using AlertBehaviour = content::AlertBehaviour;

    static constexpr float kArrived = 0.2f;
    static constexpr float kShotRange = 200.f;
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr float kStopAcceleration = 80.f;
    static constexpr float kMoveAcceleration = 20.f;
    static constexpr float kReplanDistance = 0.25f;  // how far the player moves before a follower re-plans
    static constexpr float kFallPush = 2.5f;         // metres per second given to the part that takes the last hit

    ShipEnemy() : content::ShipEnemySettings(content::ShipEnemySettings::defaults()) {}

    bool Alerted = false;
    bool Dead = false;
    core::Ref<core::GameObject> Detector;
    std::vector<core::Ref<core::Transform>> Waypoints;
    std::vector<core::Vec3> CurrentWaypoints;
    int nextPoint = 0;
    float moveTime = 0.f;
    core::Ref<core::Transform> PlayerTaregt;
    float fireTimer = 0.f;
    bool canFire = false;
    core::Ref<core::GameObject> Muzzle;
    physics::RaycastHit Hit;
    core::Ref<fpskit::Player> damagePlayerRef;
    bool OnHit = false;
    int hitTrg = 0;
    core::Ref<core::GameObject> GunObject;
    audio::ClipRef FireSound;
    audio::ClipRef DeadSound;
    std::vector<audio::ClipRef> hitSounds;
    std::vector<audio::ClipRef> AlertAnnouncings;
    core::Ref<audio::AudioSource> AudioManager;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    bool statusAlert() const { return Alerted; }
    void CanAlert(bool value);
    void getDamage(float value, physics::RigidBody* bodyPart);
    void setNormalState();
    void enableRagdoll(bool value);

    // Pose primitives, each gliding "State_ID" one frame's step toward its pose.
    void doIdle();
    void doWalkNormal();
    void doRun();
    void doFire();

    // The next-waypoint sequence is still choosing (in random mode it may wait frames for a draw).
    bool choosingWaypoint() const { return isSequenceRunning(nextWaypointRun_); }

    // Every live ship enemy of the scene.
    static const std::vector<core::Ref<ShipEnemy>>& all(core::Scene& scene);

private:
    void glideTo(float pose);
    void stopAgent();
    void moveAgent(float speed);
    void turnToPlayer();
    // Heads for the player; within FireDistance fires at him, else runs.
    void followPlayer();
    void fire();
    void countStay();
    core::Sequence nextWaypoint();
    bool headingForNextPoint() const;
    bool findPlayer();
    void play(const std::vector<audio::ClipRef>& clips);
    void setUpDetector();
    HitPoint* detector() const;

    core::Ref<nav::NavAgent> agent_;
    core::Ref<core::Transform> aimPoint_;
    core::Ref<anim::Animator> animator_;
    core::SequenceId nextWaypointRun_{};
    bool markerAdded_ = false;
};

}  // namespace characters
