#pragma once
// The active mission level: turns its LevelMeta into task counters, counts kills, head shots,
// special-gun and grenade kills and blasts, opens enemy waves, keeps the task panel current and
// ends the mission when every main task is done (success if the side tasks are done too).
#include <string>
#include <vector>

#include "mission/LevelMeta.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Event.h"

namespace mission {

class GameController;

// The level's settings (content::LevelSettings) are a base: one record read by the mission schema
// and copied in whole when the level is built.
class LevelController : public core::Behaviour, public content::LevelSettings {
public:
    static inline core::Ref<LevelController> instance;

    // A level made in code starts from the schema's defaults.
    LevelController() : content::LevelSettings(content::LevelSettings::defaults()) {}

    core::Ref<GameController> gc;
    core::Ref<LevelMeta> levelMeta;
    core::Ref<core::Transform> playerStartingPosition;
    bool isLevelTimer = false;
    core::Ref<core::GameObject> activationTrigger;
    core::Ref<core::GameObject> plantedBomb;
    core::Ref<core::GameObject> bombParticles;
    bool isLastBullet = false;
    bool isCivilianKill = false;
    std::vector<audio::ClipRef> audioClips;
    core::Ref<audio::AudioSource> audioSource;
    bool isGiveInitialGun = false;
    std::string initialGunName;
    int initialtGunId = 1;
    bool isBombPlant = false;
    int totalLevelBombs = 0;
    int plantedBombCount = 0;
    bool isShootEnemies = false;
    int totalEnemiesCount = 0;
    int killedEnemies = 0;
    bool isWavesMeta = false;
    std::vector<core::Ref<core::GameObject>> waves;
    int currentWave = 0;
    bool isHeadShotKill = false;
    int headShotCount = 0;
    int KilledByHeadShots = 0;
    bool isSpecialGunKill = false;
    std::string specialGunName;
    int specialGunCount = 0;
    int specialGunKilled = 0;
    int SpecialGunId = 0;
    bool isKillWithGrenade = false;
    int grenadeKillCount = 0;
    int killedWithGrenade = 0;
    int totaltask = 0;
    int taskCompleted = 0;
    int totalScenerio = 0;
    int currentScenerioCount = 0;
    bool isEnemyTaskComplete = false;
    bool isBombTaskCompleted = false;
    bool isHeadShotTaskCompleted = false;
    bool isSpeciaGunTaskCompleted = false;
    bool isGrenadeTaskCompleted = false;
    // Boxes in the way until the level's hack is solved.
    std::vector<core::Ref<core::GameObject>> hackedPath;

    void onEnable() override;
    void onDisable() override;

    void EnemyKilled(core::Transform* enemy, const std::string& hitAtBodyPartName, int playerGunName,
                     bool isDieWithGrenade);
    void EnemyKilled(core::Transform* enemy);
    void UpdateEnemyKillCount(const std::string& bodyPartName, int dieWithPlayerGun, bool isGrenadeDie);
    void UpdateBombPlantedStatus();
    void playerEnterInRange(core::GameObject* player);
    void activateCertainEnemies(core::GameObject* player, const std::vector<core::GameObject*>& enemiesToActivate);
    void enablePlantBomb();
    void pickupBomb();
    void LockStatus(bool isUnlocked);
    // The computer or laser hack's outcome: solved opens the path and brings the HUD back, failed
    // ends the mission.
    void HackStatus(bool isHacked);
    int GetGunId() const { return initialtGunId; }
    void SetPopUi();
    bool HeadShotsTaskComplete() const { return headShotCount <= KilledByHeadShots; }
    bool SpecialGunTaskComplete() const { return specialGunCount <= specialGunKilled; }
    bool GrenadeTaskComplete() const { return grenadeKillCount <= killedWithGrenade; }
    void AddATask() { ++totaltask; }
    void TaskCompleted(const std::string& taskName);
    void CheckGameStatus();
    void PlaySoundOnWaveActive();

    // The weapon id of a gun on the special-gun scale: none and M1911 give 1, M4 2, Sniper 3.
    static int gunIdOf(content::GunType gun);
    static int gunIdOf(content::InitialGun gun) { return gunIdOf(static_cast<content::GunType>(gun)); }

private:
    void SetLeveltaskUI();
    void SetLevelData();
    void UpdateHeadShot(const std::string& bodyPartName);
    void UpdateSpecialGunKills(int id);
    void UpdateGreandeKills();
    void tryWaveAdvance();
    void activateWave(int index);
    void refreshTaskRows();
    void showHud();

    ui::ListenerId lockListener_, hackListener_, laserListener_;
};

}  // namespace mission
