/*
 * Sets the starting scale and starts a tween on enable, and cancels tweening on the object when
 * disabled.
 */
#include "startup/ScaleTween.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

namespace startup {

void ScaleTween::onEnable() {
    gameObject().transform().setLocalScale(from);
    tween::Tween t = tween::scale(&gameObject(), to, duration).setEase(ease);
    // A single leg needs no loop mode.
    if (loops != 1) t.setLoops(loops, tween::LoopMode::PingPong);
}

void ScaleTween::onDisable() {
    tween::cancel(&gameObject());
}

}  // namespace startup
