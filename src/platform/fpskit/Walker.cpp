/*
 * Moves a capsule-shaped character by hand: input gives the horizontal velocity, gravity the
 * vertical one, and overlap and ray queries keep it out of geometry. Each fixed step moves
 * sideways in short pieces, then settles the height by ground probe or fall, then resolves what
 * still overlaps. velocity_ and grounded_ carry over between steps, while lastFeet_ reveals
 * whether something else moved the object in between.
 */
#include "platform/fpskit/Walker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/fpskit/ColliderGeometry.h"
#include "platform/fpskit/GameHooks.h"
#include "platform/fpskit/InputState.h"
#include "platform/fpskit/Kit.h"
#include "platform/fpskit/KitQuery.h"
#include "platform/fpskit/Player.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace fpskit {

namespace {
constexpr float kSkin = 0.02f;
constexpr int kDepenetrationPasses = 4;
// The four outer ground rays sit this far out, as a share of the radius.
constexpr float kProbeSpread = 0.7f;
}  // namespace

void Walker::findReferences() {
    if (!input) input = getComponentInParent<InputState>();
    if (!head) {
        if (auto* player = getComponentInChildren<Player>(true); player && player->camera)
            head = &player->camera->transform();
        else if (auto* cam = getComponentInChildren<render::Camera>(true))
            head = &cam->transform();
    }
}

void Walker::awake() {
    findReferences();
    if (!getComponent<physics::CapsuleCollider>()) {
        auto* capsule = gameObject().addComponent<physics::CapsuleCollider>();
        capsule->setRadius(radius);
        capsule->setHeight(height);
        capsule->setCenter({0.f, 0.5f * height, 0.f});
    }
}

// Recording lastFeet_ keeps the next fixed step from taking this for an outside move; the fall
// speed is already cleared here.
void Walker::teleport(const core::Vec3& position, const core::Quat& rotation) {
    transform().setPositionAndRotation(position, rotation);
    velocity_ = core::Vec3(0.f);
    grounded_ = false;
    lastFeet_ = position;
}

core::Vec3 Walker::moveDirection() const {
    if (!canMove || !input) return core::Vec3(0.f);
    core::Vec2 wish{input->moveX, input->moveY};
    const float amount = glm::length(wish);
    if (amount < 1e-4f) return core::Vec3(0.f);
    // Only long input is scaled down: (1, 1) becomes about (0.71, 0.71), so diagonals are no
    // faster, while a half-pushed stick still gives half speed.
    if (amount > 1.f) wish /= amount;
    core::Vec3 forward = head ? head->forward() : transform().forward();
    forward.y = 0.f;
    if (glm::length(forward) < 1e-4f) forward = transform().forward();  // looking straight up or down
    forward.y = 0.f;
    forward = glm::length(forward) < 1e-4f ? core::kForward : glm::normalize(forward);
    // Forward turned a quarter about the vertical: (0, 0, 1) gives (1, 0, 0).
    const core::Vec3 right{forward.z, 0.f, -forward.x};
    return (forward * wish.y + right * wish.x) * (input->sprintHeld ? sprintSpeed : walkSpeed);
}

core::Vec3 Walker::depenetrate(core::Vec3& feet, bool horizontalOnly) {
    auto& world = physics::PhysicsWorld::instance();
    const core::Transform* self = &transform();
    core::Vec3 total{0.f};
    // The tested capsule begins stepHeight above the feet, so low ledges do not block walking and
    // are left to the ground probe. The max() below keeps the segment from turning upside down on
    // a short walker.
    const float bottom = stepHeight + radius;
    const float top = std::max(height - radius, bottom);
    for (int pass = 0; pass < kDepenetrationPasses; ++pass) {
        core::Vec3 a = feet + core::kUp * bottom;
        core::Vec3 b = feet + core::kUp * top;
        // One sphere around the whole capsule finds the candidates; capsulePush then does the
        // exact test.
        world.overlapSphere(0.5f * (a + b), 0.5f * (top - bottom) + radius + kSkin, overlaps_, collisionMask);
        bool moved = false;
        for (physics::Collider* other : overlaps_) {
            if (!other || KitQuery::belongsTo(*other, self)) continue;
            core::Vec3 push = ColliderGeometry::capsulePush(*other, a, b, radius);
            // Sideways moves must not lift the walker onto what it bumps into.
            if (horizontalOnly) push.y = 0.f;
            if (glm::dot(push, push) < 1e-10f) continue;
            // Feet and both segment ends shift together, so the next collider is tested against
            // the corrected place. Further passes handle a push that leads into another collider.
            feet += push;
            a += push;
            b += push;
            total += push;
            moved = true;
        }
        if (!moved) break;
    }
    return total;
}

bool Walker::probeGround(const core::Vec3& feet, float below, float& groundY) {
    const core::Transform* self = &transform();
    // Rays start stepHeight above the feet, so they find floors from that height down to `below`
    // under the feet.
    const float reach = stepHeight + below;
    const float out = radius * kProbeSpread;
    const core::Vec3 offsets[] = {
        {0.f, 0.f, 0.f}, {out, 0.f, 0.f}, {-out, 0.f, 0.f}, {0.f, 0.f, out}, {0.f, 0.f, -out}};
    bool found = false;
    for (const core::Vec3& offset : offsets) {
        const core::Vec3 origin = feet + offset + core::kUp * stepHeight;
        const auto hit = KitQuery::firstHit(origin, -core::kUp, reach, collisionMask, self, hits_);
        // A ray that starts inside a box reports it at distance 0; that is a wall, not a floor.
        if (!hit || hit->distance <= 1e-4f || hit->normal.y < 0.5f) continue;
        // The highest floor among the five rays wins, so a step edge under one side already
        // carries the walker.
        if (!found || hit->point.y > groundY) groundY = hit->point.y;
        found = true;
    }
    return found;
}

void Walker::fixedUpdate() {
    const float dt = core::Time::deltaTime();
    if (dt <= 0.f) return;
    core::Vec3 feet = transform().position();
    // placed_ stays false until one step has finished, since lastFeet_ means nothing before that.
    if (placed_ && feet != lastFeet_) {
        // Moved by the game (level start point, cut-scene): no fall speed carried over.
        velocity_ = core::Vec3(0.f);
        grounded_ = false;
    }

    const core::Vec3 wish = moveDirection();
    // Replaced outright each step, so there is no sliding, and steering works in the air as well.
    velocity_.x = wish.x;
    velocity_.z = wish.z;
    if (grounded_ && velocity_.y <= 0.f) {
        velocity_.y = 0.f;
    } else {
        const float gravity = physics::PhysicsWorld::instance().gravity().y;
        velocity_.y = std::max(velocity_.y + gravity * dt, -maxFallSpeed);
    }

    const core::Vec3 move{velocity_.x * dt, 0.f, velocity_.z * dt};
    const float length = glm::length(move);
    // No piece is longer than half the radius, so a fast walker does not jump past a thin wall.
    // With radius 0.35 the limit is 0.175, and a move of 0.4 takes 3 pieces.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (0.5f * radius))));
    for (int i = 0; i < steps; ++i) {
        feet += move / static_cast<float>(steps);
        depenetrate(feet, true);
    }

    const float dy = velocity_.y * dt;
    // Grounded walkers also look a step down, so they follow stairs and slopes down.
    const float below = std::max(-dy, 0.f) + (grounded_ ? stepHeight : 0.f) + kSkin;
    float groundY = 0.f;
    // A rising walker never snaps to a floor. An airborne one lands only if this step's fall
    // reaches the floor: feet at 1.0 with dy -0.1 accept ground from 0.88 up.
    if (velocity_.y <= 0.f && probeGround(feet, below, groundY) && (grounded_ || groundY >= feet.y + dy - kSkin)) {
        feet.y = groundY;
        grounded_ = true;
        velocity_.y = 0.f;
    } else {
        feet.y += dy;
        grounded_ = false;
    }
    // Vertical pushes count this time, so floors and ceilings the probe did not settle are
    // resolved here.
    const core::Vec3 push = depenetrate(feet, false);
    if (push.y < -1e-4f && velocity_.y > 0.f) velocity_.y = 0.f;  // head against a ceiling
    if (push.y > 1e-4f && velocity_.y <= 0.f) {
        grounded_ = true;  // came to rest on something the rays missed
        velocity_.y = 0.f;
    }
    if (feet != transform().position()) transform().setPosition(feet);
    // Read back from the transform, so rounding in the stored position is not mistaken for a move
    // by the game.
    lastFeet_ = transform().position();
    placed_ = true;
}

void Walker::onTriggerEnter(physics::Collider& other) {
    if (GameHooks* hooks = Kit::hooks()) hooks->walkerTriggerEntered(*this, other);
}

void Walker::onTriggerExit(physics::Collider& other) {
    if (GameHooks* hooks = Kit::hooks()) hooks->walkerTriggerExited(*this, other);
}

}  // namespace fpskit
