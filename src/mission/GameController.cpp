/*
 * Opens the mission chosen in Globals, runs its countdown and steers it to one ending. awake has
 * to find the level first: onEnable, start and update work on currentLevel and do little or
 * nothing without it. Button handlers, soldiers and bombs call in from outside, and a call that
 * would end the mission has to pass endMission, which lets just the first one through. A failure
 * then goes by way of WaitToShowUI to the game-over screen, while a win opens its panel directly.
 * The panels are reached through ui; without it the mission rules still run and the panels are
 * skipped.
 */
#include "mission/GameController.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "characters/HostageLevelController.h"
#include "characters/TerroristController.h"
#include "mechanics/PlantBomb.h"
#include "mechanics/PlantedBombBehaviour.h"
#include "mechanics/ShakeCamera.h"
#include "mission/BombControls.h"
#include "mission/ChangeMaterial.h"
#include "mission/EndScreens.h"
#include "mission/Globals.h"
#include "mission/LevelController.h"
#include "mission/MobleInputController.h"
#include "mission/SavedKeys.h"
#include "mission/UIController.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/fpskit/InputState.h"
#include "platform/fpskit/Player.h"
#include "platform/fpskit/Weapon.h"
#include "platform/fpskit/WeaponManager.h"
#include "platform/prefs/PreferenceStore.h"

namespace mission {

namespace {
constexpr float kMusicVolume = 0.4f;
// Volume per second: a full fade between 0 and 0.4 takes 0.4 / 0.5 = 0.8 s.
constexpr float kMusicFadeRate = 0.5f;
}  // namespace

fpskit::InputState* GameController::kitInput() const {
    return input ? input->input.get() : nullptr;
}

fpskit::Player* GameController::kitPlayer() const {
    return fpsPlayer ? fpsPlayer->gameObject().getComponent<fpskit::Player>() : nullptr;
}

void GameController::awake() {
    // A controller that is already registered keeps its place; the searches below likewise fill
    // only the references that are still empty.
    if (!Instance) Instance = this;
    core::Engine& engine = core::Engine::current();
    if (!input) input = engine.findObjectOfType<MobleInputController>();
    if (!playerWeapons) playerWeapons = engine.findObjectOfType<fpskit::WeaponManager>();
    if (!fpsPlayer)
        if (auto* player = engine.findObjectOfType<fpskit::Player>()) fpsPlayer = &player->transform();

    for (auto& level : levels)
        if (level) level->setActive(false);
    // Endings such as clearBombLevel leave the time scale at 0, so a mission opened after one
    // would otherwise start frozen.
    core::Time::setTimeScale(1.f);

    if (levels.empty()) {
        spdlog::error("mission scene has no levels");
        return;
    }
    const int count = static_cast<int>(levels.size());
    if (Globals::currentLevelNumber < 1 || Globals::currentLevelNumber > count) {
        spdlog::warn("mission {} does not exist; playing mission {}", Globals::currentLevelNumber,
                     std::clamp(Globals::currentLevelNumber, 1, count));
        // The corrected number is written back because later code compares it too (the mission 5
        // rules, LevelsCleared). With 12 levels, 0 becomes 1 and 15 becomes 12.
        Globals::currentLevelNumber = std::clamp(Globals::currentLevelNumber, 1, count);
    }
    levelObj = levels[static_cast<std::size_t>(Globals::currentLevelNumber - 1)];
    if (!levelObj) return;
    levelObj->setActive(true);
    currentLevel = levelObj->getComponent<LevelController>();
    if (!currentLevel) {
        spdlog::error("level '{}' has no level controller", levelObj->name);
        return;
    }
    currentLevel->gc = this;

    if (ui) ui->startSequence(ui->showLevelStartDetails(currentLevel->missionDetails));

    if (Globals::currentLevelNumber > 0) {
        grenadeCount = SavedKeys::Grenades.get(3);
        airStrikeCount = SavedKeys::AirStrike.get(1);
        flashCount = SavedKeys::Flashbang.get(0);
        // A level whose task needs a grenade hands out one of its own to a player who has none, as
        // mission 5 does with a flash-bang: without it the mission could not be won.
        if (currentLevel->isKillWithGrenade && grenadeCount < 1) grenadeCount = 1;
        if (ui) {
            ui->UpdateAirStrikeCounter(airStrikeCount);
            ui->updateGrenadeCounter(grenadeCount);
        }
    }
    // WaitToShowUI sets this flag when mission 5 is failed, so the next try starts with a
    // flash-bang. It has to come before the counter below is refreshed, or the HUD would show the
    // saved count.
    if (Globals::currentLevelNumber == 5 && SavedKeys::isLevel5FailedOnce.get() == 1) flashCount = 1;
    if (ui) ui->updateFlashbangCounter(flashCount);

    audio::AudioListener::setVolume(SavedKeys::Sound.get(1) == 1 ? 1.f : 0.f);
    // The id is kept so that setMissionCompleted can stop this fade before it starts the opposite
    // one.
    musicFade_ = startSequence(fadeInMusic());

    if (SavedKeys::NetShoot.get() == "Selected") {
        currentLevel->isHangOnShooting = false;
        currentLevel->isBubbleShooting = false;
        currentLevel->isNetShooting = true;
    }
    // Checked after the net, so if both are "Selected" the hanging shot wins. If neither is, the
    // level keeps its own shooting flags.
    if (SavedKeys::HangShoot.get() == "Selected") {
        currentLevel->isHangOnShooting = true;
        currentLevel->isNetShooting = false;
        currentLevel->isBubbleShooting = false;
    }
    if (LevelController::instance) SetInitialGun(LevelController::instance->GetGunId());
}

// Puts the player at the level's starting point, or leaves the position as it is when the level
// has none; the level's start rotation is applied in both cases.
void GameController::onEnable() {
    if (!mainPlayer || !currentLevel) return;
    core::Vec3 start = mainPlayer->position();
    if (currentLevel->playerStartingPosition) start = currentLevel->playerStartingPosition->position();
    mainPlayer->setPositionAndRotation(start, core::quatFromEulerDegrees(currentLevel->startRotationAngles));
}

void GameController::start() {
    // Flips the shared index between 0 and 1 on each mission start: 0 becomes 1, and 1 becomes 2
    // and then wraps to 0.
    ChangeMaterial::mat += 1;
    if (ChangeMaterial::mat > 1) ChangeMaterial::mat = 0;
    if (ui && currentLevel) ui->setTimerText(static_cast<int>(currentLevel->levelTimer));
}

void GameController::update() {
    fpskit::InputState* kit = kitInput();
    // A tapped shot leaves with the button already up: the count follows every shot too.
    const fpskit::Weapon* gun = playerWeapons ? playerWeapons->current() : nullptr;
    const int shots = gun ? gun->shotsFired() : 0;
    // Changing to a weapon with a different shot count refreshes the read-out as well, since the
    // count is compared with that of the weapon held a frame earlier.
    if ((kit && kit->fireHeld) || shots != shotsShown_) updateAmmoInfo();
    shotsShown_ = shots;
    LevelController* level = currentLevel.get();
    if (!level) return;
    // The limit is 1 and not 0 because the read-out drops the fraction: 0.99 s already shows as 0,
    // and the mission fails on the next frame. Clearing isLevelTimer makes this happen once, and
    // it also tells WaitToShowUI to leave out the dead player's view.
    if (level->levelTimer < 1.f && level->isLevelTimer) {
        level->levelTimer = 0.f;
        level->isLevelTimer = false;
        setGameOver(FailureCause::time);
    }
    if (level->levelTimer > 0.f && level->isLevelTimer) {
        level->levelTimer -= core::Time::deltaTime();
        if (ui) ui->setTimerText(static_cast<int>(level->levelTimer));
    }
}

void GameController::playClick() {
    if (UIController* u = ui.get())
        if (u->btnClick) u->btnClick->play();
}

void GameController::startMissionOnClick() {
    playClick();
    // This flag is what update waits for: levelTimer stands still until it is set.
    if (currentLevel) currentLevel->isLevelTimer = true;
    if (ui) ui->startSequence(ui->showHud());
    isMissionStarted = true;
}

// The gate for every ending. A caller applies its ending's effects only on true, so outcome_ never
// changes once set. For example, a player who dies in the 2 s between detonation and
// clearBombLevel has failed: clearBombLevel gets false and records no cleared mission.
bool GameController::endMission(Outcome outcome) {
    if (outcome_ != Outcome::None) return false;
    outcome_ = outcome;
    prefs::PreferenceStore::instance().sync();  // a save point
    return true;
}

void GameController::onDestroy() {
    // Leaving the mission is a save point: the end screens' rewards are written by now.
    prefs::PreferenceStore::instance().sync();
}

void GameController::takePlayerDamage(float damageVal) {
    // Soldiers call this directly too: a NaN kept in playerHP would make the player immortal.
    if (!std::isfinite(damageVal)) {
        spdlog::warn("player damage {} refused (not a finite number)", damageVal);
        return;
    }
    // The clamp returns its bound exactly, which is why the comparison with 0 below is reliable:
    // 30 health minus 200 gives 0, not -170. Negative damage would heal, up to 100. Hits after
    // death reach setGameOver again and are ignored there.
    playerHP = std::clamp(playerHP - damageVal, 0.f, 100.f);
    if (UIController* u = ui.get()) u->updateHealth(playerHP);
    if (playerHP == 0.f) setGameOver(FailureCause::death);
}

void GameController::setGameOver(FailureCause cause) {
    if (isGameover || !endMission(Outcome::Failed)) return;
    isGameover = true;
    // Stored before the sequence starts, so the cause is in place when the game-over screen opens.
    // Later failures return above and cannot replace it.
    failureCause_ = cause;
    // A last shot that fails the mission leaves the bullet camera's slow motion on; the way to the
    // game-over screen runs at normal speed (a paused game stays paused).
    if (core::Time::timeScale() > 0.f) core::Time::setTimeScale(1.f);
    startSequence(WaitToShowUI());
}

void GameController::hostagesBurnt() {
    setGameOver();
}

core::Sequence GameController::WaitToShowUI() {
    co_await core::seconds(1.f);
    // The dead player's view is shown only while the countdown is still running and no civilian
    // was killed. A death at normal speed therefore reaches the game-over screen after 1 + 4 = 5
    // s, and a time-out, which has cleared isLevelTimer, after 1 s.
    if (currentLevel && !currentLevel->isCivilianKill && currentLevel->isLevelTimer) {
        if (thirdPersonPlayerDead) thirdPersonPlayerDead->setActive(true);
        co_await core::seconds(4.f);
        if (thirdPersonPlayerDead) thirdPersonPlayerDead->setActive(false);
    }
    if (music) music->volume = 0.f;
    if (Globals::currentLevelNumber == 5) SavedKeys::isLevel5FailedOnce.set(1);
    // The freeze is put off by 1.5 s, so the game-over screen opens while time still runs.
    invoke("freezeGame", 1.5f, [this] { freezeGame(); });
    if (EndScreens* screens = endScreens()) screens->showGameOver();
}

void GameController::setMissionCompleted() {
    if (!endMission(Outcome::Completed)) return;
    // The bullet camera leaves the game in its last step's slow motion; the screen that counts
    // up the reward runs at normal speed.
    core::Time::setTimeScale(1.f);
    // The fire button may still be down when the last enemy falls; the kit would keep reading it
    // as held behind the panel.
    if (fpskit::InputState* kit = kitInput()) kit->fireHeld = false;
    // A fade-in still under way would raise the volume each frame by as much as the fade-out
    // lowers it.
    stopSequence(musicFade_);
    musicFade_ = startSequence(fadeOutMusic());
    const int kills = currentLevel ? currentLevel->killedEnemies : 0;
    // Rewards are 100 per kill, 50 per head shot and half the health left, fractions dropped. With
    // 8 kills, 3 head shots and 45 health that is 800 + 150 + 22 = 972.
    if (EndScreens* screens = endScreens())
        screens->startSequence(screens->showMissionCompleteUI(kills, kills * 100, headShots, headShots * 50,
                                                              static_cast<int>(playerHP),
                                                              static_cast<int>(playerHP * 0.5f)));
}

void GameController::AddHeadShot() {
    if (UIController* u = ui.get())
        if (u->headShotEffect) u->headShotEffect->setActive(true);
    ++headShots;
}

// A hit gives the player away: it has the level react as if the player had walked into range.
// Levels whose enemies are already active, or are triggered separately, are left alone. The hit's
// own details play no part.
void GameController::hitEnemy(int /*damage*/, core::GameObject* /*enemyObj*/, const core::Vec3& /*direction*/) {
    if (!currentLevel || currentLevel->allEnemiesActive || currentLevel->isSaperatelyTriggered) return;
    currentLevel->playerEnterInRange(fpsPlayer ? &fpsPlayer->gameObject() : nullptr);
}

void GameController::showWeaponAmmo(int weaponIndex) {
    if (weaponIndex < 0 || weaponIndex >= static_cast<int>(weapons.size())) {
        spdlog::warn("no weapon at entry {} for the ammunition read-out", weaponIndex);
        return;
    }
    fpskit::Weapon* w = weapons[static_cast<std::size_t>(weaponIndex)].get();
    if (w && ui) ui->updateAmmoInfo(w->bulletsLeft, w->bulletsPerMag);
}

void GameController::updateAmmoInfo() {
    if (!playerWeapons) return;
    const int n = playerWeapons->currentWeapon;
    // Weapon 8 shares entry 5 with weapon 6; numbers 1 to 7 use the entry one below their own. Any
    // other number leaves the read-out as it was.
    if (n == 8) {
        showWeaponAmmo(5);
    } else if (n >= 1 && n <= 7) {
        showWeaponAmmo(n - 1);
    }
}

void GameController::reloadWeapon() {
    playClick();
    if (fpskit::InputState* kit = kitInput()) kit->reloadPressed = true;
    // A click is a single moment while the kit reads a state, so the reload stays pressed for 0.2
    // s before stopReload lets go.
    invoke("stopReload", 0.2f, [this] { stopReload(); });
}

void GameController::stopReload() {
    if (fpskit::InputState* kit = kitInput()) kit->reloadPressed = false;
}

void GameController::Zoom() {
    if (fpskit::InputState* kit = kitInput()) kit->zoomHeld = !kit->zoomHeld;
}

void GameController::selectMainGun() {
    if (input) input->deselectGrenade();
    if (playerWeapons) playerWeapons->startSequence(playerWeapons->selectWeapon(mainGunIndex + 1));
}

// The argument is used directly as a 0-based entry of weaponsOrder. One outside the list moves to
// the nearest end: with 9 entries, -1 becomes 0 and 12 becomes 8.
void GameController::SetInitialGun(int idNotIndex) {
    if (!playerWeapons) return;
    auto& order = playerWeapons->weaponsOrder;
    if (idNotIndex < 0 || idNotIndex >= static_cast<int>(order.size())) {
        spdlog::warn("initial gun {} is not in the weapon order; using the first weapon", idNotIndex);
        // The empty case is kept away from std::clamp, whose upper bound would be -1, below the
        // lower one; that is undefined behaviour.
        idNotIndex = order.empty() ? 0 : std::clamp(idNotIndex, 0, static_cast<int>(order.size()) - 1);
        if (order.empty()) return;
    }
    if (core::GameObject* gun = order[static_cast<std::size_t>(idNotIndex)].get())
        if (auto* weapon = gun->getComponent<fpskit::Weapon>()) weapon->haveWeapon = true;
    playerWeapons->firstWeapon = idNotIndex;
    if (playerWeapons->currentWeapon >= 1) showWeaponAmmo(playerWeapons->currentWeapon - 1);
}

// Marks a weapon as owned without switching to it. Only numbers 1 to 3 are accepted, for entries 0
// to 2; others are ignored without a warning.
void GameController::SetHaveWeapon(int index) {
    if (!playerWeapons || index < 1 || index > 3) return;
    auto& order = playerWeapons->weaponsOrder;
    if (index - 1 >= static_cast<int>(order.size())) return;
    if (core::GameObject* gun = order[static_cast<std::size_t>(index - 1)].get())
        if (auto* weapon = gun->getComponent<fpskit::Weapon>()) weapon->haveWeapon = true;
}

void GameController::CustomFlashBang() {
    showFlashEffect();
    // Walks a copy of the list, so the loop stays valid even if a call makes an enemy join or
    // leave it.
    for (const auto& enemy : std::vector(characters::TerroristController::all(gameObject().scene())))
        if (enemy) enemy->MakeEnemyFlash();
    if (!flashSound.empty() && music) {
        const audio::ClipRef& clip =
            flashSound[static_cast<std::size_t>(core::Random::range(0, static_cast<int>(flashSound.size())))];
        music->playOneShot(clip, 1.f);
    }
}

void GameController::showFlashEffect() {
    if (falseEffectObj) falseEffectObj->setActive(true);
}

BombControls* GameController::bombControls() const {
    return ui ? ui->bombControls.get() : nullptr;
}

EndScreens* GameController::endScreens() const {
    return ui ? ui->endScreens.get() : nullptr;
}

void GameController::showBombBtn() {
    if (BombControls* bombs = bombControls()) bombs->showBombBtn();
}

void GameController::enablePlantBomb() {
    if (BombControls* bombs = bombControls()) bombs->enableBombBtn();
}

void GameController::HideBombButton() {
    if (BombControls* bombs = bombControls()) bombs->hideBombBtn();
}

void GameController::plantBombOnClick() {
    playClick();
    if (!ui) return;
    if (ui->hpParent) ui->hpParent->setActive(false);
    BombControls* bombs = bombControls();
    if (bombs) bombs->hideBombBtn();
    // The bomb already sits in the level, switched off; planting it means switching it on.
    if (currentLevel && currentLevel->plantedBomb) currentLevel->plantedBomb->setActive(true);
    if (bombs) {
        bombs->showBombTimer();
        bombs->showDetonateBtn(true);
    }
}

// Shows the timer and hides the health as plantBombOnClick does, but neither switches on the
// level's bomb nor offers the detonate button.
void GameController::ShowBombPlantedUi() {
    if (!ui) return;
    if (BombControls* bombs = bombControls()) bombs->showBombTimer();
    if (ui->hpParent) ui->hpParent->setActive(false);
}

void GameController::ShowNewBombButton(bool isShow, core::GameObject* triggerObj) {
    if (BombControls* bombs = bombControls()) bombs->ShowNewBombButton(isShow, triggerObj);
}

void GameController::EnableBombSituation(bool isEnable) {
    if (plantBomb) plantBomb->EnableBombScenerio(isEnable);
}

void GameController::detotanteBomb() {
    if (!currentLevel) return;
    if (ui && ui->bombControls && ui->bombControls->timerObj) ui->bombControls->timerObj->setActive(false);
    if (ui && ui->bombControls) ui->bombControls->showDetonateBtn(false);
    if (currentLevel->bombParticles) currentLevel->bombParticles->setActive(true);
    if (auto* blast = currentLevel->gameObject().getComponent<audio::AudioSource>()) blast->play();
    // Without a planted bomb the blast is only seen and heard: nobody is hurt and the mission goes
    // on.
    if (!fpsPlayer || !currentLevel->plantedBomb) return;
    const float d = glm::distance(fpsPlayer->position(), currentLevel->plantedBomb->transform().position());
    // The bomb is gone with its detonation: no beeping, no countdown left to blast it again.
    currentLevel->plantedBomb->setActive(false);
    // Closer than 7 units the player takes 200 damage, twice the full health, and the return skips
    // the win. At 7 or more the enemies are hit, wherever they stand, and the mission is cleared 2
    // s later.
    if (d < 7.f) {
        if (fpskit::Player* player = kitPlayer()) player->damage(200.f);
        return;
    }
    const core::Vec3 at = fpsPlayer->position();
    for (const auto& enemy : std::vector(characters::TerroristController::all(gameObject().scene())))
        if (enemy) enemy->damageHit(100.f, at, at, fpsPlayer.get(), true, true, false);
    invoke("clearBombLevel", 2.f, [this] { clearBombLevel(); });
}

void GameController::clearBombLevel() {
    if (!endMission(Outcome::BombCompleted)) return;
    core::Time::setTimeScale(0.f);
    // The saved number only rises: replaying mission 2 with 5 cleared keeps 5. endMission has
    // synced before this write, so it takes a later sync, such as the one in onDestroy, to store
    // it.
    if (SavedKeys::LevelsCleared.get() < Globals::currentLevelNumber)
        SavedKeys::LevelsCleared.set(Globals::currentLevelNumber);
    if (ui && ui->endScreens && ui->endScreens->plantBombCompletedParent)
        ui->endScreens->plantBombCompletedParent->setActive(true);
}

void GameController::TimeUpBalstTheBomb() {
    // A countdown that ends with no live bomb (never planted, or blasted already) touches no bomb.
    if (mechanics::PlantedBombBehaviour* bomb = plantedBombBehaviour.get()) {
        bomb->BlastBomb();
        return;
    }
    // The hostage room's countdown has no bomb: its end means the fire reached the hostages.
    auto* hostages = currentLevel ? currentLevel->getComponent<characters::HostageLevelController>() : nullptr;
    if (hostages && hostages->molotovFired) {
        hostagesBurnt();
        return;
    }
    spdlog::warn("bomb countdown ended with no planted bomb");
}

void GameController::PlayFastBeep() {
    if (mechanics::PlantedBombBehaviour* bomb = plantedBombBehaviour.get()) bomb->PlayBeepSound(true);
}

void GameController::CheckForPlayer(core::Transform* bombPosition) {
    if (!fpsPlayer || !bombPosition) return;
    // Distance is measured at the time of the call, so running off during the 0.25 s does not
    // help. Standing exactly at the limit counts as inside.
    if (glm::distance(fpsPlayer->position(), bombPosition->position()) <= playerDistanceFromBomb)
        invoke("DiePlayer", 0.25f, [this] { DiePlayer(); });
}

void GameController::DiePlayer() {
    if (isMissionEnded()) return;  // a blast after the mission was won cannot undo it
    if (fpskit::Player* player = kitPlayer()) player->damage(200.f);
}

void GameController::pauseGameOnClick() {
    playClick();
    core::Time::setTimeScale(0.f);
    prefs::PreferenceStore::instance().sync();  // a save point
    if (UIController* u = ui.get()) u->showPauseMenu();
}

void GameController::resumeGameOnclick() {
    playClick();
    core::Time::setTimeScale(1.f);
    if (UIController* u = ui.get()) u->hidePauseMenu();
}

void GameController::freezeGame() {
    core::Time::setTimeScale(0.f);
}

void GameController::showHintOnClick() {
    playClick();
    core::Time::setTimeScale(0.f);
    if (UIController* u = ui.get(); u && currentLevel) u->showHintDetails(currentLevel->hintText);
}

void GameController::hintGotItOnClick() {
    core::Time::setTimeScale(1.f);
    if (UIController* u = ui.get()) {
        if (u->hintMenuParent) u->hintMenuParent->setActive(false);
        if (u->hudParent) u->hudParent->setActive(true);
    }
}

void GameController::showHintMenu() {
    if (UIController* u = ui.get()) u->showHintAndTimer();
}

void GameController::takePlayerInput() {
    if (input) {
        // Walk and run are released before the HUD goes, so a button still held down does not keep
        // the player moving.
        input->walkBtnUnPressed();
        input->runBtnUnPressed();
    }
    if (ui && ui->hudParent) ui->hudParent->setActive(false);
}

void GameController::hitPipe() {
    auto* hostage = currentLevel ? currentLevel->getComponent<characters::HostageLevelController>() : nullptr;
    // Only the first hit on the pipe while the fire burns starts the rescue; earlier shots and
    // those after it broke do nothing.
    if (!hostage || !hostage->molotovFired || hostage->pipeBroken) return;
    if (ui && ui->bombControls && ui->bombControls->timerObj) ui->bombControls->timerObj->setActive(false);
    hostage->startRescue();
}

void GameController::setHostageLevelCompleted() {
    if (!endMission(Outcome::HostageCompleted)) return;
    core::Time::setTimeScale(0.f);
    if (EndScreens* screens = endScreens()) screens->showHostageLevelComplete();
}

void GameController::ShowFlameWarning() {
    if (ui && ui->flameWarning) ui->flameWarning->gameObject().setActive(true);
}

void GameController::HideFlameWarning() {
    if (ui && ui->flameWarning) ui->flameWarning->gameObject().setActive(false);
}

void GameController::doubltTheReward() {
    if (EndScreens* screens = endScreens()) screens->doubleReward();
}

core::Sequence GameController::fadeInMusic() {
    if (!music) co_return;
    music->volume = 0.f;
    music->play();
    // std::min lands exactly on the target, which ends the loop. A 0.02 s frame adds 0.01, so the
    // fade takes about 40 frames. music is tested again each frame because it may be gone after
    // the wait.
    while (music && music->volume < kMusicVolume) {
        music->volume = std::min(kMusicVolume, music->volume + kMusicFadeRate * core::Time::deltaTime());
        co_await core::nextFrame();
    }
}

core::Sequence GameController::fadeOutMusic() {
    while (music && music->volume > 0.f) {
        music->volume = std::max(0.f, music->volume - kMusicFadeRate * core::Time::deltaTime());
        co_await core::nextFrame();
    }
}

}  // namespace mission
