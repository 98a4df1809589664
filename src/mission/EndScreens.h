#pragma once
// The screens a mission ends on: game over with a message meant for the failure, mission
// complete with its rows popping in and the reward counting up (credited once, doubled once by a
// rewarded video), and the hostage and bomb missions' own completion panels. It lives on the
// mission canvas beside the UIController, which the rest of the game calls.
#include <string>
#include <vector>

#include "mission/FailureMessage.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace mission {

class GameController;
class UIController;

class EndScreens : public core::Behaviour {
public:
    core::Ref<UIController> ui;
    core::Ref<core::GameObject> gameOverParent;
    core::Ref<ui::Text> levelFailedText;
    std::vector<FailureMessage> levelFailedMessage;  // in content order; each says which failures it fits
    core::Ref<core::GameObject> missionCompleteParent;
    core::Ref<core::GameObject> levelClearHeading;
    core::Ref<core::GameObject> totalRewardParent;
    core::Ref<core::GameObject> centerLine;
    core::Ref<core::GameObject> enemiesKilledRow;
    core::Ref<core::GameObject> headShotsRow;
    core::Ref<core::GameObject> healtBonusRow;
    core::Ref<core::GameObject> buttonParent;
    core::Ref<ui::Text> enemiesKilledVal;
    core::Ref<ui::Text> enemiesKilledBonus;
    core::Ref<ui::Text> headShotsVal;
    core::Ref<ui::Text> headShotsBonus;
    core::Ref<ui::Text> healthRemainingVal;
    core::Ref<ui::Text> healthRemainingBonus;
    core::Ref<ui::Text> totalRewardText;
    int totalRewardEarned = 0;
    core::Ref<ui::Button> doubleRewardBtn;
    core::Ref<core::GameObject> hostageLevelCompleteParent;
    core::Ref<core::GameObject> plantBombCompletedParent;

    static const core::References<EndScreens>& references() {
        static const core::References<EndScreens> table{
            {"GameOverPanel", &EndScreens::gameOverParent},
            {"LevelFailedText", &EndScreens::levelFailedText},
            {"MissionCompletePanel", &EndScreens::missionCompleteParent},
            {"LevelClearHeading", &EndScreens::levelClearHeading},
            {"TotalRewardParent", &EndScreens::totalRewardParent},
            {"CenterLine", &EndScreens::centerLine},
            {"EnemiesKilledRow", &EndScreens::enemiesKilledRow},
            {"HeadShotsRow", &EndScreens::headShotsRow},
            {"HealthBonusRow", &EndScreens::healtBonusRow},
            {"EndButtons", &EndScreens::buttonParent},
            {"EnemiesKilledVal", &EndScreens::enemiesKilledVal},
            {"EnemiesKilledBonus", &EndScreens::enemiesKilledBonus},
            {"HeadShotsVal", &EndScreens::headShotsVal},
            {"HeadShotsBonus", &EndScreens::headShotsBonus},
            {"HealthRemainingVal", &EndScreens::healthRemainingVal},
            {"HealthRemainingBonus", &EndScreens::healthRemainingBonus},
            {"TotalRewardText", &EndScreens::totalRewardText},
            {"DoubleRewardButton", &EndScreens::doubleRewardBtn},
            {"HostageCompletePanel", &EndScreens::hostageLevelCompleteParent},
            {"PlantBombCompletedPanel", &EndScreens::plantBombCompletedParent},
        };
        return table;
    }

    bool usesFrameCallbacks() const override { return false; }

    void showGameOver();
    core::Sequence showMissionCompleteUI(int enemiesKilled, int enemiesReward, int headShots, int headshotsReward,
                                         int healthRemaining, int healthBonusReward);
    void ShowMissionCompleted();
    void doubleReward();
    void showHostageLevelComplete();
    // True once the mission-complete screen credited its reward.
    bool rewardCredited() const { return rewardCredited_; }

private:
    core::Sequence pop(core::Ref<core::GameObject> target);
    core::Sequence countTo(int target, float perSecond);
    void hideHud();
    GameController* controller() const;
    audio::AudioSource* counter() const;

    int runningTotal_ = 0;
    bool rewardCredited_ = false;
    bool rewardDoubled_ = false;
};

}  // namespace mission
