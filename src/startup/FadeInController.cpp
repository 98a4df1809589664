/*
 * Remembers the graphic's own alpha as the goal when enabled, sets the alpha to zero, then moves
 * it towards that goal a little on each update.
 */
#include "startup/FadeInController.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace startup {

ui::Graphic* FadeInController::target() const {
    if (image) return image.get();
    if (text) return text.get();
    return nullptr;
}

void FadeInController::onEnable() {
    image = core::Ref<ui::Image>(gameObject().getComponent<ui::Image>());
    if (!image) text = core::Ref<ui::Text>(gameObject().getComponent<ui::Text>());
    ui::Graphic* g = target();
    if (!g) return;
    col = g->color;
    targetAlpha = col.a;
    g->color.a = 0.f;
}

void FadeInController::update() {
    ui::Graphic* g = target();
    // An exact comparison is enough: the step below is clamped to targetAlpha, so the last one
    // lands on it.
    if (!g || g->color.a == targetAlpha) return;
    const float step = core::Time::deltaTime() * kRate;
    g->color.a =
        g->color.a < targetAlpha ? std::min(targetAlpha, g->color.a + step) : std::max(targetAlpha, g->color.a - step);
}

}  // namespace startup
