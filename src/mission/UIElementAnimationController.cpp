/*
 * Slides a UI element between two places, or spins it, with tweens. Enabling puts the element at
 * startPos and, unless isMoveCustom leaves the start to a caller, schedules animateElement after
 * startWait; MoveOutFromScreen runs the same kind of move back to startPos.
 */
#include "mission/UIElementAnimationController.h"

#include "platform/ui/RectTransform.h"

namespace mission {

namespace {
constexpr int kPingPongCode = 37;
// Codes 0 and 1, and everything from 35 on, move linearly.
int curveFor(int code) {
    return (code <= 1 || code >= 35) ? 1 : code;
}
}  // namespace

void UIElementAnimationController::onEnable() {
    if (auto* rect = getComponent<ui::RectTransform>()) rect->anchoredPosition = startPos;
    if (!isMoveCustom) invoke("animateElement", startWait, [this] { animateElement(); });
}

void UIElementAnimationController::moveTo(core::Vec2 target, int loops) {
    auto* rect = getComponent<ui::RectTransform>();
    if (!rect) return;
    core::Ref<ui::RectTransform> ref = rect;
    const core::Vec2 from = rect->anchoredPosition;
    // The curve shapes t; the position follows it, so overshooting curves overshoot on screen too.
    tween::Tween move = tween::value(0.f, 1.f, speed, [ref, from, target](float t) {
        if (ref) ref->anchoredPosition = from + (target - from) * t;
    });
    move.setOwner(&gameObject()).setEase(curveFor(type));
    if (loops > 0) move.setLoops(loops, tween::LoopMode::PingPong);
}

void UIElementAnimationController::animateElement() {
    if (isRotate) {
        tween::rotateZ(&gameObject(), -1080.f, 12.f).setEase(tween::Ease::Linear);
        return;
    }
    // curveFor turns code 37 into plain linear, so what sets it apart is the loop count here: 100
    // ping-pong loops, where the other codes move once and stop at moveToPos.
    moveTo(moveToPos, type == kPingPongCode ? 100 : 0);
}

void UIElementAnimationController::MoveOutFromScreen() {
    moveTo(startPos, 0);
}

}  // namespace mission
