/*
 * Follows one finger at a time: update adopts a finger as it goes down, then turns its drag into
 * the two axes on later frames until it lifts or disappears, when letGo puts them to rest.
 */
#include "mechanics/SkyDiveTouch.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace mechanics {

core::Vec2 SkyDiveTouch::steeringFrom(core::Vec2 start, core::Vec2 at, float dragRadius) {
    // The floor of one pixel prevents division by zero. At radius 120, a drag of 60 right and 240
    // down gives 0.5 and -1.
    const core::Vec2 drag = (at - start) / std::max(dragRadius, 1.f);
    return {std::clamp(drag.x, -1.f, 1.f), std::clamp(drag.y, -1.f, 1.f)};
}

void SkyDiveTouch::update() {
    if (finger_ >= 0) {
        const input::Touch* touch = input::Input::findTouch(finger_);
        if (!touch || !touch->isDown()) {
            letGo();
            return;
        }
        const core::Vec2 axes = steeringFrom(touch->startPosition, touch->position, dragRadius);
        input::Input::setAxis("Horizontal", axes.x);
        input::Input::setAxis("Vertical", axes.y);
        return;
    }
    const ui::EventSystem* events = ui::EventSystem::current();
    for (const input::Touch& touch : input::Input::touches()) {
        // A finger on the slider or a button works that control, not the steering.
        if (touch.phase != input::TouchPhase::Began || (events && events->isPointerOverUI(touch.fingerId))) continue;
        finger_ = touch.fingerId;
        return;
    }
}

void SkyDiveTouch::letGo() {
    finger_ = -1;
    input::Input::setAxis("Horizontal", 0.f);
    input::Input::setAxis("Vertical", 0.f);
}

void SkyDiveTouch::onDisable() {
    letGo();
}

}  // namespace mechanics
