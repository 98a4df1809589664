#pragma once
// The slow-motion camera that follows the shot at the last enemy. The weapon's hit handling
// starts it by setting StartActionCamera (soldiers freeze when they see it); the first frame
// after that spawns the mode's bullet and switches to the second camera, which then walks the
// step table as the bullet flies: each step sets the game's speed, where the camera sits, how wide
// it sees and how fast and how large the bullet is. Once the bullet strikes, the camera drifts,
// narrows and watches the trapped figure while the level ends the mission.
//
// The step table and the camera's numbers are mission content (content::ActionCameraSettings);
// the templates and scene objects are wired by the mission scene's builder.
#include <string_view>

#include "content/ActionCamRecords.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace render {
class Camera;
}
namespace physics {
class Collider;
}
namespace mission {
class LevelController;
}

namespace mechanics {

class BulletTravel;

class ActionCamera : public core::Behaviour, public content::ActionCameraSettings {
public:
    static inline core::Ref<ActionCamera> instance;

    ActionCamera() : content::ActionCameraSettings(content::ActionCameraSettings::defaults()) {}

    core::Prefab bubbleBullet, netBullet, hangonBullet;
    core::Ref<core::GameObject> MainCamera;          // holds the player's camera
    core::Ref<core::GameObject> Camera;              // holds the bullet camera; inactive until the flight
    core::Prefab BulletParticles;                    // the muzzle effect
    core::Ref<core::Transform> BulletInstTransform;  // the muzzle point
    core::Ref<core::Transform> cameraInstTransform;  // where the bullet camera starts
    core::Vec3 CamPoistion{0.f};
    bool StartActionCamera = false;
    core::Ref<core::GameObject> bullet;
    core::Ref<BulletTravel> bulletTravel;
    float Traveldistance = 0.f;
    int CurrentStep = 1;
    core::Ref<core::GameObject> CanvasObj;
    core::Ref<core::GameObject> ActionGun;
    core::Ref<core::GameObject> mainGun;
    core::Ref<core::GameObject> bubbleEnemy;

    // The soldier's zone the started shot hit: the bullet is aimed at it and, should it fly past,
    // strikes it at the flight's bound.
    core::Ref<physics::Collider> aimedAt;

    void awake() override;
    void start() override;
    void update() override;

    // Starts the camera by other means than the last shot.
    void ActionCamCalling() { StartActionCamera = true; }
    // The last-enemy rule's condition beyond the kill count: a step table and a bullet for the
    // level's shooting mode. Without them the last shot kills like any other.
    bool canFollow(const mission::LevelController& level) const;
    // Points the muzzle at the zone a started shot hit.
    void aimAt(physics::Collider& zone, const core::Vec3& point);

    // The step in force, counted from 1; the bullet's scene camera.
    const content::ActionCamSettings* currentStep() const;
    render::Camera* bulletCamera() const;
    bool hasSpawned() const { return spawned_; }
    // The bullet struck; stays true after the spent bullet is destroyed.
    bool hasStruck() const { return struck_; }

private:
    const core::Prefab* templateFor(const mission::LevelController& level) const;
    void stepUpdate();
    void lastPartUpdate();
    core::Sequence Spawnbullet();

    bool spawned_ = false;
    bool struck_ = false;
};

// The level the player is in: the game controller's, else the class-wide one.
mission::LevelController* activeLevel();

}  // namespace mechanics
