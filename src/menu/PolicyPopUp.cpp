/*
 * Counts enablings in a static counter shared by all instances and puts the pop-up up when it
 * stands at 0. Once PolicyAgreed is nonzero, it neither counts nor shows.
 */
#include "menu/PolicyPopUp.h"

#include "mission/SavedKeys.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"

namespace menu {

void PolicyPopUp::onEnable() {
    if (mission::SavedKeys::PolicyAgreed.get() != 0.f) return;
    if (PopUpEnablingCounter == 0) {
        if (!popUpParent)
            if (auto* canvas = core::Engine::current().findObjectOfType<ui::Canvas>())
                popUpParent = &canvas->gameObject();
        // Placed under the parent with its own layout, as the template was made.
        shown_ = gameObject().scene().instantiate(popUpTemplate, core::Vec3(0.f), core::Quat(1.f, 0.f, 0.f, 0.f),
                                                  popUpParent ? &popUpParent->transform() : nullptr);
        ++PopUpEnablingCounter;
        return;
    }
    ++PopUpEnablingCounter;
    // With a delay of 3, the second to fourth enablings raise the counter to 4, which resets it,
    // so the fifth shows again.
    if (PopUpEnablingCounter > DelayNextToShow) PopUpEnablingCounter = 0;
}

}  // namespace menu
