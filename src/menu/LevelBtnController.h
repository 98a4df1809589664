#pragma once
// One mission button of the mission-selection panel: open missions can be pressed and the next
// unplayed one is preselected; later missions are locked, and a tap on one says which mission
// opens it. Completed missions wear a mark.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/ui/PointerHandler.h"

namespace menu {

class LevelBtnController : public core::Behaviour, public ui::PointerHandler {
public:
    int levelNumber = 1;  // 1-based mission number
    core::Ref<core::GameObject> selectedCircle;
    core::Ref<core::GameObject> lockImage;
    core::Ref<core::GameObject> completedMark;
    // Parts of the level button template; '#' is the mission number.
    static const core::References<LevelBtnController>& references() {
        static const core::References<LevelBtnController> table{
            {"LevelButton#Ring", &LevelBtnController::selectedCircle},
            {"LevelButton#Lock", &LevelBtnController::lockImage},
            {"LevelButton#Done", &LevelBtnController::completedMark},
        };
        return table;
    }

    void onEnable() override;
    // The button of a locked mission takes no clicks; its taps still arrive here.
    void onPointerClick(const ui::PointerEvent& event) override;
    bool usesFrameCallbacks() const override { return false; }

    // Missions 1 to "LevelsCleared" + 1 are open.
    static bool isOpen(int levelNumber);
};

}  // namespace menu
