/*
 * Blackens the image on enable, then lowers its alpha on each update until it reaches zero.
 */
#include "startup/FadeOutController.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace startup {

void FadeOutController::onEnable() {
    if (auto* image = gameObject().getComponent<ui::Image>()) image->color = ui::Color::black();
}

void FadeOutController::update() {
    auto* image = gameObject().getComponent<ui::Image>();
    if (!image || image->color.a <= 0.f) return;
    // The clamp ends on exactly zero, which the check above takes as finished.
    image->color.a = std::max(0.f, image->color.a - core::Time::deltaTime() * kRate);
}

}  // namespace startup
