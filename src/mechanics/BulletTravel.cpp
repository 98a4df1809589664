/*
 * Moves the bullet forward each frame and ends its flight in strike(), reached from the sweep in
 * update(), from a trigger contact or from the flight bounds. strike() puts the trapped figure in
 * place, reports the kill and schedules the removals; isLastPartActive makes it run once and is
 * also the signal ActionCamera waits for. start() has to record the starting point first, since
 * both the travelled distance and the distance bound are measured from it.
 */
#include "mechanics/BulletTravel.h"

#include <spdlog/spdlog.h>

#include "characters/TerroristController.h"
#include "mechanics/ActionCamera.h"
#include "menu/PlayerProgress.h"
#include "mission/GameController.h"
#include "mission/LevelController.h"
#include "mission/UIController.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/extras/OffScreenIndicator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"

namespace mechanics {

namespace {
constexpr float kBubbleLift = 3.f;
constexpr float kNetDrop = 1.f;
constexpr float kBulletLife = 5.f;
constexpr float kSoldierGone = 0.01f;

// The soldier a zone belongs to; a zone without one is removed on its own.
core::GameObject& ownerOf(physics::Collider& zone) {
    if (auto* soldier = zone.gameObject().getComponentInParent<characters::TerroristController>())
        return soldier->gameObject();
    return zone.gameObject();
}

// One buffer shared by all bullets, kept so that a sweep each frame need not allocate; its
// contents last only until the next sweep.
std::vector<physics::RaycastHit>& sweepHits() {
    static std::vector<physics::RaycastHit> hits = [] {
        std::vector<physics::RaycastHit> v;
        v.reserve(32);
        return v;
    }();
    return hits;
}
}  // namespace

bool BulletTravel::isBodyPart(const physics::Collider& collider) {
    const std::string& tag = collider.gameObject().tag;
    return tag == "Body" || tag == "Legs" || tag == "Head";
}

void BulletTravel::start() {
    Startingpoint = transform().position();
    acamera = ActionCamera::instance;
}

void BulletTravel::update() {
    if (isLastPartActive) return;
    const float step = core::Time::deltaTime() * BulletSpeed;
    core::Transform& self = transform();
    const core::Vec3 from = self.position();
    const core::Vec3 ahead = self.forward();
    // The trigger sees zones the bullet stops in; the sweep also catches those a fast step would
    // jump over.
    if (step > 0.f) {
        std::vector<physics::RaycastHit>& hits = sweepHits();
        physics::Physics::raycastAll(from, ahead, step, hits, physics::kAllLayers, physics::QueryTriggers::Collide);
        const physics::RaycastHit* nearest = nullptr;
        // The hits are not taken to be in order, so the closest body part is searched for.
        for (const physics::RaycastHit& hit : hits)
            if (hit.collider && isBodyPart(*hit.collider) && (!nearest || hit.distance < nearest->distance))
                nearest = &hit;
        if (nearest) {
            // Placed on the hit point first, because strike() hands this transform to the level.
            self.setPosition(nearest->point);
            strike(nearest->collider);
            return;
        }
    }
    self.setPosition(from + ahead * step);
    // Real time, so slow motion does not stretch the limit of maxFlightSeconds.
    flownSeconds_ += core::Time::unscaledDeltaTime();
    const float flown = glm::distance(self.position(), Startingpoint);
    if (flown > maxFlightDistance || flownSeconds_ > maxFlightSeconds) {
        spdlog::warn("bullet camera: the bullet flew past its target; it strikes the aimed zone");
        // aimedAt may be empty by now; strike() then places no figure but still reports the kill.
        strike(aimedAt.get());
    }
}

void BulletTravel::fixedUpdate() {
    Distance = glm::distance(transform().position(), Startingpoint);
}

void BulletTravel::onTriggerEnter(physics::Collider& other) {
    if (isBodyPart(other)) strike(&other);
}

void BulletTravel::onCollisionEnter(const physics::Collision& collision) {
    spdlog::error("collision With ={}", collision.collider ? collision.gameObject().name : std::string());
}

void BulletTravel::CameraSetting() {
    ActionCamera* camera = acamera.get();
    if (!camera) return;
    if (camera->Camera) camera->Camera->setActive(false);
    if (camera->MainCamera) camera->MainCamera->setActive(true);
}

void BulletTravel::strike(physics::Collider* zone) {
    // The sweep and the trigger can both report the same zone; the second call must not count
    // another kill.
    if (isLastPartActive) return;
    if (mission::GameController* gc = mission::GameController::Instance.get())
        if (mission::UIController* ui = gc->ui.get()) ui->gameObject().setActive(true);
    BulletSpeed = 0.f;
    if (extras::OffScreenIndicator* indicator = extras::OffScreenIndicator::instance()) indicator->setEnabled(false);

    mission::LevelController* level = activeLevel();
    // acamera is filled in start(); a strike before that falls back on the class-wide camera.
    ActionCamera* camera = acamera ? acamera.get() : ActionCamera::instance.get();
    if (zone && level) {
        const core::Vec3 p = zone->transform().position();
        bool placed = true;
        // For a zone at height 1.2 the figure goes to 4.2 in bubble mode, to 0.2 in net mode and
        // stays at 1.2 in hang-on mode.
        if (level->isBubbleShooting) {
            pos = {p.x, p.y + kBubbleLift, p.z};
        } else if (level->isNetShooting) {
            pos = {p.x, p.y - kNetDrop, p.z};
        } else if (level->isHangOnShooting) {
            pos = p;
        } else {
            placed = false;
        }
        if (placed && enemyInBubble && camera)
            camera->bubbleEnemy =
                core::Engine::current().instantiate(enemyInBubble, pos, core::Quat{1.f, 0.f, 0.f, 0.f});
    }
    gameObject().setActive(false);
    isLastPartActive = true;
    if (level) level->EnemyKilled(&transform(), "Head", 0, false);
    // The trapped soldier never takes the shot's damage, so his kill is credited here.
    if (zone)
        if (auto* soldier = zone->gameObject().getComponentInParent<characters::TerroristController>())
            menu::PlayerProgress::enemyKilled(soldier->TypeOfEnemies);
    core::Engine& engine = core::Engine::current();
    // The inactive bullet is kept for a while because the camera reads isLastPartActive from it to
    // go on with its closing drift.
    engine.destroy(&gameObject(), kBulletLife);
    if (zone) engine.destroy(&ownerOf(*zone), kSoldierGone);
}

}  // namespace mechanics
