#pragma once
// The player's body: a standing capsule (feet at the transform's position) that walks with the
// input state, falls under the physics world's gravity, stands on floors and roofs, steps up
// small steps and cannot pass through solid colliders. It moves in fixedUpdate, before the
// physics step, so its capsule collider (kinematic, added in awake when missing) takes part in
// trigger zones, which it passes on to GameHooks::walkerTriggerEntered / walkerTriggerExited.
//
//   auto* walker = root->addComponent<fpskit::Walker>();   // root also carries the InputState
//   walker->teleport(level.start, core::quatFromEulerDegrees({0.f, 90.f, 0.f}));
//   input->moveY = 1.f; input->sprintHeld = true;          // run forward
//
// Heading: moveY walks along the head's (the camera's) forward axis flattened onto the ground,
// moveX along its right axis; the body does not turn itself, so a look component that turns the
// eye is not fed back. Speed is walkSpeed, or sprintSpeed while sprintHeld; |(moveX, moveY)| is
// capped at 1.
//
// Collision: solid colliders (no triggers, none of the player's own) within collisionMask. The
// feet are held by five downward rays (centre and four around it); the capsule's lower part up
// to stepHeight is left to those rays, so anything lower is stepped onto, and everything higher
// pushes the body out (overlap queries plus exact depenetration). Moves are cut into steps of at
// most half the radius, so a sprint does not tunnel through a thin wall.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/QueryFilter.h"
#include "platform/physics/RaycastHit.h"

namespace physics {
class Collider;
}  // namespace physics

namespace fpskit {

class InputState;

class Walker : public core::Behaviour {
public:
    float radius = 0.35f;
    float height = 1.8f;
    float stepHeight = 0.35f;
    float walkSpeed = 3.f;
    float sprintSpeed = 6.f;
    float maxFallSpeed = 40.f;
    bool canMove = true;  // false: ignores the move input (a dead player still falls)
    physics::LayerMask collisionMask = physics::kAllLayers;

    // Filled from the hierarchy when empty: the InputState on this object or above, the camera below.
    core::Ref<InputState> input;
    core::Ref<core::Transform> head;

    bool isGrounded() const { return grounded_; }
    core::Vec3 velocity() const { return velocity_; }
    // Places the feet and turns the body; motion and ground contact start afresh. A body moved
    // by setting its transform directly is treated the same way at its next step.
    void teleport(const core::Vec3& position, const core::Quat& rotation);

    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter(physics::Collider& other) override;
    void onTriggerExit(physics::Collider& other) override;

private:
    void findReferences();
    core::Vec3 moveDirection() const;
    // Pushes the body (above stepHeight) out of solid colliders; returns the total push.
    core::Vec3 depenetrate(core::Vec3& feet, bool horizontalOnly);
    // The highest walkable surface from stepHeight above the feet down to `below` under them.
    bool probeGround(const core::Vec3& feet, float below, float& groundY);

    core::Vec3 velocity_{0.f};
    core::Vec3 lastFeet_{0.f};  // where the last step left the feet
    bool placed_ = false;
    bool grounded_ = false;
    std::vector<physics::Collider*> overlaps_;
    std::vector<physics::RaycastHit> hits_;
};

}  // namespace fpskit
