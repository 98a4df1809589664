/*
 * Connects the flash and the camera shake to a canvas and a player that already exist, doing
 * without the flash image or the camera if either is absent.
 */
#include "scenes/ScreenEffects.h"

#include "mechanics/FlashEffectController.h"
#include "mechanics/ShakeCamera.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

namespace scenes {

void ScreenEffects::wire(const UiBuilder& built, mission::GameController& gc, fpskit::Player& player) {
    gc.falseEffectObj = built.require<core::GameObject>("FlashOverlay", gc);
    if (auto* flash = built.attach<mechanics::FlashEffectController>("FlashImage")) {
        if (auto* image = flash->getComponent<ui::Image>()) image->raycastTarget = false;
    }
    core::GameObject* mount = player.gameObject().scene().createObject("CameraShake", &player.transform());
    mount->addComponent<mechanics::ShakeCamera>();
    // The mount is a child of the player and follows it; the camera only takes it as its lens.
    if (render::Camera* camera = player.camera.get()) camera->lens = &mount->transform();
}

}  // namespace scenes
