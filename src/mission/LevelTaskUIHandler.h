/*
 * Declares the panel as a set of references to widgets, which references() ties to object names in
 * the layout, and the methods that fill them. One panel is reachable through a static reference,
 * so game code can refresh a row or announce a finished task without holding the panel itself. The
 * per-row updates can be called singly when one count changes, or together through UpdateTaskUI().
 */
#pragma once
// The task panel shown during play: one row per task with a done/needed count, the special gun's
// picture, and a completion animation and sound; a completed row hides 2 s after its task is done.
#include <string>
#include <vector>

#include "mission/UIElementAnimationController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mission {

class LevelController;

class LevelTaskUIHandler : public core::Behaviour {
public:
    // Set in onEnable() only while empty, so callers have to test it before a panel has been
    // enabled.
    static inline core::Ref<LevelTaskUIHandler> instance;

    // Whole rows, as opposed to the texts inside them: these are what gets hidden once a task is
    // completed.
    core::Ref<core::GameObject> bombPlantUiObj, totalEnemiesUiObj, headShotsUiObj, specialGunObj, grenadeUiOBj;
    core::Ref<ui::Text> bombPlantText, totalEnemiesText, headShotText, specialGunKillCountText, grenadeText;
    core::Ref<ui::Text> specialGunNameText;
    // Filled in start(), or by level() on a later refresh if no controller existed then.
    core::Ref<LevelController> levelController;
    core::Ref<UIElementAnimationController> animController;
    // Enabled by TaskCompleted(), one for each task name. They have no entry in the references()
    // table, unlike the rows and texts.
    core::Ref<UIElementAnimationController> bombTaskAnim, totalEnemiesTaskAnim, headShotTaskAnim, specialGunTaskAnim,
        grenadeTaskAnim;
    core::Ref<ui::Image> gunImage;
    // Sprite names that SetGunImage() chooses between by the level's SpecialGunId.
    std::string knifeSprite = "gun_knife", m1911Sprite = "gun_m1911", ak47Sprite = "gun_ak47", mp4Sprite = "gun_mp4",
                mp5Sprite = "gun_mp5", sniperSprite = "gun_sniper", shotGunSprite = "gun_shotgun";
    // One clip is drawn at random for each sound; an empty list means silence.
    std::vector<audio::ClipRef> achievementSound;
    core::Ref<audio::AudioSource> audioSource;
    // Index of the clip drawn last.
    int val = 0;

    // The task panel's rows and their read-outs in the mission layout.
    static const core::References<LevelTaskUIHandler>& references() {
        // Built once, on the first call. The entries are member pointers, not addresses in one
        // object, so the same table serves every instance.
        static const core::References<LevelTaskUIHandler> table{
            {"BombTaskRow", &LevelTaskUIHandler::bombPlantUiObj},
            {"EnemiesTaskRow", &LevelTaskUIHandler::totalEnemiesUiObj},
            {"HeadShotTaskRow", &LevelTaskUIHandler::headShotsUiObj},
            {"SpecialGunTaskRow", &LevelTaskUIHandler::specialGunObj},
            {"GrenadeTaskRow", &LevelTaskUIHandler::grenadeUiOBj},
            {"BombTaskText", &LevelTaskUIHandler::bombPlantText},
            {"EnemiesTaskText", &LevelTaskUIHandler::totalEnemiesText},
            {"HeadShotTaskText", &LevelTaskUIHandler::headShotText},
            {"SpecialGunCountText", &LevelTaskUIHandler::specialGunKillCountText},
            {"GrenadeTaskText", &LevelTaskUIHandler::grenadeText},
            {"SpecialGunNameText", &LevelTaskUIHandler::specialGunNameText},
            {"SpecialGunImage", &LevelTaskUIHandler::gunImage},
        };
        return table;
    }

    void onEnable() override;
    void start() override;
    void SetLevelTaskUI(bool isBombPlant, bool isTotalEnemies, bool isHeadShot, bool isSpecialGun, bool isGrenade);
    void UpdateTaskUI();
    void UpdatePlantBombUI();
    void UpdateTotalEnemiesUI();
    void UpdateHeadShotUI();
    void UpdateSpecialGunUI();
    void UpdateGrenadeUI();
    // The name must match one of "Bomb", "TotalEnemies", "Head", "SpecialGun" or "Grenade"
    // exactly, case included.
    void ShowTaskCompletedAnim(const std::string& taskName);
    void ShowTaskPanelAnim();
    void SetGunImage();
    void PlayAchievementSound();
    core::Sequence TaskCompleted(std::string name);

private:
    // May return null while no controller exists, so each caller tests the result.
    LevelController* level();
};

}  // namespace mission
