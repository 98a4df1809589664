/*
 * Declares the pop-up's scene references and the one call that fills its rows. The references are
 * bound by object name through the table, and other code reaches the pop-up through the shared
 * instance.
 */
#pragma once
// The briefing pop-up: greets the player by name and lists the level's tasks in words.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/ui/Text.h"

namespace mission {

class ShowLevelTasksInUI : public core::Behaviour {
public:
    static inline core::Ref<ShowLevelTasksInUI> instance;

    core::Ref<ui::Text> plantBombText, totalEnemiesText, headShotText, gunPropertiesText, grenadePropertiesText,
        titleText;
    core::Ref<core::GameObject> plantbombObj, totalEnemiesObj, headShotObj, gunPropertiesObj, grenadePropertiesObj;

    // Each task line is both the text and the object shown or hidden.
    static const core::References<ShowLevelTasksInUI>& references() {
        // Each row's name stands here twice, once for its Text and once for its GameObject, so a
        // row renamed in the scene needs both entries changed. The title has one entry because it
        // is not switched on and off here.
        static const core::References<ShowLevelTasksInUI> table{
            {"BriefingTitle", &ShowLevelTasksInUI::titleText},
            {"PlantBombLine", &ShowLevelTasksInUI::plantBombText},
            {"EnemiesLine", &ShowLevelTasksInUI::totalEnemiesText},
            {"HeadShotLine", &ShowLevelTasksInUI::headShotText},
            {"GunLine", &ShowLevelTasksInUI::gunPropertiesText},
            {"GrenadeLine", &ShowLevelTasksInUI::grenadePropertiesText},
            {"PlantBombLine", &ShowLevelTasksInUI::plantbombObj},
            {"EnemiesLine", &ShowLevelTasksInUI::totalEnemiesObj},
            {"HeadShotLine", &ShowLevelTasksInUI::headShotObj},
            {"GunLine", &ShowLevelTasksInUI::gunPropertiesObj},
            {"GrenadeLine", &ShowLevelTasksInUI::grenadePropertiesObj},
        };
        return table;
    }

    void onEnable() override;
    void start() override;
    // Each flag goes with the count after it: isBombPlant with a bombCount of 2 reads "plant 2
    // bombs.", and a false flag hides the row whatever its count. gunName is used in the gun row
    // alone.
    void SetTaskUI(bool isBombPlant, int bombCount, bool isTotalEnemies, int enemiesCount, bool isHeadShot,
                   int headShotCount, bool isGunProperties, int gunKillCount, const std::string& gunName,
                   bool isGrenade, int grenadeCount);
};

}  // namespace mission
