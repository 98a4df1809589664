#pragma once
// The bullet the bullet camera follows: flies along its own forward axis at BulletSpeed (the
// camera sets it per step), measures how far it has come, and on entering a soldier's hit zone
// puts the trapped figure in the soldier's place and reports the kill to the level. Other
// colliders do not stop it. A bullet that flies past everything strikes the zone the shot was
// aimed at once it has flown its longest distance or time, so the mission always ends.
#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace physics {
class Collider;
}

namespace mechanics {

class ActionCamera;

class BulletTravel : public core::Behaviour {
public:
    float BulletSpeed = 10.f;
    core::Vec3 Startingpoint{0.f};
    float Distance = 0.f;
    bool isLastPartActive = false;
    core::Prefab enemyInBubble;  // the trapped figure of this bullet's mode
    core::Ref<ActionCamera> acamera;
    core::Vec3 pos{0.f};  // where the figure was placed

    float maxFlightDistance = 400.f;
    float maxFlightSeconds = 20.f;  // real time
    core::Ref<physics::Collider> aimedAt;

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(physics::Collider& other) override;
    void onCollisionEnter(const physics::Collision& collision) override;

    // Back to the player's view: the bullet camera off, the main camera on.
    void CameraSetting();
    // The strike on a zone: figure, kill report, the soldier removed. Once per bullet.
    void strike(physics::Collider* zone);

    static bool isBodyPart(const physics::Collider& collider);

private:
    float flownSeconds_ = 0.f;
};

}  // namespace mechanics
