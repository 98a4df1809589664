/*
 * Keeps the task panel in step with the LevelController: each refresh reads the level's counters
 * again and writes them as text, so nothing has to be pushed here when a count changes except a
 * call to update. Tasks the level does not use are skipped, and so are widgets that are not set.
 * The controller is found through level(), which every row refresh goes through. Completion runs
 * apart from the refreshes, as a timed sequence picked by task name that enables the row's
 * animation, plays a sound and then hides the row.
 */
#include "mission/LevelTaskUIHandler.h"

#include "mission/LevelController.h"
#include "platform/core/Random.h"

namespace mission {

namespace {
// count(2, 5) gives "2/5". The done figure is not capped, so 6 of 5 would read "6/5".
std::string count(int done, int needed) {
    return std::to_string(done) + "/" + std::to_string(needed);
}
void setTaskText(const core::Ref<ui::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}
}  // namespace

void LevelTaskUIHandler::onEnable() {
    // The first panel to enable takes the shared slot; a later one leaves it as it is.
    if (!instance) instance = this;
}

void LevelTaskUIHandler::start() {
    levelController = LevelController::instance;
    // The panel first shows with the HUD, after the level's own set-up call found no panel yet:
    // it starts from the level's counts rather than from placeholder text.
    UpdateTaskUI();
}

LevelController* LevelTaskUIHandler::level() {
    // Looked up again while still null, so a controller that appears after start() is picked up by
    // the next refresh.
    if (!levelController) levelController = LevelController::instance;
    return levelController.get();
}

void LevelTaskUIHandler::SetLevelTaskUI(bool /*isBombPlant*/, bool isTotalEnemies, bool /*isHeadShot*/,
                                        bool /*isSpecialGun*/, bool /*isGrenade*/) {
    if (totalEnemiesUiObj) totalEnemiesUiObj->setActive(isTotalEnemies);
    UpdateTaskUI();
}

void LevelTaskUIHandler::UpdateTaskUI() {
    UpdatePlantBombUI();
    UpdateTotalEnemiesUI();
    UpdateHeadShotUI();
    UpdateSpecialGunUI();
    UpdateGrenadeUI();
}

void LevelTaskUIHandler::UpdatePlantBombUI() {
    LevelController* l = level();
    if (l && l->isBombPlant) setTaskText(bombPlantText, count(l->plantedBombCount, l->totalLevelBombs));
}

void LevelTaskUIHandler::UpdateTotalEnemiesUI() {
    LevelController* l = level();
    if (l && l->isShootEnemies) setTaskText(totalEnemiesText, count(l->killedEnemies, l->totalEnemiesCount));
}

void LevelTaskUIHandler::UpdateHeadShotUI() {
    LevelController* l = level();
    if (l && l->isHeadShotKill) setTaskText(headShotText, count(l->KilledByHeadShots, l->headShotCount));
}

void LevelTaskUIHandler::UpdateSpecialGunUI() {
    LevelController* l = level();
    // Name, count and picture belong to one task and are refreshed together, or not at all.
    if (!l || !l->isSpecialGunKill) return;
    setTaskText(specialGunNameText, l->specialGunName);
    setTaskText(specialGunKillCountText, count(l->specialGunKilled, l->specialGunCount));
    SetGunImage();
}

void LevelTaskUIHandler::UpdateGrenadeUI() {
    LevelController* l = level();
    if (l && l->isKillWithGrenade) setTaskText(grenadeText, count(l->killedWithGrenade, l->grenadeKillCount));
}

void LevelTaskUIHandler::SetGunImage() {
    LevelController* l = level();
    if (!l || !gunImage) return;
    const std::string* sprite = nullptr;
    // An id with no case here, such as 6, leaves sprite null, and the image then keeps the picture
    // it already has.
    switch (l->SpecialGunId) {
        case 1:
            sprite = &m1911Sprite;
            break;
        case 2:
            sprite = &mp5Sprite;
            break;
        case 3:
            sprite = &ak47Sprite;
            break;
        case 4:
            sprite = &mp4Sprite;
            break;
        case 5:
            sprite = &sniperSprite;
            break;
        case 7:
            sprite = &knifeSprite;
            break;
        case 8:
            sprite = &shotGunSprite;
            break;
        default:
            break;
    }
    if (sprite) gunImage->sprite = *sprite;
}

void LevelTaskUIHandler::ShowTaskCompletedAnim(const std::string& taskName) {
    // The sequence waits 0.5 s before it does anything visible, so the sound below marks the
    // moment of completion and a second one comes with the animation.
    startSequence(TaskCompleted(taskName));
    PlayAchievementSound();
}

void LevelTaskUIHandler::ShowTaskPanelAnim() {
    if (animController) animController->setEnabled(true);
}

void LevelTaskUIHandler::PlayAchievementSound() {
    // Returning on an empty list also means the range below is given a size of at least 1.
    if (achievementSound.empty() || !audioSource) return;
    val = core::Random::range(0, static_cast<int>(achievementSound.size()));
    audioSource->playOneShot(achievementSound[static_cast<std::size_t>(val)], 1.f);
}

// The name is taken by value because the sequence outlives the call: a reference to the caller's
// string could dangle after the first wait.
core::Sequence LevelTaskUIHandler::TaskCompleted(std::string name) {
    co_await core::seconds(0.5f);
    core::Ref<UIElementAnimationController> anim;
    core::Ref<core::GameObject> row;
    if (name == "Bomb") {
        anim = bombTaskAnim;
        row = bombPlantUiObj;
    } else if (name == "TotalEnemies") {
        anim = totalEnemiesTaskAnim;
        row = totalEnemiesUiObj;
    } else if (name == "Head") {
        anim = headShotTaskAnim;
        row = headShotsUiObj;
    } else if (name == "SpecialGun") {
        anim = specialGunTaskAnim;
        row = specialGunObj;
    } else if (name == "Grenade") {
        anim = grenadeTaskAnim;
        row = grenadeUiOBj;
    } else {
        // An unknown name ends the sequence here, with no animation, second sound or hidden row.
        co_return;
    }
    if (anim) anim->setEnabled(true);
    PlayAchievementSound();
    // Gives the animation time to play; hiding the row at once would cut it off.
    co_await core::seconds(1.5f);
    if (row) row->setActive(false);
}

}  // namespace mission
