/*
 * Scores a level's goals as they are met and decides when the mission ends. Enabling the level
 * turns its definition into targets and subscribes to the code, computer and laser panels. Kills
 * and planted bombs then raise counters, and a goal that is reached passes through TaskCompleted
 * once. Two tallies are kept: scenarios, which count only killing enemies and planting bombs, say
 * when the mission is over, while tasks, which also count the side goals, say whether it was won.
 * Goals must therefore be scored before CheckGameStatus compares the tallies.
 */
#include "mission/LevelController.h"

#include <spdlog/spdlog.h>

#include "characters/TerroristController.h"
#include "mechanics/CodePanel.h"
#include "mechanics/ComputerHack.h"
#include "mechanics/LaserHack.h"
#include "mission/BombControls.h"
#include "mission/GameController.h"
#include "mission/LevelTaskUIHandler.h"
#include "mission/ShowLevelTasksInUI.h"
#include "mission/UIController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"

namespace mission {

int LevelController::gunIdOf(content::GunType gun) {
    switch (gun) {
        case content::GunType::M4:
            return 2;
        case content::GunType::Sniper:
            return 3;
        case content::GunType::none:
        case content::GunType::M1911:
            return 1;
    }
    // Reached only by a value that matches no case, which the cast in the InitialGun overload
    // could produce.
    return 1;
}

void LevelController::onEnable() {
    if (!instance) instance = this;
    levelMeta = getComponent<LevelMeta>();
    // Runs a second later, by which time SetLevelData has settled the isShootEnemies flag that the
    // panel is given.
    invoke("SetLeveltaskUI", 1.f, [this] { SetLeveltaskUI(); });
    if (levelMeta) SetLevelData();
    // The level is what the panels' outcomes change.
    lockListener_ = mechanics::CodePanel::OnCodeOverCallBack.addListener(*this, [this](bool c) { LockStatus(c); });
    hackListener_ = mechanics::ComputerHack::OnSystemHackCallBack.addListener(*this, [this](bool h) { HackStatus(h); });
    laserListener_ = mechanics::LaserHack::OnLaserHackCallBack.addListener(*this, [this](bool h) { HackStatus(h); });
}

// The callbacks capture this level and the events are static, so each listener added in onEnable
// is removed here; otherwise a panel could still call a level that is switched off.
void LevelController::onDisable() {
    mechanics::CodePanel::OnCodeOverCallBack.removeListener(lockListener_);
    mechanics::ComputerHack::OnSystemHackCallBack.removeListener(hackListener_);
    mechanics::LaserHack::OnLaserHackCallBack.removeListener(laserListener_);
}

void LevelController::SetLeveltaskUI() {
    if (LevelTaskUIHandler::instance)
        LevelTaskUIHandler::instance->SetLevelTaskUI(false, isShootEnemies, false, false, false);
}

// Needs a non-null levelMeta, which onEnable checks. The task and scenario totals are added to
// rather than assigned, so a task already registered through AddATask stays counted.
void LevelController::SetLevelData() {
    const content::LevelWithConditions& conditions = levelMeta->levelConditions;
    // Reads isShootEnemies as the level came with it, since the kill condition sets the flag only
    // further down.
    if (isShootEnemies && isWavesMeta) activateWave(currentWave);
    if (conditions.isGiveInitialSpecialGun) {
        isGiveInitialGun = true;
        initialGunName = std::string(schema::enumName(levelMeta->initialGun));
        initialtGunId = gunIdOf(levelMeta->initialGun);
    }
    if (conditions.isplantBomb) {
        isBombPlant = true;
        totalLevelBombs = conditions.totalBombCount;
        ++totaltask;
        ++totalScenerio;
    }
    // Side goals exist only inside the kill goal and raise totaltask but not totalScenerio.
    // Killing enemies with head shot and grenade goals gives three tasks and one scenario.
    if (conditions.isKillEnemies) {
        isShootEnemies = true;
        ++totaltask;
        ++totalScenerio;
        totalEnemiesCount = conditions.totalEnemies;
        if (conditions.isKillWithHeadShot) {
            isHeadShotKill = true;
            ++totaltask;
            headShotCount = conditions.headShotCount;
        }
        if (conditions.isKillWithSpecificGun) {
            isSpecialGunKill = true;
            ++totaltask;
            specialGunName = conditions.specificGunName;
            specialGunCount = conditions.specificGunKillCount;
            SpecialGunId = gunIdOf(levelMeta->gunType);
        }
        if (conditions.isKillWithGrenade) {
            isKillWithGrenade = true;
            ++totaltask;
            grenadeKillCount = conditions.grenadeKillEnemyCount;
        }
    }
}

// The kill is counted before the checks below, so a missing player, enemy or clip list costs only
// the death sound.
void LevelController::EnemyKilled(core::Transform* enemy, const std::string& hitAtBodyPartName, int playerGunName,
                                  bool isDieWithGrenade) {
    UpdateEnemyKillCount(hitAtBodyPartName, playerGunName, isDieWithGrenade);
    if (!gc || !enemy || gc->deathClips.empty()) return;
    core::Transform* player = gc->fpsPlayer.get();
    if (!player) return;
    const float d = glm::distance(player->position(), enemy->position());
    const audio::ClipRef& clip =
        gc->deathClips[static_cast<std::size_t>(core::Random::range(0, static_cast<int>(gc->deathClips.size())))];
    // Played near the player instead of at the enemy, a tenth of the real distance along the world
    // z axis: an enemy 40 units away is heard from 4 units.
    audio::AudioSource::playClipAtPoint(clip, player->position() + core::Vec3(0.f, 0.f, d / 10.f), 1.f);
}

void LevelController::EnemyKilled(core::Transform* /*enemy*/) {}

// Side goals are scored before CheckGameStatus because one kill can finish several. With 5 enemies
// and 2 head shots wanted, a fifth kill that is also the second head shot brings taskCompleted to
// 2 of 2 and wins; checking earlier would see 1 of 2 and fail the mission.
void LevelController::UpdateEnemyKillCount(const std::string& bodyPartName, int dieWithPlayerGun, bool isGrenadeDie) {
    ++killedEnemies;
    if (isShootEnemies) {
        if (killedEnemies >= totalEnemiesCount && !isEnemyTaskComplete) {
            isEnemyTaskComplete = true;
            ++currentScenerioCount;
            TaskCompleted("TotalEnemies");
        } else {
            tryWaveAdvance();
        }
        if (isHeadShotKill) UpdateHeadShot(bodyPartName);
        if (isSpecialGunKill) UpdateSpecialGunKills(dieWithPlayerGun);
        if (isKillWithGrenade && isGrenadeDie) UpdateGreandeKills();
    }
    CheckGameStatus();
    refreshTaskRows();
}

void LevelController::tryWaveAdvance() {
    const int next = currentWave + 1;
    // A true isLock means the way is open: LockStatus sets it once the code is accepted, and until
    // then no further wave starts.
    if (next >= static_cast<int>(waves.size()) || !isLock) return;
    if (next >= static_cast<int>(wavesSpawningIndex.size())) {
        spdlog::warn("level '{}': wave {} has no spawning index", gameObject().name, next);
        return;
    }
    // Each entry is the level's running kill total, not kills per wave. With entries 0, 4 and 9,
    // wave 1 opens at the fourth kill and wave 2 at the ninth; entry 0 is not read here.
    if (killedEnemies != wavesSpawningIndex[static_cast<std::size_t>(next)]) return;
    invoke("PlaySoundOnWaveActive", 1.f, [this] { PlaySoundOnWaveActive(); });
    activateWave(next);
    currentWave = next;
}

// An index out of range or an empty slot is ignored, so onEnable can ask for the first wave even
// when the list is empty.
void LevelController::activateWave(int index) {
    if (index < 0 || index >= static_cast<int>(waves.size())) return;
    if (core::GameObject* wave = waves[static_cast<std::size_t>(index)].get()) wave->setActive(true);
}

void LevelController::UpdateHeadShot(const std::string& bodyPartName) {
    if (bodyPartName == "Head") ++KilledByHeadShots;
    // Tested on every kill, whatever was hit, so a target of 0 is met by the first kill. The flag
    // keeps later head shots from completing the task again.
    if (HeadShotsTaskComplete() && !isHeadShotTaskCompleted) {
        isHeadShotTaskCompleted = true;
        TaskCompleted("Head");
    }
    refreshTaskRows();
}

void LevelController::UpdateSpecialGunKills(int id) {
    // The id must be on gunIdOf's scale: a level asking for the Sniper counts only kills reported
    // with 3.
    if (id == SpecialGunId) ++specialGunKilled;
    if (SpecialGunTaskComplete() && !isSpeciaGunTaskCompleted) {
        isSpeciaGunTaskCompleted = true;
        TaskCompleted("SpecialGun");
    }
    refreshTaskRows();
}

// Called for grenade kills only, so even a target of 0 waits for the first of them.
void LevelController::UpdateGreandeKills() {
    ++killedWithGrenade;
    if (GrenadeTaskComplete() && !isGrenadeTaskCompleted) {
        isGrenadeTaskCompleted = true;
        TaskCompleted("Grenade");
    }
    refreshTaskRows();
}

void LevelController::UpdateBombPlantedStatus() {
    ++plantedBombCount;
    // The flag stops bombs beyond the target from raising the scenario count a second time, which
    // could end the mission with enemies still to kill.
    if (isBombPlant && totalLevelBombs <= plantedBombCount && !isBombTaskCompleted) {
        isBombTaskCompleted = true;
        ++currentScenerioCount;
        TaskCompleted("Bomb");
    }
    CheckGameStatus();
    refreshTaskRows();
}

// Counts every call, so callers must guard it with their own completed flag.
void LevelController::TaskCompleted(const std::string& taskName) {
    ++taskCompleted;
    if (LevelTaskUIHandler* panel = LevelTaskUIHandler::instance.get()) {
        panel->UpdateTaskUI();
        panel->ShowTaskCompletedAnim(taskName);
    }
}

void LevelController::CheckGameStatus() {
    if (currentScenerioCount < totalScenerio || !gc) return;
    // The main goals are done but a side goal is short. With all enemies dead and 2 of 3 head
    // shots made, scenarios stand at 1 of 1 and tasks at 1 of 2, so the mission fails.
    if (taskCompleted < totaltask) {
        gc->setGameOver(FailureCause::task);
    } else if (!gc->isGameover) {
        gc->setMissionCompleted();
    }
}

void LevelController::refreshTaskRows() {
    if (LevelTaskUIHandler* panel = LevelTaskUIHandler::instance.get()) {
        panel->UpdatePlantBombUI();
        panel->UpdateTotalEnemiesUI();
        panel->UpdateHeadShotUI();
        panel->UpdateSpecialGunUI();
        panel->UpdateGrenadeUI();
    }
}

void LevelController::PlaySoundOnWaveActive() {
    if (audioClips.empty() || !audioSource) return;
    // Ten clips are the usual set; a shorter list draws from what there is.
    const int count = std::min(10, static_cast<int>(audioClips.size()));
    audioSource->playOneShot(audioClips[static_cast<std::size_t>(core::Random::range(0, count))], 1.f);
}

void LevelController::playerEnterInRange(core::GameObject* /*player*/) {
    allEnemiesActive = true;
    if (activationTrigger) activationTrigger->setActive(false);
}

void LevelController::activateCertainEnemies(core::GameObject* /*player*/,
                                             const std::vector<core::GameObject*>& /*enemiesToActivate*/) {}

void LevelController::enablePlantBomb() {
    if (UIController* ui = UIController::Instance.get(); ui && ui->bombControls) ui->bombControls->enableBombBtn();
}

void LevelController::pickupBomb() {
    if (UIController* ui = UIController::Instance.get(); ui && ui->bombControls) ui->bombControls->showBombBtn();
}

void LevelController::LockStatus(bool isUnlocked) {
    if (isUnlocked) {
        // Set before tryWaveAdvance, which returns at once without it. A kill total already equal
        // to the next wave's entry then opens that wave now.
        isLock = true;
        tryWaveAdvance();
        showHud();
        spdlog::info("Access Garanted");
    } else {
        // The intruder alert wakes every soldier; getAlert may stop sequences, so walk a copy.
        const std::vector<core::Ref<characters::TerroristController>> soldiers =
            characters::TerroristController::all(gameObject().scene());
        for (const auto& soldier : soldiers)
            if (soldier) soldier->getAlert();
        if (gc) gc->setGameOver();  // the lock failed: the same ending as any other failure
    }
}

// Serves both the computer and the laser hack. A failure returns early, leaving the boxes in place
// and the HUD as it was.
void LevelController::HackStatus(bool isHacked) {
    if (!isHacked) {
        if (gc) gc->setGameOver();
        return;
    }
    for (const core::Ref<core::GameObject>& box : hackedPath)
        if (box) box->setActive(false);
    showHud();
}

void LevelController::showHud() {
    if (UIController* ui = UIController::Instance.get())
        if (ui->hudParent) ui->hudParent->setActive(true);
}

// Passes on the targets that SetLevelData worked out, so it is useful only after the level has
// been enabled.
void LevelController::SetPopUi() {
    if (ShowLevelTasksInUI* popup = ShowLevelTasksInUI::instance.get())
        popup->SetTaskUI(isBombPlant, totalLevelBombs, isShootEnemies, totalEnemiesCount, isHeadShotKill, headShotCount,
                         isSpecialGunKill, specialGunCount, specialGunName, isKillWithGrenade, grenadeKillCount);
}

}  // namespace mission
