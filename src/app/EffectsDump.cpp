/*
 * Turns the current state of the bullet camera and the screen effects into JSON. The registration
 * step hands two callbacks to the scene dump, and each builds its section afresh from the live
 * singletons when called, keeping nothing between calls. An absent camera makes its whole section
 * null, while absent effects only leave their keys out.
 */
#include "app/EffectsDump.h"

#include "app/SceneDump.h"
#include "mechanics/ActionCamera.h"
#include "mechanics/BulletTravel.h"
#include "mechanics/ShakeCamera.h"
#include "mission/GameController.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

namespace app {

void EffectsDump::install() {
    SceneDump::addSection("bulletCamera", [] { return bulletCamera(); });
    SceneDump::addSection("effects", [] { return effects(); });
}

nlohmann::json EffectsDump::bulletCamera() {
    const mechanics::ActionCamera* camera = mechanics::ActionCamera::instance.get();
    if (!camera) return nullptr;
    nlohmann::json out;
    out["started"] = camera->StartActionCamera;
    out["spawned"] = camera->hasSpawned();
    out["step"] = camera->CurrentStep;
    out["steps"] = camera->actioncamsettings.size();
    // This key is left out when there is no current step, so readers must test for it.
    if (const content::ActionCamSettings* step = camera->currentStep()) out["stepTimeScale"] = step->SteptimeScale;
    out["timeScale"] = core::Time::timeScale();
    out["travelled"] = camera->Traveldistance;
    const mechanics::BulletTravel* travel = camera->bulletTravel.get();
    out["bullet"] = travel != nullptr;
    // Either source is enough: the camera's own record of a hit, or the bullet's last part being
    // active.
    out["struck"] = camera->hasStruck() || (travel && travel->isLastPartActive);
    if (travel) out["bulletSpeed"] = travel->BulletSpeed;
    const core::GameObject* figure = camera->bubbleEnemy.get();
    out["trapped"] = figure ? nlohmann::json(figure->name) : nlohmann::json(nullptr);
    const render::Camera* view = camera->bulletCamera();
    // The null test matters: with no bullet camera and no main camera, two nulls would compare
    // equal and read as shown.
    out["shown"] = view && view == render::Camera::main();
    out["fieldOfView"] = view ? view->fieldOfView : 0.f;
    return out;
}

nlohmann::json EffectsDump::effects() {
    // Starts as an object so that having no effects gives {} and not null.
    nlohmann::json out = nlohmann::json::object();
    if (const mission::GameController* gc = mission::GameController::Instance.get())
        if (const core::GameObject* overlay = gc->falseEffectObj.get()) {
            out["flash"] = overlay->activeSelf();
            const ui::Image* image = overlay->getComponentInChildren<ui::Image>(true);
            out["flashAlpha"] = image ? image->color.a : 0.f;
        }
    if (const mechanics::ShakeCamera* shake = mechanics::ShakeCamera::instance.get())
        out["shake"] = {
            {"running", shake->isRunning}, {"amount", shake->shakeAmount}, {"duration", shake->shakeDuration}};
    return out;
}

}  // namespace app
