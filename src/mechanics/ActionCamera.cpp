/*
 * Runs the slow-motion flight of the last bullet as seen from the second camera. While
 * StartActionCamera is set, update() spawns the bullet once and then applies the step table to the
 * bullet, the camera and the game's speed. The link with BulletTravel goes both ways: the camera
 * writes its speed and flight bounds, and reads its distance and its strike flag. Once that flag
 * is up, the step table gives way to a closing drift. aimAt() has to come before the spawn, which
 * copies the aimed zone and the muzzle's rotation.
 */
#include "mechanics/ActionCamera.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "mechanics/BulletTravel.h"
#include "mission/GameController.h"
#include "mission/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

namespace mechanics {

namespace {
constexpr float kSpawnScale = 0.15f;
constexpr float kFirstSpeed = 10.f;

// The share of a gap to close this frame. A rate of 5 over a 0.02 s frame gives 0.1; the clamp
// stops a long frame from overshooting the target.
float fraction(float rate) {
    return std::clamp(core::Time::deltaTime() * rate, 0.f, 1.f);
}

void show(const core::Ref<core::GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}
}  // namespace

mission::LevelController* activeLevel() {
    if (mission::GameController* gc = mission::GameController::Instance.get())
        if (mission::LevelController* level = gc->currentLevel.get()) return level;
    return mission::LevelController::instance.get();
}

void ActionCamera::awake() {
    if (!instance) instance = this;
}

void ActionCamera::start() {
    if (!MainCamera) spdlog::error("Assign the Main camera in inspector");
    if (!CanvasObj) spdlog::error("Assign the Canvas in inspector");
}

render::Camera* ActionCamera::bulletCamera() const {
    return Camera ? Camera->getComponent<render::Camera>() : nullptr;
}

// Clamps before indexing, so 0 gives the first row and 9 in a table of four gives the last. The
// empty table is turned away first because a clamp from 1 to 0 is undefined.
const content::ActionCamSettings* ActionCamera::currentStep() const {
    if (actioncamsettings.empty()) return nullptr;
    const auto index = static_cast<std::size_t>(std::clamp(CurrentStep, 1, static_cast<int>(actioncamsettings.size())));
    return &actioncamsettings[index - 1];
}

// With both the bubble and net flags set the net template wins, and if that one is empty the
// result is null; there is no return to the bubble template.
const core::Prefab* ActionCamera::templateFor(const mission::LevelController& level) const {
    // A later mode replaces an earlier one, as the bullet is made.
    const core::Prefab* chosen = nullptr;
    if (level.isBubbleShooting) chosen = &bubbleBullet;
    if (level.isNetShooting) chosen = &netBullet;
    if (level.isHangOnShooting) chosen = &hangonBullet;
    return chosen && *chosen ? chosen : nullptr;
}

bool ActionCamera::canFollow(const mission::LevelController& level) const {
    return !spawned_ && !actioncamsettings.empty() && Camera && templateFor(level);
}

void ActionCamera::aimAt(physics::Collider& zone, const core::Vec3& point) {
    aimedAt = &zone;
    // A point on top of the muzzle gives no direction to look in, so the muzzle then keeps its
    // rotation.
    if (BulletInstTransform && glm::distance(BulletInstTransform->position(), point) > 1e-3f)
        BulletInstTransform->lookAt(point);
}

void ActionCamera::update() {
    if (StartActionCamera) stepUpdate();
    BulletTravel* travel = bulletTravel.get();
    if (travel && travel->isLastPartActive) {
        struck_ = true;
        StartActionCamera = false;
        lastPartUpdate();
    }
    // Runs after the drift, so the camera turns to the figure from the position it has just moved
    // to.
    if (travel && travel->isLastPartActive && bubbleEnemy)
        if (render::Camera* camera = bulletCamera()) camera->transform().lookAt(bubbleEnemy->transform().position());
}

void ActionCamera::stepUpdate() {
    if (!spawned_) startSequence(Spawnbullet());
    BulletTravel* travel = bulletTravel.get();
    core::GameObject* flying = bullet.get();
    const content::ActionCamSettings* step = currentStep();
    if (!travel || !flying || !step) return;
    Traveldistance = travel->Distance;
    // Stepdistance is a percentage of ShotDistance: with 40 and 50 the step ends once the bullet
    // is past 20 units. One call moves on by one step at most, so a fast bullet does not skip a
    // row.
    if (Traveldistance > ShotDistance * step->Stepdistance / 100.f &&
        CurrentStep < static_cast<int>(actioncamsettings.size()) - 1) {
        ++CurrentStep;
        step = currentStep();
    }
    spdlog::debug("Current Step = {}", CurrentStep);
    // Once the bullet has struck, the level owns the game's speed (the mission ends at 1).
    if (!travel->isLastPartActive) core::Time::setTimeScale(step->SteptimeScale);
    // The offset is added in world axes; it does not turn with the bullet.
    CamPoistion = step->StepCamDistance;
    render::Camera* camera = bulletCamera();
    if (camera) {
        core::Transform& eye = camera->transform();
        const core::Vec3 target = flying->transform().position() + CamPoistion;
        eye.setPosition(glm::mix(eye.position(), target, fraction(step->CamMoveSpeed)));
        if (step->isLookAt && !travel->isLastPartActive) {
            const core::Vec3 at = flying->transform().position();
            if (glm::distance(eye.position(), at) > 1e-4f) eye.lookAt(at);
        }
    }
    if (CurrentStep > 2) {
        show(ActionGun, false);
        show(mainGun, true);
    }
    travel->BulletSpeed = step->BulletSpeed;
    flying->transform().setLocalScale(step->StepBulletScale);
    if (camera)
        camera->fieldOfView +=
            (static_cast<float>(step->FieldOfView) - camera->fieldOfView) * fraction(step->CamFOVSpeed);
}

void ActionCamera::lastPartUpdate() {
    spdlog::debug("LastStepActionCam");
    render::Camera* camera = bulletCamera();
    if (!camera) return;
    core::Transform& eye = camera->transform();
    // The target is taken from the eye's own position, so this is a steady drift along
    // LastCamPosition and not an approach to a fixed point.
    eye.setPosition(glm::mix(eye.position(), eye.position() + LastCamPosition, fraction(CamMoveSpeed)));
    camera->fieldOfView += (CamFoV - camera->fieldOfView) * std::clamp(CamFOVSpeed, 0.f, 1.f);
}

core::Sequence ActionCamera::Spawnbullet() {
    // Set before anything can fail, so later frames don't start a second spawn even when this one
    // gives up.
    spawned_ = true;
    mission::LevelController* level = activeLevel();
    const core::Prefab* chosen = level ? templateFor(*level) : nullptr;
    core::Transform* muzzle = BulletInstTransform.get();
    if (!chosen || !muzzle) {
        // Nothing to follow: the shot is lost rather than the game stuck in a half-started camera.
        spdlog::error("bullet camera: no bullet for the level's shooting mode");
        StartActionCamera = false;
        co_return;
    }
    core::Engine& engine = core::Engine::current();
    const core::Quat none{1.f, 0.f, 0.f, 0.f};
    spdlog::info(level->isHangOnShooting ? "Hanger Bullet Ins"
                 : level->isNetShooting  ? "Net Bullet Ins"
                                         : "Bubble Bullet Ins");
    core::GameObject* made = engine.instantiate(*chosen, muzzle->position(), none);
    if (!made) {
        StartActionCamera = false;
        co_return;
    }
    bullet = made;
    bulletTravel = made->getComponent<BulletTravel>();
    if (BulletTravel* travel = bulletTravel.get()) {
        travel->aimedAt = aimedAt;
        travel->maxFlightDistance = maxFlightDistance;
        travel->maxFlightSeconds = maxFlightSeconds;
    }
    show(ActionGun, true);
    show(mainGun, false);
    // The bullet flies along its own forward axis, so the muzzle's rotation sets its course.
    made->transform().setRotation(muzzle->rotation());
    made->transform().setLocalScale(core::Vec3(kSpawnScale));
    show(Camera, true);
    if (MainCamera)
        if (auto* playerCamera = MainCamera->getComponent<render::Camera>()) playerCamera->setEnabled(false);
    show(CanvasObj, false);
    if (render::Camera* camera = bulletCamera()) {
        if (cameraInstTransform) camera->transform().setPosition(cameraInstTransform->position());
        camera->transform().lookAt(made->transform().position());
    }
    co_await core::seconds(0.0015f);
    if (BulletParticles && BulletInstTransform)
        engine.instantiate(BulletParticles, BulletInstTransform->position(), none);
    // Fetched again, as the bullet may have been destroyed during the wait.
    if (BulletTravel* travel = bulletTravel.get()) travel->BulletSpeed = kFirstSpeed;
    co_await core::seconds(0.1f);
    StartActionCamera = true;
}

}  // namespace mechanics
