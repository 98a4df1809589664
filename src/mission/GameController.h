#pragma once
// The one controller of a mission scene: opens the chosen level, places the player, loads the
// consumables, runs the countdown, owns the player's health and the head-shot count, decides what
// a bomb blast does, and is the single place where a mission ends (setGameOver, setMissionCompleted,
// clearBombLevel, setHostageLevelCompleted): the first ending wins and later ones are ignored.
#include <vector>

#include "content/MissionDefinition.h"
#include "mission/FailureCause.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/fpskit/Weapon.h"
#include "platform/fpskit/WeaponManager.h"

namespace mechanics {
class PlantBomb;
class PlantedBombBehaviour;
}  // namespace mechanics

namespace mission {

class BombControls;
class EndScreens;
class LevelController;
class MobleInputController;
class UIController;

// The mission's settings for it (content::GameControllerSettings: bomb distance and time, main
// gun) are a base, read by the mission schema and copied in whole for the opening mission.
class GameController : public core::Behaviour, public content::GameControllerSettings {
public:
    static inline core::Ref<GameController> Instance;

    // A controller made in code starts from the schema's defaults.
    GameController() : content::GameControllerSettings(content::GameControllerSettings::defaults()) {}

    std::vector<core::Ref<fpskit::Weapon>> weapons;  // entry k: weapon number k + 1
    core::Ref<fpskit::WeaponManager> playerWeapons;
    core::Ref<MobleInputController> input;
    core::Ref<LevelController> currentLevel;
    core::Ref<core::Transform> mainPlayer;
    core::Ref<core::Transform> fpsPlayer;
    core::Ref<UIController> ui;
    std::vector<core::Ref<core::GameObject>> levels;  // entry k: mission number k + 1
    float playerHP = 100.f;
    int headShots = 0;
    core::Ref<core::GameObject> falseEffectObj;
    int grenadeCount = 0;
    int flashCount = 0;
    int airStrikeCount = 0;
    core::Ref<audio::AudioSource> music;
    std::vector<audio::ClipRef> deathClips;
    core::Ref<core::GameObject> levelObj;
    core::Ref<core::GameObject> thirdPersonPlayer;
    core::Ref<core::GameObject> thirdPersonPlayerDead;
    bool isMissionStarted = false;
    std::vector<audio::ClipRef> flashSound;
    bool isGameover = false;
    core::Ref<mechanics::PlantBomb> plantBomb;
    core::Ref<mechanics::PlantedBombBehaviour> plantedBombBehaviour;

    // How the mission ended, for the console and tests; the first ending wins.
    enum class Outcome { None, Failed, Completed, BombCompleted, HostageCompleted };
    Outcome outcome() const { return outcome_; }
    // Why the mission failed (the first failure's cause), for the game-over message.
    FailureCause failureCause() const { return failureCause_; }
    bool isMissionEnded() const { return outcome_ != Outcome::None; }

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void startMissionOnClick();
    void takePlayerDamage(float damageVal);
    void setGameOver(FailureCause cause = FailureCause::other);
    void hostagesBurnt();
    void setMissionCompleted();
    void AddHeadShot();
    void hitEnemy(int damage, core::GameObject* enemyObj, const core::Vec3& direction);
    void updateAmmoInfo();
    void reloadWeapon();
    void stopReload();
    void Zoom();
    void selectMainGun();
    void SetInitialGun(int idNotIndex);
    void SetHaveWeapon(int index);
    void CustomFlashBang();
    void showFlashEffect();
    void showBombBtn();
    void enablePlantBomb();
    void HideBombButton();
    void plantBombOnClick();
    void ShowBombPlantedUi();
    void ShowNewBombButton(bool isShow, core::GameObject* triggerObj);
    void EnableBombSituation(bool isEnable);
    void detotanteBomb();
    void clearBombLevel();
    void TimeUpBalstTheBomb();
    void PlayFastBeep();
    void CheckForPlayer(core::Transform* bombPosition);
    void DiePlayer();
    void pauseGameOnClick();
    void resumeGameOnclick();
    void freezeGame();
    void showHintOnClick();
    void hintGotItOnClick();
    void showHintMenu();
    void takePlayerInput();
    void hitPipe();
    void setHostageLevelCompleted();
    void ShowFlameWarning();
    void HideFlameWarning();
    void doubltTheReward();
    core::Sequence fadeInMusic();
    core::Sequence fadeOutMusic();
    core::Sequence WaitToShowUI();

    // The kit's input state and player, reached through the weapon manager's rig.
    fpskit::InputState* kitInput() const;
    fpskit::Player* kitPlayer() const;

private:
    // The canvas's bomb controls and end screens; none without the canvas.
    BombControls* bombControls() const;
    EndScreens* endScreens() const;
    void showWeaponAmmo(int weaponIndex);
    void playClick();
    bool endMission(Outcome outcome);

    Outcome outcome_ = Outcome::None;
    int shotsShown_ = 0;  // shots of the weapon in hand when the ammo count was last looked at
    FailureCause failureCause_ = FailureCause::other;
    core::SequenceId musicFade_;
};

}  // namespace mission
