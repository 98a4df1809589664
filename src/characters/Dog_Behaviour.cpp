/*
 * Runs a guard dog from two sides that meet in `isPathComplete`: the patrol() sequence picks a
 * point and waits, and update() measures distances each frame and tells it when the dog has
 * arrived. The same update() can override the patrol's destination with a chase or a return to
 * `Enemy`. A catch stops the agent and starts a delayed call that ends the mission. start() must
 * run first, since it fetches the agent and the clip player.
 */
#include "characters/Dog_Behaviour.h"

#include <spdlog/spdlog.h>

#include "mission/GameController.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/Camera.h"

namespace characters {

float Dog_Behaviour::chaseDistance(int mode) {
    switch (mode) {
        case 1:
            return 7.f;
        case 2:
            return 9.f;
        case 3:
            return 13.f;
        default:
            return 0.f;
    }
}

void Dog_Behaviour::start() {
    agent = getComponent<nav::NavAgent>();
    anim = getComponent<anim::ClipPlayer>();
    if (!Target)
        if (mission::GameController* gc = mission::GameController::Instance.get())
            Target = gc->mainPlayer ? gc->mainPlayer : gc->fpsPlayer;  // the feet, as the dog measures
    startSequence(patrol());
    gameover = false;
    if (anim::ClipPlayer* clips = anim.get()) {
        clips->setSpeed("Walk", 1.56f);
        clips->setSpeed("IdleA", 1.5f);
        clips->crossFade("IdleA");
    }
}

void Dog_Behaviour::GoToDest(const core::Transform& point) {
    if (nav::NavAgent* a = agent.get()) {
        a->setStopped(false);
        a->setDestination(point.position());
    }
    if (anim) anim->crossFade("Walk");
}

core::Sequence Dog_Behaviour::patrol() {
    while (true) {
        // True means the dog is still on its way: update() sets it to false on arrival, which
        // releases the wait below.
        isPathComplete = true;
        if (!PetrollingPoints.empty()) {
            // The index is a public field and may not fit the list, so it is brought back to 0
            // before use; with 3 points it then runs 0, 1, 2, 0.
            if (petrolIndex < 0 || petrolIndex >= static_cast<int>(PetrollingPoints.size())) petrolIndex = 0;
            if (const core::Transform* point = PetrollingPoints[petrolIndex].get()) GoToDest(*point);
            petrolIndex = (petrolIndex + 1) % static_cast<int>(PetrollingPoints.size());
        }
        while (isPathComplete) co_await core::seconds(0.1f);
        co_await core::seconds(delay);
    }
}

// The agent is used without a null test, so callers must have checked it, as update() does.
void Dog_Behaviour::headFor(const core::Vec3& at, float pace, const char* clip) {
    nav::NavAgent* a = agent.get();
    a->setStopped(false);
    a->speed = pace;
    a->setDestination(at);
    if (anim) anim->crossFade(clip);
}

void Dog_Behaviour::update() {
    nav::NavAgent* a = agent.get();
    if (!a || !Target) return;
    dist = glm::distance(Target->position(), transform().position());
    // Arrival ends the frame here, so chase and catch are judged only while more than 0.5 units of
    // path remain.
    if (a->remainingDistance() <= kArrived) {
        a->setStopped(true);
        if (anim) anim->crossFade("IdleA");
        isPathComplete = false;
        return;
    }
    if (const float chase = chaseDistance(levelMode); chase > 0.f) {
        // At a distance of 8, mode 2 chases (8 < 9) while mode 1 sends the dog to `Enemy`, if one
        // is set.
        if (dist < chase) {
            headFor(Target->position(), speed_fast, "Run");
            spdlog::debug("Distance < than 7");
            if (levelMode == 1) setTarget = true;
        } else if (Enemy) {
            headFor(Enemy->position(), speed_normal, "Walk");
            isPathComplete = true;
        }
    }
    // This has to come after the chase block, which may have released the agent and started "Run"
    // in this same frame; the stop and "Graze" then win.
    if (dist <= kCatchDistance && !gameover && setTarget) {
        spdlog::debug("Distance less than 1");
        a->setStopped(true);
        isPathComplete = false;
        turnViewToDog();
        if (anim) anim->crossFade("Graze");
        spdlog::debug("Player Deducted by Dog");
        // The block runs again each frame while the player is close, so the test keeps a single
        // countdown pending.
        if (!isInvoking("caught"))
            invoke("caught", kCatchToGameOver, [this] {
                gameover = true;
                // The catch ends the mission through the one game-over path.
                if (mission::GameController* gc = mission::GameController::Instance.get())
                    gc->setGameOver(mission::FailureCause::death);
            });
    }
}

// Needs `Target` to be set. Without a camera under it nothing turns, and without "bone3" the view
// goes to the dog's own position.
void Dog_Behaviour::turnViewToDog() {
    render::Camera* eye = Target->gameObject().getComponentInChildren<render::Camera>();
    if (!eye) return;
    const core::Transform* bone = transform().find("bone3");
    eye->transform().lookAt(bone ? bone->position() : transform().position());
}

}  // namespace characters
