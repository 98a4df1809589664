#pragma once
// The briefing pop-up: greets the player by name and lists the level's tasks in words.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace mission {

class ShowLevelTasksInUI : public core::Behaviour {
public:
    static inline core::Ref<ShowLevelTasksInUI> instance;

    core::Ref<ui::Text> plantBombText, totalEnemiesText, headShotText, gunPropertiesText, grenadePropertiesText,
        titleText;
    core::Ref<core::GameObject> plantbombObj, totalEnemiesObj, headShotObj, gunPropertiesObj, grenadePropertiesObj;

    void onEnable() override;
    void start() override;
    void SetTaskUI(bool isBombPlant, int bombCount, bool isTotalEnemies, int enemiesCount, bool isHeadShot,
                   int headShotCount, bool isGunProperties, int gunKillCount, const std::string& gunName,
                   bool isGrenade, int grenadeCount);
};

}  // namespace mission
