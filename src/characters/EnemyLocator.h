#pragma once
// A soldier's floating health bar: a panel on the canvas tagged "MainCanvas", kept over the
// soldier's head on screen. It stays hidden at set-up, shows at full opacity on each hit and
// fades out over the next second; two seconds after it was first shown it is hidden at once
// (a new hit does not restart those two seconds). Without such a canvas there is no bar and
// every call does nothing.
//
//   auto* bar = soldier->addComponent<characters::EnemyLocator>();
//   bar->healthPanel = core::PrefabRegistry::get("EnemyHealthBar");   // has a child "Bar" (Image)
//   bar->healthPanelOffset = 2.f;
//   bar->updateBarValue(0.4f);   // 40 % health, shown
#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace render {
class Camera;
}
namespace ui {
class Canvas;
class CanvasGroup;
class Image;
}  // namespace ui

namespace characters {

class EnemyLocator : public core::Behaviour {
public:
    core::Prefab healthPanel;
    float healthPanelOffset = 0.35f;  // height of the bar above the soldier's position
    core::Ref<core::GameObject> HP;
    core::Ref<core::GameObject> canvas;
    core::Ref<ui::Image> Bar;
    core::Ref<ui::CanvasGroup> CG;
    bool isUpdate = false;
    bool isStar = true;
    core::Ref<render::Camera> View;
    float timeToStay = 2.f;
    float timer = 0.f;

    void start() override;
    void update() override;

    void updateBarValue(float fraction);
    void DestroyHealthBar();
    void changeMainCamera(render::Camera* camera);

    // Puts the bar over the soldier's head on the canvas; false while the soldier is behind the
    // camera, when the bar is hidden.
    bool placeOnCanvas();

private:
    core::Ref<ui::Canvas> canvas_;
};

}  // namespace characters
