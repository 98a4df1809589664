#pragma once
// Puts the privacy-policy pop-up on screen when its object is enabled: on the first enabling in a
// run of the app and then on every (DelayNextToShow + 1)-th one, until the policy is accepted.
#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace menu {

class PolicyPopUp : public core::Behaviour {
public:
    static inline int PopUpEnablingCounter = 0;  // per run of the app

    core::Prefab popUpTemplate;
    core::Ref<core::GameObject> popUpParent;  // empty: the first canvas of the scene
    int DelayNextToShow = 3;

    void onEnable() override;
    bool usesFrameCallbacks() const override { return false; }

    // The pop-up it put up is still waiting for its answer (the answer removes it).
    bool isShowing() const { return shown_ && shown_->activeInHierarchy(); }

private:
    core::Ref<core::GameObject> shown_;
};

}  // namespace menu
