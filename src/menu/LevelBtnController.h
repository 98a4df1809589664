#pragma once
// One mission button of the mission-selection panel: open missions can be pressed and the next
// unplayed one is preselected; later missions are locked.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace menu {

class LevelBtnController : public core::Behaviour {
public:
    int levelNumber = 1;  // 1-based mission number
    core::Ref<core::GameObject> selectedCircle;
    core::Ref<core::GameObject> lockImage;

    void onEnable() override;
    bool usesFrameCallbacks() const override { return false; }

    // Missions 1 to "LevelsCleared" + 1 are open.
    static bool isOpen(int levelNumber);
};

}  // namespace menu
