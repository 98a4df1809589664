/*
 * Drives a soldier through named timers and a `target` that decides whether it turns and shoots.
 * Being shown the player sets the target and picks one of three behaviours: fire on the spot,
 * alternate stopAndFire() with startMovingAgain(), or run first and fire on arrival. A flash
 * clears the target and removeFlash() later restores it and restarts the firing. Bullets and
 * grenades lower the same HP but end in separate death routines, both of which cancel the timers
 * and sequences. `isDead` is tested at the entry points so that a late event cannot revive the
 * soldier or report it twice.
 */
#include "characters/EnemyController.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "characters/EnemyLocator.h"
#include "characters/EnemyMovementController.h"
#include "characters/EnemyRunningController.h"
#include "characters/Facing.h"
#include "menu/PlayerProgress.h"
#include "mission/GameController.h"
#include "mission/Globals.h"
#include "mission/LevelController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/fpskit/Player.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

namespace characters {

namespace {
// invoke and cancelInvoke must use the same name, and separate names let the shots be cancelled
// while the move and stop timers stay pending.
constexpr std::string_view kFire = "fireAtPlayer";
constexpr std::string_view kStopAndFire = "stopAndFire";
constexpr std::string_view kStartMovingAgain = "startMovingAgain";
// Past this a distance's 120 / d no longer fits the damage arithmetic; it is lethal anyway.
constexpr float kLethalRatio = 1e6f;
}  // namespace

// Membership follows onEnable() and onDisable(), not `isDead`, so a dead soldier that stays
// enabled is still listed.
const std::vector<core::Ref<EnemyController>>& EnemyController::all(core::Scene& scene) {
    return scene.list<EnemyController>().items();
}

void EnemyController::awake() {
    if (!animator) animator = getComponent<anim::Animator>();
    if (!enemyMovement) enemyMovement = getComponent<EnemyMovementController>();
    if (!enemyRunning) enemyRunning = getComponent<EnemyRunningController>();
    // Full health is whatever HP holds at this moment, and at least 1, so showHealth() never
    // divides by zero.
    fullHP_ = std::max(HP, 1);
}

void EnemyController::onEnable() {
    gameObject().scene().list<EnemyController>().add(this);
}

void EnemyController::onDisable() {
    gameObject().scene().list<EnemyController>().remove(this);
}

void EnemyController::start() {
    if (anim::Animator* a = animator.get()) a->play("IdleUnAware", 0, core::Random::range(0.f, 1.f));
    if (hasRagdoll) disableColliders();
    // If the bar is already built, this call uses up its `isStar` pass, so the bar does not show
    // until the first hit.
    if (EnemyLocator* bar = healthBar.get()) bar->updateBarValue(1.f);
}

void EnemyController::update() {
    if (core::Transform* aim = target.get(); aim && !isRunning) {
        // Above the ground he aims with pitch and fires from his chest, so he aims from there: aimed
        // from his feet, the parallel ray from the chest passes over the head of a player below.
        const core::Transform* from = isAboveGround ? centerPoint.get() : nullptr;
        core::Vec3 look = aim->position() - (from ? from->position() : transform().position());
        if (!isAboveGround) look.y = 0.f;
        // A target almost on top of the soldier gives no usable direction, so the rotation is left
        // alone.
        if (glm::length(look) > 1e-4f) {
            // A share of the remaining turn is made each frame: 0.2 of it at 0.02 s, and the whole
            // of it from 0.1 s up, where the cap prevents overshooting.
            const float t = std::min(kTurnRate * core::Time::deltaTime(), 1.f);
            transform().setRotation(glm::slerp(transform().rotation(), Facing::along(look), t));
        }
    } else if (!enemyRunning) {
        // Reached without a target or while running. Only the flag is cleared, so the walk bools
        // keep their last values.
        if (EnemyMovementController* movement = enemyMovement.get()) movement->canMove = false;
    }
}

// The level's own controller comes first, the global instance is the fallback, and the result may
// still be null.
mission::GameController* EnemyController::gameController() const {
    if (const mission::LevelController* level = levelController.get())
        if (level->gc) return level->gc.get();
    return mission::GameController::Instance.get();
}

void EnemyController::setAnimBool(std::string_view name, bool value) {
    if (anim::Animator* a = animator.get()) a->setBool(name, value);
}

void EnemyController::fireRepeatedly(float firstShotAfter) {
    // Dropping the old timer first keeps a single series of shots, however often this is called.
    cancelInvoke(kFire);
    invokeRepeating(kFire, firstShotAfter, fireSpeed, [this] { fireAtPlayer(); });
}

void EnemyController::sawPlayerInRange(core::Transform* player) {
    // A dead soldier shown the player again would start shooting from the floor.
    if (isFlashed || isDead) return;
    target = player;
    setAnimBool("aimPlayer", true);
    // The first case that fits wins: a soldier with a movement controller side-steps unless
    // `cantMove` is set, one with neither that option nor a running controller fires where it
    // stands, and the remaining one runs and holds its fire until stopRunningAndAim().
    if (enemyMovement && !cantMove) {
        startSequence(enemyMovement->sideStep());
        invoke(kStopAndFire, core::Random::range(1.5f, 2.f), [this] { stopAndFire(); });
    } else if (!enemyRunning) {
        fireRepeatedly(fireSpeed);
    } else {
        enemyRunning->moveToNextPoint();
        isRunning = true;
    }
}

// Schedules startMovingAgain(), which schedules this again, so the cycle lasts until an unnamed
// cancelInvoke(). With a `fireSpeed` of 1 the shots fall 0.3, 1.3 and 2.3 s after stopping, as far
// as the random firing time allows.
void EnemyController::stopAndFire() {
    if (EnemyMovementController* movement = enemyMovement.get()) movement->stopMoving();
    fireRepeatedly(0.3f);
    invoke(kStartMovingAgain, core::Random::range(fireDurationMin, fireDurationMax), [this] { startMovingAgain(); });
}

void EnemyController::startMovingAgain() {
    cancelInvoke(kFire);
    if (EnemyMovementController* movement = enemyMovement.get()) movement->startMoving();
    invoke(kStopAndFire, core::Random::range(moveDurationMin, moveDurationMax), [this] { stopAndFire(); });
}

void EnemyController::fireAtPlayer() {
    const core::Transform* aim = target.get();
    if (!aim) return;
    const core::Transform* from = isAboveGround ? centerPoint.get() : bulletPoint.get();
    const core::Vec3 origin = from ? from->position() : transform().position();
    // The soldier's own zones are never in the way of its own shot.
    const std::optional<physics::RaycastHit> hit =
        physics::Physics::raycastPast(transform(), origin, transform().forward(), kShotRange, enemyShootLayerMask);
    if (!hit) return;
    const bool reachesPlayer = hit->collider && hit->collider->compareTag("Player");
    // A ground soldier whose line is blocked holds its fire, while one above ground still shows
    // and sounds the shot without dealing damage.
    if (!isAboveGround && !reachesPlayer) return;
    if (reachesPlayer)
        if (fpskit::Player* player = hit->collider->gameObject().getComponentInChildren<fpskit::Player>())
            player->damage(static_cast<float>(bulletDamage));
    if (fireSound) audio::AudioSource::playClipAtPoint(fireSound, aim->position(), 1.f);
    if (core::Transform* muzzle = bulletPoint.get())
        if (core::Transform* flash = muzzle->getChild(0)) flash->gameObject().setActive(true);
    if (anim::Animator* a = animator.get()) a->setTrigger("Fire");
}

void EnemyController::takeHit(int hitStrength, core::GameObject* enemyObj, const core::Vec3& direction) {
    if (isDead) return;
    HP -= hitStrength;
    // The bar is refreshed before the death check because dying destroys it.
    showHealth();
    if (HP < 1) dieEnemy(enemyObj, direction);
}

void EnemyController::showHealth() {
    // With 30 left of 120 the bar gets 0.25; an overkill leaves HP negative, which the clamp turns
    // into 0.
    if (EnemyLocator* bar = healthBar.get())
        bar->updateBarValue(std::clamp(static_cast<float>(HP) / static_cast<float>(fullHP_), 0.f, 1.f));
}

void EnemyController::disableColliders() {
    for (const auto& ref : colliders)
        if (physics::Collider* c = ref.get()) c->setEnabled(false);
}

// Does not test `isDead` itself, so callers must, or the kill would be reported again.
void EnemyController::dieEnemy(core::GameObject* hitOnObj, const core::Vec3& direction) {
    isDead = true;
    if (EnemyMovementController* movement = enemyMovement.get()) movement->stopMoving();
    cancelInvoke();
    // sideStep() runs as this soldier's own sequence; left waiting, it would set the dead soldier
    // walking.
    stopAllSequences();
    if (!hasRagdoll) {
        if (anim::Animator* a = animator.get()) a->setTrigger("dieByBullet");
    } else {
        // The animator goes off and the bodies stop being kinematic before the push, because a
        // kinematic body does not respond to forces.
        if (anim::Animator* a = animator.get()) a->setEnabled(false);
        for (physics::RigidBody* body : getComponentsInChildren<physics::RigidBody>()) body->setKinematic(false);
        if (hitOnObj)
            if (auto* body = hitOnObj->getComponent<physics::RigidBody>())
                body->addForce(direction * kRagdollPush, physics::ForceMode::Impulse);
    }
    if (mission::LevelController* level = levelController.get()) level->EnemyKilled(&transform());
    menu::PlayerProgress::otherEnemyKilled();
    disableColliders();
    target = nullptr;
    if (EnemyLocator* bar = healthBar.get()) bar->DestroyHealthBar();
}

bool EnemyController::firstCaughtBy(const core::Behaviour& blast) {
    // Only the latest blast is remembered, and it is compared by identity.
    if (lastBlast_.get() == &blast) return false;
    lastBlast_ = &blast;
    return true;
}

int EnemyController::grenadeDamage(float distance) {
    const float ratio = distance > 0.f ? kGrenadeBase / distance : kLethalRatio;
    // The cap comes before the cast because converting a float too large for an int is undefined.
    // Distance 0 gives 1000000, hence 999880 damage.
    const int t = static_cast<int>(std::min(ratio, kLethalRatio));
    return std::abs(static_cast<int>(kGrenadeBase) - t);
}

void EnemyController::hitByGrenade(float /*damage*/, const core::Vec3& grenadePos) {
    // The damage passed in is ignored; the amount comes from the distance between the grenade and
    // the soldier's own position.
    const int damage = grenadeDamage(glm::distance(transform().position(), grenadePos));
    spdlog::info("grenade damage {}", damage);
    decreadeHPByGrebade(damage);
}

// Unlike dieEnemy(), this plays a death clip even when `hasRagdoll` is set, with root motion on so
// that the clip can move the body.
void EnemyController::decreadeHPByGrebade(int damage) {
    // Without this a dead soldier caught again would die, and be reported, once more.
    if (isDead) return;
    HP -= damage;
    showHealth();
    if (HP > 0) return;
    if (EnemyMovementController* movement = enemyMovement.get()) movement->stopMoving();
    HP = 0;
    isDead = true;
    cancelInvoke();
    stopAllSequences();
    if (anim::Animator* a = animator.get()) {
        a->applyRootMotion = true;
        a->setTrigger(core::Random::range(0, 2) == 0 ? "dieByGrenade1" : "dieByGrenade2");
    }
    disableColliders();
    if (mission::LevelController* level = levelController.get()) level->EnemyKilled(&transform());
    menu::PlayerProgress::otherEnemyKilled();
    target = nullptr;
    if (EnemyLocator* bar = healthBar.get()) bar->DestroyHealthBar();
}

// A distance of 9.7 is cut to 9 and gives 7 s; 20 would give -4 and is raised to 2 s. Level 5
// gives 10 s at any distance.
float EnemyController::flashSeconds(float distance, int levelNumber) {
    if (levelNumber == 5 || distance < 6.f) return 10.f;
    return std::clamp(16.f - std::trunc(distance), 2.f, 10.f);
}

void EnemyController::hitByFlash(const core::Vec3& flashPos) {
    // The dazzle's end would hand a dead soldier its target and have it fire again.
    if (isDead) return;
    // Set at once, not in the delayed flashEnemy(), so that sawPlayerInRange() is refused from
    // this moment.
    isFlashed = true;
    if (target) {
        target = nullptr;
        cancelInvoke(kFire);
    }
    if (EnemyMovementController* movement = enemyMovement.get()) {
        movement->stopMoving();
        movement->cancelInvoke();
    }
    flashDuration = flashSeconds(glm::distance(transform().position(), flashPos), mission::Globals::currentLevelNumber);
    invoke("flashEnemy", core::Random::range(0.f, 1.5f), [this] { flashEnemy(); });
    // The shortest dazzle, 2 s, is longer than the longest reaction delay, 1.5 s, so flashEnemy()
    // comes before removeFlash().
    invoke("removeFlash", flashDuration, [this] { removeFlash(); });
}

void EnemyController::flashEnemy() {
    if (target) {
        target = nullptr;
        cancelInvoke(kFire);
    }
    isFlashed = true;
    spdlog::info("EnemyFlashed");
    if (mission::GameController* gc = gameController()) gc->showFlashEffect();
    setAnimBool("aimPlayer", false);
    if (anim::Animator* a = animator.get()) a->setTrigger("flashed");
}

void EnemyController::removeFlash() {
    isFlashed = false;
    setAnimBool("aimPlayer", true);
    // Clears the move and stop timers left from before the flash, which would otherwise run beside
    // the cycle started below.
    cancelInvoke();
    // The soldier wakes up knowing where the player is, even if it had not seen him before the
    // flash.
    if (mission::GameController* gc = gameController()) target = gc->fpsPlayer.get();
    if (cantMove) {
        fireRepeatedly(fireSpeed);
    } else {
        startMovingAgain();
    }
}

void EnemyController::stopRunningAndAim() {
    setAnimBool("Run", false);
    // With this cleared, update() turns the soldier to its target again.
    isRunning = false;
    // Arrived: it fires from its new point, which is what it ran there for.
    if (target && !isDead) fireRepeatedly(fireSpeed);
}

// No target is needed to call this: fireAtPlayer() does nothing on each tick until there is one.
void EnemyController::startFiringAfterLocking() {
    fireRepeatedly(fireSpeed);
}

}  // namespace characters
