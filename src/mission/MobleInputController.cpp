/*
 * Turns touches and HUD button events into fields of the kit's shared InputState. Every frame
 * update() picks one finger off the UI and writes its drag as look values, while the button
 * handlers set or clear held and pressed flags. Flags that stand for a short press are cleared by
 * a delayed call, and slower effects run as sequences. Grenades, flash-bangs and air strikes are
 * spent from GameController's counts first, then written to SavedKeys, then shown through
 * UIController, so the three agree after each use.
 */
#include "mission/MobleInputController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "characters/TerroristController.h"
#include "mission/GameController.h"
#include "mission/Globals.h"
#include "mission/SavedKeys.h"
#include "mission/UIController.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/fpskit/KitQuery.h"
#include "platform/fpskit/Player.h"
#include "platform/fpskit/WeaponManager.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace mission {

namespace {
constexpr float kLookScale = 0.08f;
constexpr float kDeadZone = 0.1f;
// How far along the player's aim an air strike is called in when no soldier is left to aim it at.
constexpr float kAirStrikeAimRange = 150.f;
// The dead zone is tested on the raw delta, before scaling: 0.05 gives 0, while 10 at sensitivity
// 1 gives 0.8 and at 0.5 gives 0.4.
float lookAxis(float delta, float sensitivity) {
    return (delta < -kDeadZone || delta > kDeadZone) ? delta * kLookScale * sensitivity : 0.f;
}
}  // namespace

void MobleInputController::start() {
    updateSensitivity();
}

void MobleInputController::updateSensitivity() {
    // The lower bound keeps a stored 0 from making the view impossible to turn.
    sensitivity = std::clamp(SavedKeys::Sensitivity.get(), 0.2f, 1.f);
}

core::Vec2 MobleInputController::fixedTouchDelta(const input::Touch& aT) {
    // With a 16 ms frame and a touch interval of 8 ms the factor is 2, so a delta of 3 becomes 6.
    // An interval of zero gives infinity or NaN, which the next line turns into a factor of 1.
    float factor = core::Time::deltaTime() / aT.deltaTime;
    if (std::isnan(factor) || std::isinf(factor)) factor = 1.f;
    return aT.deltaPosition * factor;
}

void MobleInputController::update() {
    const int count = input::Input::touchCount();
    if (count == 0 || !input) return;
    auto& events = core::Engine::current().system<ui::EventSystem>();
    // Touch 0 is only the fallback. The last finger that is not over the UI wins: with finger 0 on
    // a button and 1 and 2 on the free screen, finger 2 steers.
    input::Touch chosen = input::Input::getTouch(0);
    for (int i = 0; i < count; ++i) {
        const input::Touch t = input::Input::getTouch(i);
        if (!events.isPointerOverUI(t.fingerId)) chosen = t;
    }
    if (chosen.phase == input::TouchPhase::Moved) {
        // True only when every finger is over the UI, as the loop would have chosen another one
        // otherwise. Dragging across a button must not turn the view.
        if (events.isPointerOverUI(chosen.fingerId)) return;
        const core::Vec2 d = fixedTouchDelta(chosen);
        input->lookX = lookAxis(d.x, sensitivity);
        input->lookY = lookAxis(d.y, sensitivity);
    } else if (chosen.phase == input::TouchPhase::Ended || chosen.phase == input::TouchPhase::Canceled) {
        // A finger the system took away is gone next frame like a lifted one: left with its last
        // values the view would turn on with no finger on the screen.
        input->lookX = 0.f;
        input->lookY = 0.f;
    }
}

// No update() runs while disabled, so look values left here would go on turning the view.
void MobleInputController::onDisable() {
    if (!input) return;
    input->lookX = 0.f;
    input->lookY = 0.f;
}

void MobleInputController::onFireBtnDown() {
    if (input) input->pullTrigger();
    if (GameController::Instance) GameController::Instance->updateAmmoInfo();
}

void MobleInputController::onFireBtnUp() {
    if (input) input->fireHeld = false;
}

void MobleInputController::zoomBtnOnClick() {
    if (input) input->cycleZoom();
}

void MobleInputController::reloadWeapon() {
    if (input) input->reloadPressed = true;
    // The flag stands for a press, not a hold, so it is taken back after 0.2 s.
    invoke("stopReload", 0.2f, [this] { stopReload(); });
}

void MobleInputController::stopReload() {
    if (input) input->reloadPressed = false;
}

void MobleInputController::walkBtnPreseed() {
    if (input) input->moveY = 1.f;
}

void MobleInputController::walkBtnUnPressed() {
    if (input) input->moveY = 0.f;
}

void MobleInputController::runBtnPressed(bool isRunning) {
    if (!input) return;
    input->sprintHeld = isRunning;
    // Running implies walking forward, so this button alone is enough to move.
    input->moveY = 1.f;
    isRunPress = isRunning;
}

void MobleInputController::runBtnUnPressed() {
    if (!input) return;
    input->sprintHeld = false;
    // An earlier slow-down is stopped first; two at once would each take their step and brake
    // twice as fast.
    stopSequence(runDecrease_);
    runDecrease_ = startSequence(decreaseRunInput());
}

core::Sequence MobleInputController::decreaseRunInput() {
    while (input && input->moveY != 0.f) {
        const float step = 5.f * core::Time::deltaTime();
        // Falls by 5 a second, so full forward reaches zero in about 0.2 s. Stopping at exactly 0
        // is what ends the loop: without the max and min the value could step past zero and swing
        // back and forth.
        input->moveY = input->moveY > 0.f ? std::max(0.f, input->moveY - step) : std::min(0.f, input->moveY + step);
        co_await core::nextFrame();
    }
}

void MobleInputController::selectGrenade() {
    if (input) input->grenadeHeld = true;
}

void MobleInputController::deselectGrenade() {
    if (input) input->grenadeHeld = false;
}

void MobleInputController::selectNextGrenade() {
    if (input) input->selectNextGrenadePressed = true;
    invoke("disableSelectGrenade", 0.1f, [this] { disableSelectGrenade(); });
}

void MobleInputController::disableSelectGrenade() {
    if (input) input->selectNextGrenadePressed = false;
}

// Index 1 is the grenade and 2 the flash-bang; anything else is ignored. The stock is checked
// before any state changes. Without flash-bangs the press does nothing, without grenades it opens
// the offer.
void MobleInputController::selectBomb(int index) {
    GameController* gc = GameController::Instance.get();
    if (!gc || (index != 1 && index != 2)) return;
    if (index == 2 && gc->flashCount == 0) return;
    if (index == 1 && gc->grenadeCount == 0) {
        if (UIController::Instance) UIController::Instance->OutOfGrenades();
        return;
    }
    Globals::isFlashSelected = index == 2;
    if (fpskit::WeaponManager* manager = gc->playerWeapons.get()) {
        // The button's index counts from 1, the manager's list from 0.
        const auto slot = static_cast<std::size_t>(index - 1);
        manager->currentGrenade = index - 1;
        core::GameObject* held = slot < manager->grenadeOrder.size() ? manager->grenadeOrder[slot].get() : nullptr;
        // The list may be shorter than the slot, or hold an empty entry or an object with no
        // Weapon. The manager then keeps its former weapon and number, which are only replaced as
        // a pair.
        if (auto* weapon = held ? held->getComponent<fpskit::Weapon>() : nullptr) {
            manager->grenadeWeapon = weapon;
            manager->grenadeWeaponNumber = weapon->weaponNumber;
        }
    }
    // Every press that spends one throws one, even while the last throw's hold is still on.
    if (input) input->throwGrenade();
    if (index == 2) {
        // A mission that hands out one flash-bang must not take away the ones the player bought.
        gc->flashCount = std::max(gc->flashCount - 1, 0);
        // With one handed out and five bought, a throw leaves 0 for the mission and 4 stored.
        SavedKeys::Flashbang.set(std::max(SavedKeys::Flashbang.get() - 1, 0));
    } else {
        // The level's own grenade goes first: the stored count only drops below what is left.
        gc->grenadeCount -= 1;
        // With four in play and three stored, the first throw stores min(3, 3) = 3 and the second
        // min(3, 2) = 2.
        SavedKeys::Grenades.set(std::min(SavedKeys::Grenades.get(), gc->grenadeCount));
    }
    if (UIController* ui = UIController::Instance.get()) {
        ui->updateGrenadeCounter(gc->grenadeCount);
        ui->updateFlashbangCounter(gc->flashCount);
    }
    startSequence(ThrowGrenade());
}

core::Sequence MobleInputController::ThrowGrenade() {
    co_await core::seconds(1.f);
    // Ends the hold one second after the press.
    deselectGrenade();
    if (Globals::currentLevelNumber > 0 && UIController::Instance) UIController::Instance->showGrenadeBtns();
}

core::Vec3 MobleInputController::airStrikeTarget() const {
    // The live soldier nearest the middle of them all: a point amid a spread-out group can be
    // empty ground, and soldiers of a later wave are not where the first wave stood.
    const auto& soldiers = characters::TerroristController::all(gameObject().scene());
    core::Vec3 middle{0.f};
    int alive = 0;
    for (const auto& soldier : soldiers)
        if (soldier && !soldier->dead) {
            middle += soldier->transform().position();
            ++alive;
        }
    if (alive > 0) {
        // The mean is only a guide to the choice: for soldiers at 0, 2 and 10 along a line it is
        // 4, and the strike goes to the one at 2.
        middle /= static_cast<float>(alive);
        const characters::TerroristController* nearest = nullptr;
        for (const auto& soldier : soldiers)
            if (soldier && !soldier->dead &&
                (!nearest || glm::distance(soldier->transform().position(), middle) <
                                 glm::distance(nearest->transform().position(), middle)))
                nearest = soldier.get();
        // alive > 0 means the second loop met at least one soldier passing the same test, so
        // nearest is set.
        return nearest->transform().position();
    }
    // Nobody left to aim it at: where the player looks.
    const GameController* gc = GameController::Instance.get();
    const fpskit::Player* player = gc ? gc->kitPlayer() : nullptr;
    // With no player to aim from, the marker's present place is kept, or the origin if there is no
    // marker.
    if (!player) return airStrikePosition ? airStrikePosition->position() : core::Vec3{0.f};
    const core::Vec3 origin = player->aimOrigin(), direction = player->aimDirection();
    std::vector<physics::RaycastHit> scratch;
    const auto hit = fpskit::KitQuery::firstHit(origin, direction, kAirStrikeAimRange, physics::kAllLayers,
                                                &player->transform().root(), scratch);
    // Aiming at open sky hits nothing, so the point at full range along the aim is used.
    return hit ? hit->point : origin + direction * kAirStrikeAimRange;
}

void MobleInputController::AirStrike() {
    GameController* gc = GameController::Instance.get();
    if (!gc) return;
    if (gc->airStrikeCount != 0) {
        // The target is fixed at the press: the marker is moved now, and ThrowAirStrike() reads
        // its place after the delay.
        if (airStrikePosition) airStrikePosition->setPosition(airStrikeTarget());
        gc->airStrikeCount -= 1;
        // Stored as spent right away, before the strike itself appears.
        SavedKeys::AirStrike.set(gc->airStrikeCount);
        if (UIController* ui = UIController::Instance.get()) {
            ui->UpdateAirStrikeCounter(gc->airStrikeCount);
            ui->Fading();
        }
        startSequence(ThrowAirStrike());
    } else if (UIController::Instance) {
        UIController::Instance->OutOfAirStrikes();
    }
}

core::Sequence MobleInputController::ThrowAirStrike() {
    co_await core::seconds(2.f);
    if (airStrike && airStrikePosition)
        core::Engine::current().instantiate(airStrike, airStrikePosition->position(), airStrikePosition->rotation());
}

void MobleInputController::SwitchWeapon(bool isSwitch) {
    if (!input) return;
    input->selectNextWeaponPressed = isSwitch;
    // Dropped on release as well as on press, so a weapon switch ends any grenade hold.
    input->grenadeHeld = false;
}

}  // namespace mission
