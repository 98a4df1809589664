/*
 * Runs a character through a list of points and replaces it with a posed ragdoll when it dies.
 * start() sets off for the first point, and fixedUpdate() calls Run() on each arrival to take the
 * next. Die() creates the ragdoll, copies the pose, pushes its bodies and then removes this
 * object.
 */
#include "characters/Civilian.h"

#include <string_view>

#include "mission/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/RigidBody.h"

namespace characters {

void Civilian::start() {
    animator = getComponent<anim::Animator>();
    if (mission::GameController* gc = mission::GameController::Instance.get(); gc && gc->fpsPlayer)
        player = &gc->fpsPlayer->gameObject();
    navMeshAgent = getComponent<nav::NavAgent>();
    // Set before Run(), which clears it again at once when the route is empty.
    if (animator) animator->setBool("Run", true);
    Run();
}

// The index names the next point to visit. With three points, the first three calls set
// destinations and leave it at 3; the fourth clears the animation bool, and later calls do
// nothing.
void Civilian::Run() {
    if (currentRunningPoints < static_cast<int>(runningPoints.size())) {
        const core::Transform* point = runningPoints[currentRunningPoints++].get();
        if (point && navMeshAgent) navMeshAgent->setDestination(point->position());
    } else if (animator && animator->getBool("Run")) {
        animator->setBool("Run", false);
    }
}

void Civilian::fixedUpdate() {
    nav::NavAgent* agent = navMeshAgent.get();
    // Distance is judged once the path is ready, so that a destination just set is not taken for
    // reached.
    if (!agent || agent->pathPending()) return;
    // The agent brakes to a halt within its arrival tolerance of the end: that is "there".
    if (agent->remainingDistance() <= nav::NavAgent::kArrivalTolerance) Run();
}

void Civilian::CopyTransformsRecurse(const core::Transform& source, core::Transform& ragdoll) {
    // The parent is placed before its children, because moving it carries them along.
    ragdoll.setPositionAndRotation(source.position(), source.rotation());
    if (source.gameObject().activeSelf()) ragdoll.gameObject().setActive(true);
    for (core::Transform* child : ragdoll.children()) {
        for (const core::Transform* match : source.children()) {
            if (match->gameObject().name != child->gameObject().name) continue;
            CopyTransformsRecurse(*match, *child);
            // The first child with the same name wins; a ragdoll part without a match keeps its
            // template pose.
            break;
        }
    }
}

void Civilian::push(core::GameObject& ragdoll) const {
    const core::Vec3 at = transform().position();
    const core::Vec3 playerAt = player ? player->transform().position() : at;
    // Measuring from 2.5 below the player tilts the push upwards. For a civilian 10 away on level
    // ground the direction is about 0.97 outwards and 0.24 up; with no player it is straight up.
    const core::Vec3 below = playerAt - core::Vec3(0.f, 2.5f, 0.f);
    // Normalizing a near-zero vector would give unusable numbers, hence the fixed fallback
    // directions.
    const core::Vec3 away = glm::length(at - below) > 1e-4f ? glm::normalize(at - below) : core::kUp;
    const core::Vec3 fromPlayer = glm::length(at - playerAt) > 1e-4f ? glm::normalize(at - playerAt) : core::kForward;
    for (physics::RigidBody* body : ragdoll.getComponentsInChildren<physics::RigidBody>()) {
        body->addForce(away * core::Random::range(5.f, 10.f), physics::ForceMode::Impulse);
        const std::string_view name = body->gameObject().name;
        // A blast gives a matching spine part a second impulse, 9.5 to 17.5 in all. Otherwise the
        // exactly named spine gets 50 directly away from the player on top of the first.
        if (explosionCheck && name.find("Spine2") != std::string_view::npos)
            body->addForce(away * core::Random::range(4.5f, 7.5f), physics::ForceMode::Impulse);
        else if (!explosionCheck && name == "mixamorig:Spine2")
            body->addForce(fromPlayer * 50.f, physics::ForceMode::Impulse);
    }
}

void Civilian::Die() {
    if (gameObject().isDestroyRequested()) return;  // a second blast in the same frame
    core::Engine& engine = core::Engine::current();
    if (deadTemplate) {
        core::GameObject* ragdoll = engine.instantiate(deadTemplate, transform().position(), transform().rotation());
        if (ragdoll) {
            deadRagdoll = ragdoll;
            CopyTransformsRecurse(transform(), ragdoll->transform());
            // The pushes go to the ragdoll just made, never to the template it came from.
            push(*ragdoll);
        }
    }
    // Comes last, since the pose and position above are read from this object.
    engine.destroy(&gameObject());
}

}  // namespace characters
