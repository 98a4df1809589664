/*
 * Advances the frame clocks: beginFrame() applies the scale already set, so at scale 0.5 a 0.02 s
 * frame adds 0.01 to time_.
 */
#include "platform/core/Time.h"

namespace core {

void Time::reset() {
    delta_ = unscaledDelta_ = 0.f;
    scale_ = 1.f;
    time_ = unscaledTime_ = 0.0;
    frame_ = 0;
    inFixedStep_ = false;
}

void Time::beginFrame(float unscaledDelta) {
    unscaledDelta_ = unscaledDelta;
    delta_ = unscaledDelta * scale_;
    unscaledTime_ += unscaledDelta;
    time_ += delta_;
    ++frame_;
}

}  // namespace core
