#pragma once
// Slides a UI rectangle from startPos to moveToPos (or spins it) with a curve from the tween
// library's easing table; the task panel and its rows use it.
#include "platform/core/Behaviour.h"
#include "platform/tween/Tween.h"

namespace mission {

class UIElementAnimationController : public core::Behaviour {
public:
    core::Vec2 startPos{0.f};
    core::Vec2 moveToPos{0.f};
    float speed = 0.5f;     // seconds of a move
    float startWait = 0.f;  // seconds before the move
    int type = 1;           // easing code: 1 linear, 2..34 standard curves, 37 ping-pong
    bool isRotate = false;
    float rotateSpeed = 0.f;
    bool isMoveCustom = false;

    void onEnable() override;
    void animateElement();
    void MoveIntoScreen() { animateElement(); }
    void MoveOutFromScreen();

private:
    void moveTo(core::Vec2 target, int loops);
};

}  // namespace mission
