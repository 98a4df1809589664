#include "menu/LevelBtnController.h"

#include "menu/MainMenuController.h"
#include "menu/MenuUi.h"
#include "mission/Globals.h"
#include "mission/SavedKeys.h"
#include "platform/ui/Button.h"

namespace menu {

bool LevelBtnController::isOpen(int number) {
    return number <= mission::SavedKeys::LevelsCleared.get() + 1;
}

void LevelBtnController::onEnable() {
    const int next = mission::SavedKeys::LevelsCleared.get() + 1;
    const bool locked = levelNumber > next;
    // The lock shows on locked missions only, so the player sees why a button does not react.
    show(lockImage, locked);
    if (auto* button = getComponent<ui::Button>()) button->setInteractable(!locked);
    // Only the next mission's ring is on, so the ring always shows the mission that will start.
    const bool preselected = levelNumber == next;
    show(selectedCircle, preselected);
    if (preselected) mission::Globals::currentLevelNumber = levelNumber;
    show(completedMark, levelNumber <= mission::SavedKeys::LevelsCleared.get());
}

void LevelBtnController::onPointerClick(const ui::PointerEvent& /*event*/) {
    if (isOpen(levelNumber)) return;
    if (auto* menu = getComponentInParent<MainMenuController>()) menu->showWhyLocked(levelNumber);
}

}  // namespace menu
