#include "mission/KitHooks.h"

#include <algorithm>
#include <string_view>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"

#include "characters/BodyPartDamage.h"
#include "characters/Civilian.h"
#include "characters/EnemyController.h"
#include "characters/GunmanHitZone.h"
#include "characters/HitPoint.h"
#include "characters/SwimmerDamage.h"
#include "characters/TerroristController.h"
#include "characters/VahicleController.h"
#include "mechanics/ActionCamera.h"
#include "mission/GameController.h"
#include "mission/Globals.h"
#include "mission/LevelController.h"
#include "mission/UIController.h"
#include "platform/fpskit/Explosive.h"
#include "platform/fpskit/Kit.h"
#include "platform/fpskit/Mine.h"
#include "platform/fpskit/Weapon.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"

namespace mission {

namespace {
constexpr float kHeadDamage = 100.f;

GameController* controller() {
    return GameController::Instance.get();
}

characters::BodyPartDamage* receiverOf(physics::Collider& collider) {
    return collider.gameObject().getComponent<characters::BodyPartDamage>();
}
}  // namespace

void KitHooks::install() {
    static KitHooks hooks;
    fpskit::Kit::setHooks(&hooks);
    // The kit's weapon sounds play where the weapon is, like every other positioned sound.
    fpskit::Kit::setSoundPlayer([](std::string_view clip, const core::Vec3& at) {
        if (clip.empty()) return;
        if (audio::ClipRef sound = audio::AudioClips::get(clip)) audio::AudioSource::playClipAtPoint(sound, at, 1.f);
    });
}

void KitHooks::playerDamaged(fpskit::Player& /*player*/, float amount) {
    if (GameController* gc = controller()) gc->takePlayerDamage(amount);
}

bool KitHooks::handToBulletCamera(physics::Collider& zone, const core::Vec3& point) {
    // Only a scene whose bullet camera has steps and a bullet for the level's shooting mode can
    // follow the last shot; anywhere else the shot kills.
    mechanics::ActionCamera* camera = mechanics::ActionCamera::instance.get();
    GameController* gc = controller();
    if (!camera || camera->StartActionCamera || !gc || !gc->currentLevel) return false;
    LevelController& level = *gc->currentLevel;
    if (level.killedEnemies != level.totalEnemiesCount - 1 || !camera->canFollow(level)) return false;
    level.isLastBullet = true;
    camera->aimAt(zone, point);
    camera->StartActionCamera = true;
    return true;
}

bool KitHooks::leavesMark(fpskit::Weapon&, const physics::RaycastHit& hit) {
    static constexpr std::string_view kBodies[] = {"EnemyHead", "EnemyBody", "Legs", "Body", "Head", "Civilian"};
    core::GameObject& object = hit.gameObject();
    if (std::find(std::begin(kBodies), std::end(kBodies), object.tag) != std::end(kBodies)) return false;
    return !object.getComponentInParent<characters::VahicleController>();
}

void KitHooks::weaponHit(fpskit::Weapon& weapon, const physics::RaycastHit& hit, const core::Vec3& shotDirection) {
    if (!hit.collider) return;
    physics::Collider& collider = *hit.collider;
    core::GameObject& object = collider.gameObject();
    GameController* gc = controller();
    const core::Vec3 from = hit.point - shotDirection;
    core::Transform* shooter = gc ? gc->fpsPlayer.get() : nullptr;
    const std::string& tag = object.tag;

    if (tag == "EnemyHead" || tag == "EnemyBody") {
        if (gc) gc->hitEnemy(static_cast<int>(weapon.damage), &object, shotDirection);
        // What the level puts on these colliders takes the shot: a gunman's zone or a ship's part.
        if (auto* zone = object.getComponent<characters::GunmanHitZone>())
            zone->weaponHit(weapon.damage, shotDirection, shooter);
        if (auto* part = object.getComponent<characters::HitPoint>()) part->ApplyDamage(weapon.damage);
    } else if (tag == "Legs" || tag == "Body" || tag == "Head") {
        if (handToBulletCamera(collider, hit.point)) return;
        // The followed bullet delivers the last kill; a burst's later rounds must not kill again.
        if (gc && gc->currentLevel && gc->currentLevel->isLastBullet) return;
        const bool head = tag == "Head";
        if (auto* receiver = receiverOf(collider))
            receiver->ApplyDamage(head ? kHeadDamage : weapon.damage, shotDirection, from, shooter, true, false, head,
                                  weapon.gunId);
    } else if (tag == "Civilian") {
        if (gc && gc->currentLevel && !gc->currentLevel->isEnemyTaskComplete)
            if (auto* receiver = receiverOf(collider))
                receiver->ApplyDamageCivilian(weapon.damage, shotDirection, from, shooter, true, false, false);
    } else if (tag == "Pipe") {
        if (gc) gc->hitPipe();
    } else if (auto* vehicle = object.getComponentInParent<characters::VahicleController>()) {
        // Vehicles and helicopters take the weapon's damage on any of their parts.
        vehicle->ApplyDamage(weapon.damage);
    }
}

void KitHooks::shotStarted(fpskit::Weapon& weapon) {
    // Every shot alerts every soldier; getAlert may stop sequences, so walk a copy.
    const std::vector<core::Ref<characters::TerroristController>> soldiers =
        characters::TerroristController::all(weapon.gameObject().scene());
    for (const auto& soldier : soldiers)
        if (soldier) soldier->getAlert();
}

void KitHooks::reloadEnded(fpskit::Weapon& /*weapon*/) {
    if (GameController* gc = controller()) gc->updateAmmoInfo();
}

void KitHooks::walkerTriggerEntered(fpskit::Walker& /*walker*/, physics::Collider& trigger) {
    if (trigger.gameObject().tag != "BombPlant") return;
    if (GameController* gc = controller()) gc->ShowNewBombButton(true, &trigger.gameObject());
}

void KitHooks::walkerTriggerExited(fpskit::Walker& /*walker*/, physics::Collider& trigger) {
    if (trigger.gameObject().tag != "BombPlant") return;
    if (GameController* gc = controller()) gc->ShowNewBombButton(false, nullptr);
}

void KitHooks::stopFire(bool autoShoot) {
    if (autoShoot) Globals::canShoot = false;
}

bool KitHooks::explosionIsFlash(fpskit::Explosive& explosive) {
    // What the player threw is what was last chosen on the HUD; anything else (the air strike's
    // bombs) keeps its own kind.
    const bool flash = explosive.thrower ? Globals::isFlashSelected : explosive.flashBang;
    // The flash-bang's effect starts when it goes off, not when it leaves the hand.
    if (flash)
        if (GameController* gc = controller()) gc->CustomFlashBang();
    // The flash reaches every gunman of the level, each dazzled by how far it went off.
    if (flash) {
        const core::Vec3 at = explosive.transform().position();
        for (const auto& gunman : std::vector(characters::EnemyController::all(explosive.gameObject().scene())))
            if (gunman) gunman->hitByFlash(at);
    }
    return flash;
}

void KitHooks::explosionHitBodyPart(fpskit::Explosive& explosive, physics::Collider& bodyPart, float damage,
                                    const core::Vec3& center) {
    core::GameObject& object = bodyPart.gameObject();
    if (auto* zone = object.getComponent<characters::GunmanHitZone>()) zone->blastHit(explosive, center);
    if (auto* part = object.getComponent<characters::HitPoint>()) part->ApplyDamage(damage);
    auto* receiver = receiverOf(bodyPart);
    if (!receiver) return;
    const core::Vec3 direction = bodyPart.transform().position() - center;
    GameController* gc = controller();
    // Only what the player threw counts for the grenade task; an air strike's bombs fall on their own.
    const bool thrown = static_cast<bool>(explosive.thrower);
    receiver->ApplyDamage(damage, direction, center, gc ? gc->fpsPlayer.get() : nullptr, true, true, false, 0, thrown);
}

void KitHooks::mineBlast(fpskit::Mine& mine, const std::vector<physics::Collider*>& caught, float damage) {
    const core::Vec3 center = mine.transform().position();
    std::vector<core::Ref<characters::Civilian>> fleeing;
    for (physics::Collider* collider : caught) {
        if (!collider) continue;
        // Fleeing civilians fall as ragdolls once the blast has been dealt: Die removes their parts.
        if (auto* civilian = collider->gameObject().getComponentInParent<characters::Civilian>())
            if (std::find(fleeing.begin(), fleeing.end(), civilian) == fleeing.end()) fleeing.push_back(civilian);
        if (auto* swimmer = collider->gameObject().getComponentInParent<characters::SwimmerDamage>())
            swimmer->DiePlayer();
        const std::string& tag = collider->gameObject().tag;
        if (tag != "Head" && tag != "Body" && tag != "Legs") continue;
        if (auto* receiver = receiverOf(*collider))
            receiver->ApplyDamage(damage, collider->transform().position() - center, center, nullptr, false, true,
                                  false);
    }
    for (const auto& civilian : fleeing)
        if (civilian) civilian->Die();
}

}  // namespace mission
