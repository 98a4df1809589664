/*
 * Turns a level's task flags and counts into the briefing's rows. start() calls the
 * LevelController's SetPopUi() and then writes the greeting, while SetTaskUI() hides or words one
 * row per kind of task.
 */
#include "mission/ShowLevelTasksInUI.h"

#include "mission/LevelController.h"
#include "mission/SavedKeys.h"

namespace mission {

namespace {
// Object and text are tested apart, so either may be unset. A hidden row keeps its old words,
// since the line is written just for a shown one.
void row(const core::Ref<core::GameObject>& object, const core::Ref<ui::Text>& text, bool shown, std::string line) {
    if (object) object->setActive(shown);
    if (shown && text) text->text = std::move(line);
}
}  // namespace

void ShowLevelTasksInUI::onEnable() {
    // The first one enabled keeps the slot; another enabled while it is set leaves it alone.
    if (!instance) instance = this;
}

void ShowLevelTasksInUI::start() {
    if (LevelController::instance) LevelController::instance->SetPopUi();
    if (titleText) titleText->text = "Hey Agent, " + SavedKeys::PlayerName.get();
}

void ShowLevelTasksInUI::SetTaskUI(bool isBombPlant, int bombCount, bool isTotalEnemies, int enemiesCount,
                                   bool isHeadShot, int headShotCount, bool isGunProperties, int gunKillCount,
                                   const std::string& gunName, bool isGrenade, int grenadeCount) {
    row(plantbombObj, plantBombText, isBombPlant, "plant " + std::to_string(bombCount) + " bombs.");
    row(totalEnemiesObj, totalEnemiesText, isTotalEnemies, "kill " + std::to_string(enemiesCount) + " enemies.");
    row(headShotObj, headShotText, isHeadShot, "kill " + std::to_string(headShotCount) + " with headShot.");
    row(gunPropertiesObj, gunPropertiesText, isGunProperties,
        "shoot " + std::to_string(gunKillCount) + " with " + gunName + " gun.");
    row(grenadePropertiesObj, grenadePropertiesText, isGrenade,
        "kill " + std::to_string(grenadeCount) + " with grenade.");
}

}  // namespace mission
