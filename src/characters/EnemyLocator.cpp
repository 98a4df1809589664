/*
 * Builds a health panel under the main canvas and moves it each frame to the screen position of a
 * point above the soldier. start() creates the panel and finds its parts; until then
 * updateBarValue() has nothing to act on and returns. Visibility has two layers: the panel is
 * switched off while the point is not in front of the camera, and its group's alpha handles
 * showing, fading and hiding.
 */
#include "characters/EnemyLocator.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace characters {

void EnemyLocator::start() {
    canvas = core::Engine::current().findWithTag("MainCanvas");
    View = render::Camera::main();
    core::GameObject* parent = canvas.get();
    if (!parent || !healthPanel) return;
    canvas_ = parent->getComponent<ui::Canvas>();
    core::GameObject* panel = core::Engine::current().instantiate(healthPanel, core::Vec3(0.f),
                                                                  core::Quat{1.f, 0.f, 0.f, 0.f}, &parent->transform());
    if (!panel) return;
    panel->name = "EnemyHealthBar";
    HP = panel;
    // A `Bar` assigned beforehand is kept; otherwise the panel's child of that name is used.
    if (!Bar)
        if (core::Transform* bar = panel->transform().find("Bar")) Bar = bar->gameObject().getComponent<ui::Image>();
    if (ui::Image* bar = Bar.get()) bar->setFillAmount(1.f);
    CG = panel->getComponent<ui::CanvasGroup>();
    if (ui::CanvasGroup* group = CG.get()) group->alpha = 0.f;
}

void EnemyLocator::updateBarValue(float fraction) {
    ui::Image* bar = Bar.get();
    if (!HP || !bar) return;
    bar->setFillAmount(fraction);
    isUpdate = true;
    // The first call that finds a bar fills it without showing it, which absorbs the soldier's
    // full-health call at start.
    if (isStar) {
        isStar = false;
        return;
    }
    if (ui::CanvasGroup* group = CG.get()) group->alpha = 1.f;
}

void EnemyLocator::DestroyHealthBar() {
    if (core::GameObject* panel = HP.get()) core::Engine::current().destroy(panel);
}

void EnemyLocator::changeMainCamera(render::Camera* camera) {
    View = camera;
    spdlog::info("camera is assigned");
}

bool EnemyLocator::placeOnCanvas() {
    core::GameObject* panel = HP.get();
    const render::Camera* camera = View.get();
    const ui::Canvas* onto = canvas_.get();
    if (!panel || !camera || !onto) return false;
    const core::Transform& eye = camera->transform();
    const core::Vec3 head = transform().position() + core::Vec3(0.f, healthPanelOffset, 0.f);
    // Undoing the camera's rotation gives the point in camera space, where z is the depth ahead of
    // the lens.
    const core::Vec3 local = glm::inverse(eye.rotation()) * (head - eye.position());
    if (local.z <= camera->nearClip) return false;
    const core::Vec2 size = onto->size();
    // Half the visible height at that depth. With a 90 degree field, depth 10 and a 1600 by 900
    // canvas, the halves are 10 and about 17.8, so a point 5 up lands 225 canvas units above the
    // anchor.
    const float halfHeight = std::tan(glm::radians(camera->fieldOfView) * 0.5f) * local.z;
    const float halfWidth = halfHeight * size.x / std::max(size.y, 1.f);
    ui::RectTransform::of(*panel).anchoredPosition = {local.x / halfWidth * size.x * 0.5f,
                                                      local.y / halfHeight * size.y * 0.5f};
    return true;
}

void EnemyLocator::update() {
    core::GameObject* panel = HP.get();
    if (!panel || !View) return;
    const bool inView = placeOnCanvas();
    if (panel->activeSelf() != inView) panel->setActive(inView);

    ui::CanvasGroup* group = CG.get();
    if (!group) return;
    const float dt = core::Time::deltaTime();
    if (isUpdate) {
        // Hits at 0 s and 1.8 s share one count, so the second shows for only 0.2 s before the bar
        // is hidden.
        timer += dt;
        if (timer >= timeToStay) {
            timer = 0.f;
            group->alpha = 0.f;
            isUpdate = false;
        }
    }
    if (group->alpha != 0.f) group->alpha = std::max(0.f, group->alpha - dt);
}

}  // namespace characters
