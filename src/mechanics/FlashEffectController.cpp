/*
 * Plays a flash as two sequences started together: one raises the image's alpha, the other waits,
 * lowers it and switches the parent overlay off. Both write the same alpha, so the hold has to
 * outlast the rise.
 */
#include "mechanics/FlashEffectController.h"

#include <algorithm>

#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace mechanics {

namespace {
// Stops exactly at the target: from 0.99 towards 1 with a step of 1.6 gives 1, not 2.59.
float fadeToward(float from, float to, float step) {
    return from < to ? std::min(from + step, to) : std::max(from - step, to);
}
}  // namespace

ui::Image* FlashEffectController::image() {
    return getComponent<ui::Image>();
}

void FlashEffectController::onEnable() {
    // Switched on again mid-flash: both halves start over from the alpha the image has now.
    stopAllSequences();
    startSequence(fadeIn());
    startSequence(fadeOut());
}

core::Sequence FlashEffectController::fadeIn() {
    for (ui::Image* img = image(); img && img->color.a < 1.f; img = image()) {
        img->color.a = fadeToward(img->color.a, 1.f, core::Time::deltaTime() * kRiseRate);
        if (img->color.a >= 1.f) break;
        co_await core::nextFrame();
    }
}

core::Sequence FlashEffectController::fadeOut() {
    co_await core::seconds(kHold);
    for (ui::Image* img = image(); img; img = image()) {
        img->color.a = fadeToward(img->color.a, 0.f, core::Time::deltaTime() * kFallRate);
        if (img->color.a <= 0.f) break;
        co_await core::nextFrame();
    }
    // Also reached when there is no image, so the overlay still goes off after the hold.
    if (core::Transform* overlay = transform().parent()) overlay->gameObject().setActive(false);
}

}  // namespace mechanics
