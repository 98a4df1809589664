/*
 * Moves a character round its points and handles its death. The walk() sequence picks destinations
 * while update() detects arrival, and they meet in isPathComplete: true while under way, set to
 * false by update() to let the sequence go on. Damage arrives through DamageApply(), which calls
 * Death() once to end the walk, schedule removal and report the lost mission.
 */
#include "characters/CivilianBehavior.h"

#include <spdlog/spdlog.h>

#include "mission/GameController.h"
#include "mission/LevelController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavAgent.h"

namespace characters {

void CivilianBehavior::start() {
    agent = getComponent<nav::NavAgent>();
    anim = getComponent<anim::Animator>();
    walk_ = startSequence(walk());
}

core::Sequence CivilianBehavior::walk() {
    while (true) {
        spdlog::debug("Is Path Complete At Start CO{}", isPathComplete ? "True" : "False");
        isPathComplete = true;
        // The validator asks for a point at least; a civilian made in code without one stands.
        if (!patrollingPoints.empty()) {
            // Brings an index set from outside back into range before it is used.
            if (patrolIndex < 0 || patrolIndex >= static_cast<int>(patrollingPoints.size())) patrolIndex = 0;
            if (const core::Transform* point = patrollingPoints[patrolIndex].get()) GoToDest(*point);
            // Advanced on departure, so on arrival patrolIndex already names the following point.
            // Of four points, reaching point 1 leaves it at 2, which is the screaming cry.
            patrolIndex = (patrolIndex + 1) % static_cast<int>(patrollingPoints.size());
        }
        while (isPathComplete) co_await core::seconds(0.1f);
        spdlog::debug("Is Path Complete OuterFalse");
        co_await core::seconds(2.f);
    }
}

void CivilianBehavior::GoToDest(const core::Transform& point) {
    if (nav::NavAgent* a = agent.get()) {
        a->setStopped(false);
        a->setDestination(point.position());
    }
    setPose(kWalking);
}

void CivilianBehavior::setPose(int value) {
    if (anim) anim->setInteger("Civilian", value);
}

const audio::ClipRef* CivilianBehavior::cryFor(int nextIndex) const {
    switch (nextIndex) {
        case 2:
            return &screamingSound;
        case 3:
            return &dontShootSound;
        case 4:
        case 6:
            return &helpSound;
        case 5:
            return &help2Sound;
        default:
            return nullptr;
    }
}

void CivilianBehavior::update() {
    nav::NavAgent* a = agent.get();
    // After death this keeps the walking or standing pose from replacing the dead one.
    if (!a || isDead) return;
    if (a->remainingDistance() > kArrivalDistance) {
        a->setStopped(false);
        a->speed = speed;
        setPose(kWalking);
        // Armed while travelling and cleared on arrival, so a cry plays once per leg and not on
        // each frame spent standing.
        isSound = true;
        isPathComplete = true;
        return;
    }
    if (isSound && audioSource) {
        if (const audio::ClipRef* cry = cryFor(patrolIndex); cry && *cry) audioSource->playOneShot(*cry, 0.5f);
    }
    isSound = false;
    a->setStopped(true);
    setPose(kStanding);
    isPathComplete = false;
}

void CivilianBehavior::DamageApply(float damage, const core::Vec3& /*attackDir*/, const core::Vec3& /*attackerPos*/,
                                   core::Transform* /*attacker*/, bool /*isPlayer*/, bool /*isExplosion*/,
                                   bool /*isHead*/) {
    if (health > 0.f) {
        health -= damage;
        // Brief by design of the flow: while the civilian lives and has an agent, the next
        // update() sets walking or standing again.
        setPose(kHit);
    }
    // killCOunt lets Death() run once, however many hits follow. From health 100, two hits of 60
    // leave 40 and then -20, which is set to 0.
    if (health <= 0.f && !killCOunt) {
        isDead = true;
        killCOunt = true;
        health = 0.f;
        Death();
    }
}

void CivilianBehavior::Death() {
    if (audioSource && deathSound) audioSource->playOneShot(deathSound, 0.5f);
    setPose(kDead);
    // Left running, the sequence could send the body to its next point and set the walking pose.
    stopSequence(walk_);
    core::Engine& engine = core::Engine::current();
    if (nav::NavAgent* a = agent.get()) engine.destroy(a);
    // The removal delay of 4 seconds must stay longer than the 1.5 seconds before game over, as
    // the pending call belongs to this object.
    engine.destroy(&gameObject(), kRemoveAfter);
    mission::GameController* gc = mission::GameController::Instance.get();
    if (gc && gc->currentLevel) gc->currentLevel->isCivilianKill = true;
    invoke("setGameOver", kDeathToGameOver, [] {
        // Looked up again when the delay ends, because the controller may have gone by then.
        if (mission::GameController* controller = mission::GameController::Instance.get())
            controller->setGameOver(mission::FailureCause::civilian);
    });
}

}  // namespace characters
