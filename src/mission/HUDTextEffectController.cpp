/*
 * Plays a text effect each time its object is switched on: onEnable rewinds it, and rise lifts and
 * fades it frame by frame, then switches the object off.
 */
#include "mission/HUDTextEffectController.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace mission {

namespace {
constexpr core::Vec2 kStart{0.f, 50.f};
constexpr core::Vec2 kTowards{0.f, 150.f};
// Must stay below 150, which the easing only creeps towards; 140 is reached after about 1.4 s.
constexpr float kHideAt = 140.f;
constexpr float kRiseRate = 1.6f;  // share of the way left, per second
constexpr float kFadeRate = 1.3f;  // alpha per second
}  // namespace

void HUDTextEffectController::awake() {
    if (!text) text = getComponent<ui::Text>();
    if (!sound) sound = getComponent<audio::AudioSource>();
    if (text) col = text->color;
}

core::Vec2 HUDTextEffectController::position() const {
    if (auto* rect = getComponent<ui::RectTransform>()) return rect->localPosition();
    return core::Vec2(transform().localPosition());
}

void HUDTextEffectController::place(core::Vec2 position) {
    if (auto* rect = getComponent<ui::RectTransform>()) {
        rect->setLocalPosition(position);
    } else {
        transform().setLocalPosition({position.x, position.y, 0.f});
    }
}

void HUDTextEffectController::onEnable() {
    if (sound) sound->play();
    col.a = 1.f;
    if (text) text->color = col;
    // Has to precede rise: the height left by the last run would end its loop at once.
    place(kStart);
    startSequence(rise());
}

core::Sequence HUDTextEffectController::rise() {
    while (position().y < kHideAt) {
        co_await core::nextFrame();
        const float dt = core::Time::deltaTime();
        const core::Vec2 at = position();
        // At y 50, a 0.02 s frame covers 3.2% of 100, giving 53.2; the cap stops long frames
        // overshooting.
        place(at + (kTowards - at) * std::min(1.f, kRiseRate * dt));
        col.a = std::max(0.f, col.a - kFadeRate * dt);
        if (text) text->color = col;
    }
    gameObject().setActive(false);
}

}  // namespace mission
