/*
 * Runs one enemy soldier from set-up to death. A delayed set-up names his category and starts his
 * first posture; after that each frame counts down a flash, fires while the animator's "IsShoot"
 * is on, and lets TerroristBehaviours turn him and notice his arrival. The first hit alerts the
 * soldiers in the scene's list, and each drops his patrol for the combat sequence his name
 * selects. Those sequences call back into the postures and waypoint steps here, so both sides
 * share CurrentBehave, the wait flags and the animator. Death stops the sequences and leaves a
 * body suited to the level.
 */
#include "characters/TerroristController.h"

#include "platform/core/Scene.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "characters/EnemyLocator.h"
#include "characters/Facing.h"
#include "characters/SoldierPose.h"
#include "characters/TerroristBehaviours.h"
#include "characters/TerroristPosture.h"
#include "mechanics/ActionCamera.h"
#include "menu/PlayerProgress.h"
#include "mission/GameController.h"
#include "mission/LevelController.h"
#include "mission/UIController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/extras/OffScreenIndicator.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Physics.h"

namespace characters {

namespace {

// Read by every soldier every frame.
constexpr anim::ParameterId kIsDead{"IsDead"};
constexpr anim::ParameterId kIsShoot{"IsShoot"};

// The category name set at set-up; the combat behaviour is chosen by it. Select and CustomCover
// keep the name the level gave.
const char* categoryName(TerroristController::Enemies category) {
    using E = TerroristController::Enemies;
    switch (category) {
        case E::Chief:
            return "Chiefs";
        case E::Commandor:
            return "Commandors";
        case E::Soldier:
            return "Soldiers";
        case E::Ranger:
            return "Rangers";
        case E::Roof:
            return "RoofTarget";
        case E::rocketLauncher:
            return "rocketLauncher";
        case E::Tactical:
            return "Tactical";
        case E::TacticalExpert:
            return "TacticalExpert";
        // A null here leaves MyName alone in setup(), so a soldier of these two categories fights
        // only if his own name is one that TerroristBehaviours::forName() knows.
        case E::Select:
        case E::CustomCover:
            return nullptr;
    }
    return nullptr;
}

}  // namespace

// Holds the enabled soldiers of one scene, since onEnable() adds and onDisable() removes. It is
// the live list, not a copy, so enabling or disabling a soldier during a walk changes it.
const std::vector<core::Ref<TerroristController>>& TerroristController::all(core::Scene& scene) {
    return scene.list<TerroristController>().items();
}

void TerroristController::awake() {
    // The starting values are kept because the working ones are used up: flashTime counts down and
    // is refilled from initialFlashTime, and totalhealth is what the health bar divides by.
    initialFlashTime = flashTime;
    totalhealth = Health;
    HealthLocator = getComponent<EnemyLocator>();
    audioController = getComponent<audio::AudioSource>();
    navAgent = getComponent<nav::NavAgent>();
    // The second source carries voices and reload sounds while audioController carries the shots,
    // so gunfire does not make isSoundPlaying() report the soldier as busy. The first source is
    // looked up before this one is added, so the lookup cannot return the new one.
    auto* second = gameObject().addComponent<audio::AudioSource>();
    second->playOnAwake = false;
    audioSouce = second;
    FireBurst = FireClipSize;
    Anim = getComponentInChildren<anim::Animator>();
    setAnimFloat("InputMagnitude", 0.f);
}

void TerroristController::onEnable() {
    gameObject().scene().list<TerroristController>().add(this);
    if (auto* indicator = extras::OffScreenIndicator::instance()) indicator->addIndicator(transform(), 0);
}

void TerroristController::onDisable() {
    gameObject().scene().list<TerroristController>().remove(this);
}

void TerroristController::start() {
    aCamera = mechanics::ActionCamera::instance;
    // A player target that is already set wins; the tag is searched only when there is none.
    // Without a target the soldier neither turns nor fires, as the aiming and firing methods check
    // for null.
    if (!player)
        if (core::GameObject* point = core::Engine::current().findWithTag("BulletPoint")) player = &point->transform();
    invoke("setup", kSetupDelay, [this] { setup(); });
}

void TerroristController::setup() {
    if (EnemyLocator* bar = HealthLocator.get()) bar->updateBarValue(1.f);
    // getAlert() does nothing unless this is set, and it picks the behaviour by MyName, so both
    // are settled before the alertInStart check at the end.
    canAlertOther = true;
    if (const char* name = categoryName(TypeOfEnemies)) MyName = name;
    switch (CurrentBehave) {
        case Behave::STANDING:
            standing();
            break;
        case Behave::AIMING_RANDOM:
        case Behave::StandingRoof:
            aiming();
            break;
        case Behave::WALKING:
            // The patrol is a sequence that keeps going round; the other starting kinds call their
            // posture once and leave the rest to the frame tick.
            startSequence(TerroristBehaviours::_roaming(*this));
            break;
        case Behave::AIMING_WALKING:
            aiming();
            walking();
            break;
        case Behave::AIMING_WALKING_PLAYER:
            aimingToPlayer();
            walking();
            break;
        case Behave::RUNING:
            runing("Alert");
            break;
        case Behave::AIMING_RUNING:
            aiming();
            runing("Alert");
            break;
        case Behave::AIMING_RUNING_PLAYER:
            aimingToPlayer();
            runing("Alert");
            break;
        default:
            break;
    }
    // Comes last because getAlert() stops all sequences: a patrol started just above gives way to
    // the combat behaviour instead of competing with it for the agent.
    if (alertInStart) getAlert();
}

// The order matters: a dead soldier does nothing, the bullet camera can still freeze a soldier on
// the last bullet, and only then do flash, fire and behaviour follow. isActionCamera keeps the
// freeze from being repeated on every frame of the shot.
void TerroristController::update() {
    if (isDeadEnemy) return;
    if (!aCamera) aCamera = mechanics::ActionCamera::instance;
    if (aCamera && aCamera->StartActionCamera && !isActionCamera) freezeForBulletCamera();
    const mission::LevelController* level = currentLevel();
    if ((level && level->isLastBullet) || animBool(kIsDead)) return;
    if (isFlashed) {
        flashTime -= core::Time::deltaTime();
        if (flashTime <= 0.f) {
            isFlashed = false;
            setAnimBool("isFlash", false);
            flashTime = initialFlashTime;
        }
    }
    const mission::GameController* gc = mission::GameController::Instance.get();
    // Firing comes before the dispatch, so "IsShoot" as switched by this frame's dispatch first
    // counts in the next update. Nobody fires before the mission has started, even with the flag
    // on.
    if (animBool(kIsShoot) && gc && gc->isMissionStarted) FireAtPlayer();
    TerroristBehaviours::dispatch(*this);
}

void TerroristController::freezeForBulletCamera() {
    stopAgent();
    if (anim::Animator* animator = Anim.get()) animator->setEnabled(false);
    isActionCamera = true;
    // A sequence still running would set the agent going again under the slow-motion bullet.
    stopAllSequences();
    spdlog::info("Called Slow Motion");
}

// The game controller's level goes first and the level's own instance is the fallback. Both can be
// missing, so callers check for null.
mission::LevelController* TerroristController::currentLevel() const {
    if (const mission::GameController* gc = mission::GameController::Instance.get())
        if (gc->currentLevel) return gc->currentLevel.get();
    return mission::LevelController::instance.get();
}

// ---- Animator and agent --------------------------------------------------------------------

void TerroristController::setAnimFloat(anim::ParameterId name, float value) {
    if (anim::Animator* animator = Anim.get()) animator->setFloat(name, value);
}

void TerroristController::setAnimBool(anim::ParameterId name, bool value) {
    if (anim::Animator* animator = Anim.get()) animator->setBool(name, value);
}

void TerroristController::setAnimTrigger(anim::ParameterId name) {
    if (anim::Animator* animator = Anim.get()) animator->setTrigger(name);
}

bool TerroristController::animBool(anim::ParameterId name) const {
    const anim::Animator* animator = Anim.get();
    // Without an animator every flag reads false: such a soldier passes the "IsDead" checks but
    // never fires, because update() needs "IsShoot" to be true.
    return animator && animator->getBool(name);
}

void TerroristController::stopAgent() {
    if (nav::NavAgent* agent = navAgent.get()) agent->setStopped(true);
}

void TerroristController::resumeAgent() {
    if (nav::NavAgent* agent = navAgent.get()) agent->setStopped(false);
}

void TerroristController::setAgentSpeed(float speed) {
    if (nav::NavAgent* agent = navAgent.get()) agent->speed = speed;
}

void TerroristController::headFor(const core::Vec3& point) {
    // The point is remembered even when the agent cannot take it now, because stepAlong() compares
    // against it to tell a new destination from the one already given.
    destination_ = point;
    hasDestination_ = true;
    if (nav::NavAgent* agent = navAgent.get(); agent && agent->isActiveAndEnabled()) agent->setDestination(point);
}

bool TerroristController::arrived() const {
    const nav::NavAgent* agent = navAgent.get();
    // Having no working agent counts as having arrived. The behaviours poll flags that the frame
    // tick clears only on arrival, so answering false would leave them waiting for good.
    if (!agent || !agent->isActiveAndEnabled()) return true;
    // While the path is still being worked out there is no distance to judge by, and the no-path
    // test below would take the soldier for arrived before he set off.
    if (agent->pathPending()) return false;
    // No path: nothing was asked of the agent, or the point is off the mesh; either way the
    // soldier is as far as it gets.
    if (!agent->hasPath()) return true;
    return agent->remainingDistance() <= kArrivedDistance;
}

// ---- Postures ------------------------------------------------------------------------------

void TerroristController::stoped() {
    if (animBool(kIsDead)) return;
    TerroristPosture::stopped.applyTo(*this);
}

void TerroristController::standing() {
    if (animBool(kIsDead)) return;
    stoped();
    if (StandingAnim.empty()) return;
    const int last = static_cast<int>(StandingAnim.size()) - 1;
    // The upper end of the draw is exclusive, hence last + 1: with three poses last is 2 and the
    // draw gives 0, 1 or 2. A fixed index outside the list is pulled to its nearest end.
    const int pose = randomStanding ? core::Random::range(0, last + 1) : std::clamp(indexOfStandingAnim, 0, last);
    setAnimFloat("StandingPose", StandingAnim[static_cast<std::size_t>(pose)]);
}

void TerroristController::defaultAnim() {
    if (animBool(kIsDead)) return;
    TerroristPosture::atRest.applyTo(*this);
}

// Unlike the other postures it goes ahead whatever "IsDead" says.
void TerroristController::RunningAnim() {
    TerroristPosture::running.applyTo(*this);
}

void TerroristController::walking() {
    if (animBool(kIsDead)) return;
    if (!WalkingPoints.empty()) TerroristPosture::walking.applyTo(*this);
    SetNavMeshAgentWalkingPoint();
    // Set after the posture, so walkSpeed stands over any speed the posture gave the agent.
    setAgentSpeed(walkSpeed);
}

void TerroristController::runing(std::string_view name) {
    // Only picks the list to step along; any other name does nothing. The running animation starts
    // inside the two steps, and only when a new point was handed out, so a soldier already sent to
    // his last point does not run on the spot.
    if (animBool(kIsDead)) return;
    if (name == "Cover") {
        SetAgentCoverPoint();
    } else if (name == "Alert") {
        SetAgentAlertPoint();
    }
}

// ---- Aiming --------------------------------------------------------------------------------

void TerroristController::aiming() {
    if (animBool(kIsDead)) return;
    const float t = static_cast<float>(core::Time::time());
    // Both angles follow one sine, so the rifle sweeps along a slanted line. With aimingX 30 and
    // aimingY 20, a sine of -1 gives 30 degrees to the negative side and height 0, a sine of 0
    // gives 0 and 10, and a sine of 1 gives 30 and 20: the height never drops below zero for a
    // positive aimingY.
    valueAimX = std::sin(t) * aimingX;
    valueAimY = aimingY * (std::sin(t) + 1.f) * 0.5f;
    setAnimFloat("VerAimAngle", valueAimY);
    setAnimFloat("HorAimAngle", valueAimX);
}

void TerroristController::aimingToPlayer() {
    if (animBool(kIsDead)) return;
    if (const core::Transform* target = player.get()) {
        const core::Vec3 d = target->position() - transform().position();
        // Covers a share of the remaining turn each frame: at 60 frames a second about a sixth.
        // The cap at 1 makes any frame longer than 0.1 s land exactly on the target instead of
        // turning past it.
        const float t = std::min(1.f, 10.f * core::Time::deltaTime());
        transform().setRotation(glm::slerp(transform().rotation(), Facing::along(d), t));
    }
    // The turn above has already happened, so a reloading soldier keeps facing the player.
    // Returning here only keeps "IsShoot" from being switched on again over the reload; switching
    // it off is left to the behaviours.
    if (const anim::Animator* animator = Anim.get()) {
        const anim::AnimatorStateInfo reload = animator->getCurrentStateInfo(kReloadLayer);
        if (reload.isName(kReloadState) && reload.normalizedTime > 0.f) return;
    }
    // A soldier on its way to a firing point holds fire until it gets there.
    if (CurrentBehave == Behave::TacticalMoveAndFire && !MoveAndFireWaitNext) return;
    setAnimBool("IsShoot", true);
}

void TerroristController::StandingAimingToPlayer() {
    // Turns the soldier and sets his aim angles but leaves "IsShoot" alone: openFireFor() switches
    // it on when it puts him in the Crouching kind, and ceaseFire() switches it off.
    if (animBool(kIsDead)) return;
    const core::Transform* target = player.get();
    if (!target) return;
    const core::Vec3 own = transform().position();
    const core::Vec3 other = target->position();
    float angle = 0.f;
    if (glm::length(own) > 1e-6f && glm::length(other) > 1e-6f)
        angle = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(own), glm::normalize(other)), -1.f, 1.f)));
    setAnimFloat("VerAimAngle", angle);
    setAnimFloat("HorAimAngle", angle);
    const core::Vec3 d = other - own;
    const float t = std::min(1.f, 10.f * core::Time::deltaTime());
    // The height difference is dropped, so he turns only about the vertical and does not tip over
    // towards a player above or below him.
    transform().setRotation(glm::slerp(transform().rotation(), Facing::along({d.x, 0.f, d.z}), t));
}

// ---- Waypoints -----------------------------------------------------------------------------

bool TerroristController::stepAlong(std::vector<core::Ref<core::Transform>>& points, int& next, bool wrap) {
    // Hands the agent the point at next and then moves next on, so the index names the point to
    // come, not the one being walked to. True means a new destination was given. With three points
    // and no wrapping, calls give points 0, 1 and 2 and next stays at 2; a fourth call finds point
    // 2 already set and returns false. With wrapping the fourth call gives point 0 again.
    if (points.empty()) return false;
    const int last = static_cast<int>(points.size()) - 1;
    next = std::clamp(next, 0, last);
    const core::Transform* point = points[static_cast<std::size_t>(next)].get();
    if (!point) return false;
    const core::Vec3 at = point->position();
    if (hasDestination_ && destination_ == at) return false;
    headFor(at);
    if (next < last) {
        ++next;
    } else if (wrap) {
        next = 0;
    }
    return true;
}

void TerroristController::SetNavMeshAgentWalkingPoint() {
    stepAlong(WalkingPoints, walkingIndex, true);
}

void TerroristController::SetNavMoveWhileFire() {
    stepAlong(MoveWhileFire, MoveWhileFireIndex, true);
}

void TerroristController::SetAgentCoverPoint() {
    // isGoToCover is set only once a cover point has really been given; TacticalEnemyBehaviour
    // reads it to decide whether to wait out CoverDelay in cover.
    if (!stepAlong(CoverPoints, CurrentCoverPoint, PingPong)) return;
    RunningAnim();
    isGoToCover = true;
}

void TerroristController::SetAgentAlertPoint() {
    if (canCrouch) return;
    // Read before stepAlong() moves the index. With three points, the call that sends him to point
    // 1 leaves the index at 2, so testing afterwards would call the points used up one too early.
    // An empty list also makes this true, but stepAlong() then returns false and canCrouch stays
    // off.
    const bool toLast = runningIndex >= static_cast<int>(AlertPoints.size()) - 1;
    if (!stepAlong(AlertPoints, runningIndex, PingPong)) return;
    RunningAnim();
    // From here on this method returns at once, and _roaming_standing_shooting() changes over to
    // crouching and firing from where he stands.
    if (toLast && !PingPong) canCrouch = true;
}

// ---- Firing --------------------------------------------------------------------------------

void TerroristController::FireAtPlayer() {
    // Runs only on frames with "IsShoot" on, so the time towards the next shot stands still while
    // he holds fire.
    bulletTime += core::Time::deltaTime();
    const core::Transform* target = player.get();
    if (!target) return;
    // The ray decides only the shot that is due, so it is cast on that frame alone: with a hundred
    // soldiers aiming, a ray each per frame was a third of the frame for results nobody read.
    if (bulletTime <= fireRate) return;
    // The time beyond fireRate is dropped, not carried over. With a fireRate of 0.5 and frames of
    // 0.04 s, a shot goes off on the 13th frame, at 0.52 s.
    bulletTime = 0.f;
    // A round is spent whether or not the ray reaches the player. reloadIfEmpty() treats a count
    // of zero or less as empty and fills it again between bursts, so the count may pass below zero
    // during one.
    FireBurst -= 1;
    const core::Vec3 origin = bulletSpawnPoint ? bulletSpawnPoint->position() : transform().position();
    const core::Vec3 aim = target->position() - origin;
    // Cleared first, so a ray that meets nothing, or one not cast because the target sits on the
    // muzzle, cannot reuse the collider of the previous shot.
    hit = {};
    if (glm::length(aim) > 1e-6f) {
        // The soldier's own zones are not in the way of its own shot.
        if (auto past = physics::Physics::raycastPast(transform(), origin, glm::normalize(aim), kShotRange))
            hit = *past;
    }
    // Whatever the ray meets first decides: with a wall in between there is no tracer, sound or
    // damage.
    if (!hit.collider || !hit.collider->compareTag("Player")) return;

    if (bullet) {
        // The spread turns only the spawned bullet. The damage further down was settled by the
        // straight ray and does not depend on it.
        const float pitch = core::Random::range(-bulletInaccuracy, bulletInaccuracy);
        const float yaw = core::Random::range(-bulletInaccuracy, bulletInaccuracy);
        const core::Quat rotation = Facing::along(aim) * core::quatFromEulerDegrees({pitch, yaw, 0.f});
        if (core::GameObject* tracer = core::Engine::current().instantiate(bullet, origin, rotation);
            tracer && isFlashed) {
            // A flashed soldier's bullet starts away from the muzzle by whole units on each axis,
            // as the draw is between integers: for 2 that is -2 to 1.
            const int n = bulletInaccuracyWhileFlashed;
            const core::Vec3 scatter(core::Random::range(-n, n), core::Random::range(-n, n),
                                     core::Random::range(-n, n));
            tracer->transform().setPosition(origin + scatter);
        }
    }
    if (static_cast<std::size_t>(index) < FireSound.size()) {
        // The HUD's hit marker points back along this shot.
        if (mission::UIController* hud = mission::UIController::Instance.get()) hud->hitFlash.markShooter(origin);
        if (mission::GameController* gc = mission::GameController::Instance.get()) gc->takePlayerDamage(kShotDamage);
        if (audio::AudioSource* source = audioController.get()) source->playOneShot(FireSound[index], 0.3f);
        // Plays the shots in list order and starts over: three clips give 0, 1, 2, 0. It sits
        // inside the size check, so the remainder is never taken by zero.
        index = (index + 1) % static_cast<int>(FireSound.size());
    }
}

// ---- Alerts, damage, death -----------------------------------------------------------------

void TerroristController::getAlert() {
    // Works as a latch: it is cleared below, so further alerts from other hits do not restart a
    // behaviour already under way.
    if (!canAlertOther) return;
    cancelInvoke("AlerfSoundWithDelay");
    invoke("AlerfSoundWithDelay", core::Random::range(0.f, 3.f), [this] { AlerfSoundWithDelay(); });
    stopAllSequences();
    canAlertOther = false;
    alerted_ = true;
    // An unknown name gives no starter: the soldier counts as alerted and his patrol has ended,
    // but he runs no sequence and only the frame tick for CurrentBehave goes on.
    if (TerroristBehaviours::Starter behaviour = TerroristBehaviours::forName(MyName)) startSequence(behaviour(*this));
}

void TerroristController::AlerfSoundWithDelay() {
    playRandom(AlertSounds, 0.3f);
}

void TerroristController::MakeEnemyFlash() {
    // The countdown is not refilled here, so a second flash during the first plays its sound but
    // does not lengthen the effect; update() refills it when the flash ends.
    playRandom(flashSound, 0.3f);
    setAnimBool("isFlash", true);
    isFlashed = true;
}

void TerroristController::damageHit(float damage, const core::Vec3& /*attackDir*/, const core::Vec3& /*attackerPos*/,
                                    core::Transform* /*attacker*/, bool /*isPlayer*/, bool /*isExplosion*/,
                                    bool isHeadShot, int weaponId, bool byThrownExplosive) {
    setAnimTrigger("HitTrg");
    playRandom(HitSound, 0.3f);
    Health -= damage;
    if (EnemyLocator* bar = HealthLocator.get()) bar->updateBarValue(Health / totalhealth);
    // The soldier who was hit is in the list too, so his own latch closes in this loop and his
    // later hits skip it.
    if (canAlertOther) {
        // By index: the list holds still while soldiers are alerted, but stays valid if not.
        const std::vector<core::Ref<TerroristController>>& soldiers = all(gameObject().scene());
        for (std::size_t i = 0; i < soldiers.size(); ++i)
            if (TerroristController* soldier = soldiers[i].get()) soldier->getAlert();
    }
    // dead lets the kill be counted once: hits that land between death and the delayed destruction
    // stop here.
    if (Health > 0.f || dead) return;
    Health = 0.f;
    if (EnemyLocator* bar = HealthLocator.get()) bar->DestroyHealthBar();
    dead = true;
    // The kill is reported before Dead(), while the soldier and the transform handed to the level
    // are still there.
    if (mission::GameController* gc = mission::GameController::Instance.get()) {
        if (mission::LevelController* level = gc->currentLevel.get())
            level->EnemyKilled(&transform(), isHeadShot ? "Head" : "Body", weaponId, byThrownExplosive);
        if (isHeadShot) gc->AddHeadShot();
    }
    menu::PlayerProgress::enemyKilled(TypeOfEnemies);
    Dead();
}

void TerroristController::Dead() {
    defaultAnim();
    if (const mission::LevelController* level = currentLevel()) {
        // DeadSound is laid out by kind of level: entries 0 and 1 for bubbles, 2 and 3 for nets,
        // from 4 on for hanging. playRandom() cuts the range to the list, so with three clips a
        // net death always plays entry 2 and a hanging one plays nothing.
        if (level->isBubbleShooting) {
            playRandom(DeadSound, 0.7f, 0, 1);
        } else if (level->isNetShooting) {
            playRandom(DeadSound, 0.7f, 2, 3);
        } else if (level->isHangOnShooting) {
            playRandom(DeadSound, 0.7f, 4);
        }
    }
    // Ends the behaviour before the death trigger, so no later step of it can set the animator or
    // the agent going again.
    stopAllSequences();
    isDeadEnemy = true;
    setAnimTrigger("Dead");
    if (auto* indicator = extras::OffScreenIndicator::instance()) indicator->removeIndicator(transform());
    // The short delay keeps this object alive for the call below, which still reads its transform
    // and its components.
    core::Engine::current().destroy(&gameObject(), 0.01f);
    RagdollInstantiate();
}

void TerroristController::RagdollInstantiate() {
    // The three special kinds are tried in order, each needing its own replacement prefab. A
    // special level without that prefab matches no branch and leaves no body.
    const mission::LevelController* level = currentLevel();
    if (!level) return;
    core::Engine& engine = core::Engine::current();
    const core::Quat rotation = transform().rotation();
    const core::Vec3 placement = deathPlacementPos ? deathPlacementPos->position() : transform().position();
    // The soldier goes last: outside a frame it is destroyed on the spot.
    if (level->isBubbleShooting && deadReplacementBubble) {
        deadRagdoll = engine.instantiate(deadReplacementBubble, placement, rotation);
        if (gunDropOnDeath) engine.instantiate(gunDropOnDeath, placement, rotation);
        spdlog::info("Bubble Ragdoll");
        engine.destroy(&gameObject());
    } else if (level->isNetShooting && deadReplacementNet) {
        deadRagdoll = engine.instantiate(deadReplacementNet, transform().position(), rotation);
        spdlog::info("Net Ragdoll");
        engine.destroy(&gameObject());
    } else if (level->isHangOnShooting && deadReplacementHang) {
        deadRagdoll = engine.instantiate(deadReplacementHang, placement, rotation);
        spdlog::info("Hang Ragdoll");
        engine.destroy(&gameObject());
    } else if (!level->isBubbleShooting && !level->isNetShooting && !level->isHangOnShooting) {
        // An ordinary level: he vanishes, and a body that only shows falls where he stood.
        if (SoldierPose* pose = getComponent<SoldierPose>()) pose->leaveFallenBody(player.get());
    }
}

// ---- Sounds --------------------------------------------------------------------------------

void TerroristController::playRandom(const std::vector<audio::ClipRef>& list, float volume, std::size_t from,
                                     std::size_t to) {
    audio::AudioSource* source = audioSouce.get();
    if (!source || list.empty()) return;
    // Both ends are inclusive. The far end is cut to the list, and a start beyond it means there
    // is no such clip, so nothing plays.
    to = std::min(to, list.size() - 1);
    if (from > to) return;
    const int pick = core::Random::range(static_cast<int>(from), static_cast<int>(to) + 1);
    const audio::ClipRef& clip = list[static_cast<std::size_t>(pick)];
    if (!clip) return;
    source->playOneShot(clip, volume);
    // The later end is kept, so a short clip over a long one does not report silence early. A 2 s
    // clip at pitch 2 ends after 1 s, and the floor of 0.01 prevents division by zero.
    quietAt_ = std::max(quietAt_, core::Time::unscaledTime() + clip->length() / std::max(source->pitch, 0.01f));
}

bool TerroristController::isSoundPlaying() const {
    // One-shots leave the source's own "is playing" alone, so the soldier keeps their end itself.
    const audio::AudioSource* source = audioSouce.get();
    return (source && source->isPlaying()) || core::Time::unscaledTime() < quietAt_;
}

void TerroristController::playReloadSound(bool onlyWhenQuiet) {
    // A reload sound asked for without this condition may overlap one still playing, as one-shots
    // do not cut each other off.
    if (onlyWhenQuiet && isSoundPlaying()) return;
    playRandom(ReloadSound, 0.3f);
}

}  // namespace characters
