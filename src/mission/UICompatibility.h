#pragma once
// The switch of the touch-gesture layer: whether gestures over UI elements are reported too.
// Our platform has no gesture layer yet (the touch look asks the EventSystem per finger), so the
// switch is kept here, class-wide, for the layer that will read it.
#include "platform/core/Behaviour.h"

namespace mission {

class UICompatibility : public core::Behaviour {
public:
    void SetCompatibility(bool value);
    static bool gesturesOverUI() { return gesturesOverUI_; }

    bool usesFrameCallbacks() const override { return false; }

private:
    static inline bool gesturesOverUI_ = false;
};

}  // namespace mission
