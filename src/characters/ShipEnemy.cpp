/*
 * Drives a ship's soldier from calm patrol through alert to death. Each update first deals with a
 * hit reaction, then the gun, then movement, where BasicBehavior, Alerted and AlertMotions choose
 * between idling, walking, running and firing. The do... methods set agent speed, pose and canFire
 * together, and canFire is read at the next update. Alerts come from the detector's HitPoint or
 * from getDamage, and CanAlert sends them back through the detector to neighbouring ships.
 */
#include "characters/ShipEnemy.h"

#include <algorithm>
#include <cmath>

#include "characters/Facing.h"
#include "characters/HitPoint.h"
#include "menu/PlayerProgress.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/extras/OffScreenIndicator.h"
#include "platform/fpskit/Player.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

namespace characters {

// A ship joins this list in awake and leaves it in onDestroy, so a dead one remains listed until
// its object is destroyed.
const std::vector<core::Ref<ShipEnemy>>& ShipEnemy::all(core::Scene& scene) {
    return scene.list<ShipEnemy>().items();
}

HitPoint* ShipEnemy::detector() const {
    core::GameObject* object = Detector.get();
    return object ? object->getComponent<HitPoint>() : nullptr;
}

// The detector keeps its own copies of these settings, so call this again after changing any of
// them, as setNormalState does.
void ShipEnemy::setUpDetector() {
    if (HitPoint* d = detector()) d->doDetect(DetectorRange, canDetectPlayer, canAlertOther);
}

void ShipEnemy::awake() {
    gameObject().scene().list<ShipEnemy>().add(this);
    // Positions are copied once, so moving a waypoint object later has no effect. Empty references
    // are dropped, which shifts the indexes of the points after them.
    CurrentWaypoints.clear();
    for (const auto& point : Waypoints)
        if (const core::Transform* t = point.get()) CurrentWaypoints.push_back(t->position());
    enableRagdoll(true);
    setUpDetector();
    if (core::GameObject* muzzle = Muzzle.get()) muzzle->setActive(false);
}

void ShipEnemy::onDestroy() {
    gameObject().scene().list<ShipEnemy>().remove(this);
}

void ShipEnemy::start() {
    agent_ = getComponent<nav::NavAgent>();
    animator_ = getComponent<anim::Animator>();
    if (!AudioManager) AudioManager = getComponent<audio::AudioSource>();
    if (nav::NavAgent* agent = agent_.get();
        agent && currentIndex >= 0 && currentIndex < static_cast<int>(CurrentWaypoints.size()))
        agent->setDestination(CurrentWaypoints[static_cast<std::size_t>(currentIndex)]);
    if (auto* indicator = extras::OffScreenIndicator::instance()) {
        indicator->addIndicator(transform(), 0);
        markerAdded_ = true;
    }
}

// True holds the body parts kinematic, as in life; false releases them to fall. Inactive children
// are included.
void ShipEnemy::enableRagdoll(bool value) {
    for (physics::RigidBody* body : getComponentsInChildren<physics::RigidBody>(true)) {
        body->setKinematic(value);
        if (value) continue;
        body->gameObject().tag = "NPC";
        body->gameObject().layer = kIgnoreRaycastLayer;
    }
    // The detector is a trigger that has to follow its ship: in this physics a simulated body
    // would fall away from it, so it stays kinematic (which is what lets it meet what walks in).
    if (core::GameObject* d = Detector.get())
        if (auto* body = d->getComponent<physics::RigidBody>()) {
            body->setKinematic(true);
            d->tag = "NPC";
        }
}

void ShipEnemy::play(const std::vector<audio::ClipRef>& clips) {
    audio::AudioSource* source = AudioManager.get();
    if (!source || clips.empty()) return;
    // The upper bound is exclusive: three clips draw 0, 1 or 2.
    source->playOneShot(clips[static_cast<std::size_t>(core::Random::range(0, static_cast<int>(clips.size())))]);
}

void ShipEnemy::CanAlert(bool value) {
    // Set before the detector passes the alert on, because neighbours reached from there may query
    // back and must find this ship already alerted.
    Alerted = value;
    if (anim::Animator* animator = animator_ ? animator_.get() : getComponent<anim::Animator>()) {
        animator->setBool("Alerted", value);
        if (HitPoint* d = detector()) {
            d->alertOthers(canAlertOther);
            if (value) d->alertThoseInside();
        }
    }
    play(AlertAnnouncings);
}

// Clears the flags first, since setUpDetector copies them: the detector sphere ends up disabled
// and without permission to alert others.
void ShipEnemy::setNormalState() {
    canAlertOther = false;
    Alerted = false;
    canDetectPlayer = false;
    if (anim::Animator* animator = animator_.get()) animator->setBool("Alerted", false);
    setUpDetector();
    AlertMotions = AlertBehaviour::CHANGE_POSITIONS;
}

// ---- Poses ----------------------------------------------------------------------------------

void ShipEnemy::glideTo(float pose) {
    anim::Animator* animator = animator_.get();
    if (!animator) return;
    const float now = animator->getFloat("State_ID");
    const float step = speedOfChangeState * core::Time::deltaTime();
    // Moves the pose at a steady rate and lands on it exactly. With speedOfChangeState 4 and a
    // frame of 0.02 s the step is 0.08, so a glide from 2 to 3 goes to 2.08 first; copysign gives
    // the step its direction.
    animator->setFloat("State_ID", std::abs(pose - now) <= step ? pose : now + std::copysign(step, pose - now));
}

void ShipEnemy::stopAgent() {
    nav::NavAgent* agent = agent_.get();
    // Called every frame while standing, so an agent that has already stopped is left alone.
    if (!agent || agent->isStopped()) return;
    agent->speed = 0.f;
    agent->acceleration = kStopAcceleration;
    agent->setStopped(true);
}

void ShipEnemy::moveAgent(float speed) {
    nav::NavAgent* agent = agent_.get();
    if (!agent) return;
    // Writes to the agent only when something changes. The stopped test matters as well, since an
    // agent stopped elsewhere could still hold the wanted speed.
    if (agent->speed != speed || agent->isStopped()) {
        agent->speed = speed;
        agent->acceleration = kMoveAcceleration;
        agent->setStopped(false);
    }
}

void ShipEnemy::doIdle() {
    stopAgent();
    glideTo(static_cast<float>(idleID));
    canFire = false;
}

void ShipEnemy::doWalkNormal() {
    moveAgent(walkSpeed);
    glideTo(2.f);
    canFire = false;
}

void ShipEnemy::doRun() {
    moveAgent(runSpeed);
    glideTo(2.f);
    canFire = false;
}

// Only permits firing; the shot itself comes from the timer in update, at the next frame at the
// earliest.
void ShipEnemy::doFire() {
    stopAgent();
    if (AlertMotions == AlertBehaviour::FOLLOWER || AlertMotions == AlertBehaviour::CHANGE_POSITIONS) {
        glideTo(3.f);
    } else if (AlertMotions == AlertBehaviour::CROUCHER) {
        glideTo(4.f);
    }
    canFire = true;
}

// ---- Each frame ----------------------------------------------------------------------------

bool ShipEnemy::findPlayer() {
    // The tag search runs only while no player is held, and the found transform is kept for later
    // frames.
    if (!PlayerTaregt)
        if (core::GameObject* player = core::Engine::current().findWithTag("Player"))
            PlayerTaregt = &player->transform();
    return static_cast<bool>(PlayerTaregt);
}

void ShipEnemy::turnToPlayer() {
    const core::Transform* player = PlayerTaregt.get();
    if (!player) return;
    core::Vec3 look = player->position() - transform().position();
    // Height is dropped so the soldier turns about the vertical axis only and does not tilt toward
    // a player on another deck. A player straight above or below leaves no direction, and the turn
    // is skipped.
    look.y = 0.f;
    if (glm::length(look) < 1e-4f) return;
    const float t = std::clamp(speedOfLook * core::Time::deltaTime(), 0.f, 1.f);
    transform().setRotation(glm::slerp(transform().rotation(), Facing::along(look), t));
}

// False until nextWaypoint has chosen a point, and false again once followPlayer has sent the
// agent after the player.
bool ShipEnemy::headingForNextPoint() const {
    const nav::NavAgent* agent = agent_.get();
    return agent && nextPoint >= 0 && nextPoint < static_cast<int>(CurrentWaypoints.size()) &&
           agent->destination() == CurrentWaypoints[static_cast<std::size_t>(nextPoint)];
}

void ShipEnemy::countStay() {
    moveTime += core::Time::deltaTime();
    if (moveTime < StayTime) return;
    // Reset before the sequence starts, so another StayTime must pass before the next move.
    moveTime = 0.f;
    nextWaypointRun_ = startSequence(nextWaypoint());
}

void ShipEnemy::fire() {
    core::GameObject* muzzle = Muzzle.get();
    if (muzzle) muzzle->setActive(true);
    findPlayer();
    // The point on the player that enemies aim at, where there is one: aimed at his feet, a shot
    // from the deck below never clears the edge he stands on.
    if (!aimPoint_ && PlayerTaregt)
        if (core::GameObject* point = core::Engine::current().findWithTag("BulletPoint"))
            aimPoint_ = &point->transform();
    const core::Transform* player = aimPoint_ ? aimPoint_.get() : PlayerTaregt.get();
    const core::Vec3 origin = muzzle ? muzzle->transform().position() : transform().position();
    Hit = {};
    // Too short a distance cannot be normalized into a direction, so no ray is cast and Hit stays
    // empty.
    if (player && glm::length(player->position() - origin) > 1e-4f) {
        if (auto hit = physics::Physics::raycast(origin, glm::normalize(player->position() - origin), kShotRange))
            Hit = *hit;
    }
    if (Hit.collider) {
        if (Hit.collider->compareTag("Player")) {
            if (fpskit::Player* entry = damagePlayerRef.get()) {
                entry->damage(damageTopPlayer);
            } else {
                damagePlayerRef = Hit.collider->gameObject().getComponentInChildren<fpskit::Player>();
            }
        } else if (AlertMotions != AlertBehaviour::FOLLOWER) {
            AlertMotions = AlertBehaviour::FOLLOWER;  // something is in the way: come closer
        }
    }
    if (audio::AudioSource* source = AudioManager.get(); source && FireSound) source->playOneShot(FireSound);
}

void ShipEnemy::update() {
    if (Dead) return;
    nav::NavAgent* agent = agent_.get();
    if (anim::Animator* animator = animator_.get()) {
        const anim::AnimatorStateInfo state = animator->getCurrentStateInfo(0);
        if (state.isName("Hit_1") || state.isName("Hit_2") || (state.isName("Hit_3") && state.normalizedTime > 0.f)) {
            // Tells getDamage not to start another reaction or hit sound during this one.
            // Returning here also holds back firing and movement until the reaction ends.
            OnHit = true;
            stopAgent();
            return;
        }
    }
    OnHit = false;

    if (canFire) {
        // fireRate is the gap between shots in seconds: 0.2 allows at most five shots a second.
        // The muzzle object lit by a shot is switched off on the next frame that does not fire.
        fireTimer += core::Time::deltaTime();
        if (fireTimer >= fireRate) {
            fireTimer = 0.f;
            fire();
        } else if (core::GameObject* muzzle = Muzzle.get(); muzzle && muzzle->activeSelf()) {
            muzzle->setActive(false);
        }
    }

    if (BasicBehavior == Movement::WALKER) {
        // Time spent heading for the chosen point counts toward StayTime too, so a long walk
        // shortens the stay at its end.
        if (headingForNextPoint()) moveTime += core::Time::deltaTime();
        // Without an agent the distance is 0, which counts as arrived: the soldier idles when calm
        // and fires from where it stands when alerted.
        const float remaining = agent ? agent->remainingDistance() : 0.f;
        if (!Alerted) {
            if (remaining > kArrived) {
                doWalkNormal();
            } else {
                doIdle();
                countStay();
            }
            return;
        }
        if (!findPlayer()) return;
        if (AlertMotions == AlertBehaviour::FOLLOWER) {
            followPlayer();
        } else if (remaining <= kArrived) {
            doFire();
            turnToPlayer();
            countStay();
        } else {
            doRun();
        }
        return;
    }

    // Soldiers that are not walkers are moved from here only as followers. The switch to FOLLOWER
    // in fire() can bring them or a walker to followPlayer.
    if (AlertMotions != AlertBehaviour::FOLLOWER) return;
    if (!Alerted) {
        doIdle();
        return;
    }
    if (!PlayerTaregt) {
        findPlayer();
        return;
    }
    followPlayer();
}

// Needs PlayerTaregt to be set; both callers in update make sure of it.
void ShipEnemy::followPlayer() {
    nav::NavAgent* agent = agent_.get();
    // Planning a path costs more than the rest of the frame: only when the player has moved on.
    const core::Vec3 player = PlayerTaregt->position();
    // Compares the player with the agent's present destination, not with the soldier, so small
    // steps by the player keep the old path.
    if (agent && glm::distance(agent->destination(), player) > kReplanDistance) agent->setDestination(player);
    if ((agent ? agent->remainingDistance() : 0.f) < FireDistance) {
        doFire();
        turnToPlayer();
    } else {
        doRun();
    }
}

core::Sequence ShipEnemy::nextWaypoint() {
    const int count = static_cast<int>(CurrentWaypoints.size());
    if (count == 0) co_return;
    int chosen = currentIndex;
    if (!randomizePoints) {
        // Visits the points in order and wraps around: with three points, index 2 becomes (2 + 1)
        // % 3 = 0.
        currentIndex = (currentIndex + 1) % count;
        chosen = currentIndex;
    } else if (count >= 2) {
        // With fewer than two points every draw would be the current one: it stays where it is.
        chosen = core::Random::range(0, count);
        while (chosen == currentIndex) {
            co_await core::nextFrame();
            chosen = core::Random::range(0, count);
        }
    }
    nextPoint = std::clamp(chosen, 0, count - 1);
    if (nav::NavAgent* agent = agent_.get())
        agent->setDestination(CurrentWaypoints[static_cast<std::size_t>(nextPoint)]);
    if (Alerted) play(AlertAnnouncings);
}

// ---- Damage ---------------------------------------------------------------------------------

void ShipEnemy::getDamage(float value, physics::RigidBody* bodyPart) {
    // The ragdoll can still be hit until it is destroyed; returning here keeps the kill from being
    // counted twice.
    if (Dead) return;
    TotalHelath -= value;
    // Death needs a value below zero: 50 health less two head hits of 25 leaves 0, and the next
    // hit kills.
    if (TotalHelath < 0.f) {
        Dead = true;
        TotalHelath = 0.f;
        menu::PlayerProgress::otherEnemyKilled();
        if (core::GameObject* muzzle = Muzzle.get()) muzzle->setActive(false);
        if (audio::AudioSource* source = AudioManager.get(); source && DeadSound) source->playOneShot(DeadSound);
        stopAgent();
        // Only a marker that start() added is taken away.
        if (markerAdded_)
            if (auto* indicator = extras::OffScreenIndicator::instance()) indicator->removeIndicator(transform());
        if (anim::Animator* animator = animator_.get()) {
            animator->rebind();
            // The animator and the agent are switched off so that neither goes on driving the body
            // once physics takes it over.
            animator->setEnabled(false);
        }
        if (nav::NavAgent* agent = agent_.get()) agent->setEnabled(false);
        // Has to come before the push below, which applies only to a part that is no longer
        // kinematic.
        enableRagdoll(false);
        // Our ragdoll has no joints: a standing stack of parts would stay up, so the part hit is
        // knocked back and the rest topples with it.
        if (bodyPart && !bodyPart->isKinematic())
            bodyPart->addForce(-transform().forward() * kFallPush, physics::ForceMode::VelocityChange);
        core::Engine& engine = core::Engine::current();
        if (core::GameObject* gun = GunObject.get()) {
            // Detached with its world pose kept, so the gun drops on its own instead of following
            // the body. A collider and a rigid body are added where it has none.
            gun->transform().setParent(nullptr, true);
            if (!gun->getComponent<physics::BoxCollider>()) gun->addComponent<physics::BoxCollider>();
            auto* body = gun->getComponent<physics::RigidBody>();
            if (!body) body = gun->addComponent<physics::RigidBody>();
            body->setKinematic(false);
            body->addForce(core::kForward * hitForce, physics::ForceMode::Impulse);
            engine.destroy(gun, destroyTime);
        }
        engine.destroy(&gameObject(), destroyTime);
    }
    // On the killing hit the animator is already disabled, so no reaction is triggered, though a
    // hit sound still plays.
    if (!OnHit) {
        if (anim::Animator* animator = animator_.get(); animator && animator->enabled()) {
            // Clears the previous trigger in case it was never consumed, or an old reaction could
            // play later. The draw gives 1, 2 or 3, matching the Hit_ states tested in update.
            if (hitTrg > 0) animator->resetTrigger("Hit_" + std::to_string(hitTrg));
            hitTrg = core::Random::range(1, 4);
            animator->setTrigger("Hit_" + std::to_string(hitTrg));
        }
        play(hitSounds);
    }
    // Runs after a killing hit as well, so a calm soldier shot dead at once can still alert its
    // neighbours if its detector may pass alerts on.
    if (!Alerted) CanAlert(true);
}

}  // namespace characters
