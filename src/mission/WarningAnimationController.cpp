#include "mission/WarningAnimationController.h"

#include "platform/tween/Tween.h"

namespace mission {

namespace {
constexpr float kEvery = 0.8f;
constexpr float kShrunk = 0.6f;
constexpr float kBack = 0.2f;
}  // namespace

void WarningAnimationController::awake() {
    fullSize_ = transform().localScale();
}

void WarningAnimationController::onEnable() {
    startSequence(pulse());
}

void WarningAnimationController::onDisable() {
    // A pulse cut short by hiding leaves the element at its full size for the next showing.
    tween::cancel(&gameObject());
    transform().setLocalScale(fullSize_);
}

core::Sequence WarningAnimationController::pulse() {
    while (true) {
        co_await core::seconds(kEvery);
        transform().setLocalScale(fullSize_ * kShrunk);
        tween::scale(&gameObject(), fullSize_, kBack).setEase(tween::Ease::OutBack);
    }
}

}  // namespace mission
