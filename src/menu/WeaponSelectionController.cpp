/*
 * Moves a list of weapon cards and records which weapon is bought and selected. The arrow handlers
 * go through scrollTo(), which changes currentGunIndex, slides the list and has updateButtons()
 * pass the new index to the cards. Buying and selecting write the saved keys and then repaint the
 * cards with markSelected(). A card's position in weapons serves as its saved weapon number, so it
 * has to match the card's own gunIndex.
 */
#include "menu/WeaponSelectionController.h"

#include <spdlog/spdlog.h>

#include "menu/MainMenuController.h"
#include "menu/MenuUi.h"
#include "menu/WeaponSelectionBtnController.h"
#include "mission/SavedKeys.h"
#include "platform/tween/Tween.h"

namespace menu {

using mission::SavedKeys;

void WeaponSelectionController::onEnable() {
    if (!instance) instance = this;
    updateButtons();
    // The flag is written before the purchase, so this runs once. Weapon 0 goes through the normal
    // purchase, which means the starting balance must exceed its price.
    if (!SavedKeys::UserFirstTime.exists()) {
        SavedKeys::UserFirstTime.set(0);
        purchaseWeapon(0);
    }
}

void WeaponSelectionController::playClick() {
    if (mainMenu) mainMenu->playClick();
}

// Shared check for indexes that come from buttons: out of range or an empty entry gives a warning
// and null, and the callers then stop before saving anything.
WeaponSelectionBtnController* WeaponSelectionController::card(int index, const char* action) const {
    if (index < 0 || index >= static_cast<int>(weapons.size()) || !weapons[static_cast<std::size_t>(index)]) {
        spdlog::warn("{}: weapon {} is not one of the {} carousel cards; ignored", action, index, weapons.size());
        return nullptr;
    }
    return weapons[static_cast<std::size_t>(index)].get();
}

void WeaponSelectionController::updateButtons() {
    // With no cards, last is -1 and the next button is disabled at index 0 as well.
    const int last = static_cast<int>(weapons.size()) - 1;
    setInteractable(previosGunBtn, currentGunIndex != 0);
    setInteractable(nextGunBtn, currentGunIndex < last);
    for (const auto& weapon : weapons)
        if (weapon) weapon->setUpNewIndex(currentGunIndex);
}

void WeaponSelectionController::scrollTo(int index) {
    playClick();
    if (index < 0 || index >= static_cast<int>(weapons.size())) {
        spdlog::warn("the carousel has no card {}; scroll ignored", index);
        return;
    }
    currentGunIndex = index;
    if (buttonsParent) {
        // An earlier slide still running would write the same position, so it is cancelled first.
        // The new one starts from wherever the list stands, which keeps quick presses smooth.
        tween::cancel(scrollTween_);
        const core::Vec2 from = buttonsParent->anchoredPosition;
        // The list moves up one spacing per card: card 0 sits at y 0, card 2 at 940.
        const core::Vec2 to{kListX, kCardSpacing * static_cast<float>(currentGunIndex)};
        scrollTween_ = tween::value(0.f, 1.f, 0.4f,
                                    [ref = buttonsParent, from, to](float t) {
                                        // OutBack takes t past 1 before it settles, so the list
                                        // briefly overshoots. The captured reference is tested
                                        // because the list may be gone by then.
                                        if (ref) ref->anchoredPosition = from + (to - from) * t;
                                    })
                           .setOwner(&buttonsParent->gameObject())
                           .setEase(tween::Ease::OutBack)
                           .id();
    }
    updateButtons();
}

void WeaponSelectionController::nextGunOnClick() {
    scrollTo(currentGunIndex + 1);
}
void WeaponSelectionController::previosGunOnClick() {
    scrollTo(currentGunIndex - 1);
}

// Reads ownership from the card itself: an active buy button means still for sale. Marking the
// bought card hides its buy button, so on a later call it counts as owned and gets its select
// button back.
void WeaponSelectionController::markSelected(int index) {
    for (int i = 0; i < static_cast<int>(weapons.size()); ++i) {
        WeaponSelectionBtnController* w = weapons[static_cast<std::size_t>(i)].get();
        if (!w) continue;
        if (i == index) {
            w->setState(false, true, false);
        } else if (!(w->buyObj && w->buyObj->activeSelf())) {
            // An owned weapon: it can be selected again. Cards still for sale stay as they are.
            w->setState(true, false, false);
        }
    }
}

// Buys and selects in one step. A balance that is too low returns silently;
// purchaseWeaponOnClick() is the entry that explains it to the player.
void WeaponSelectionController::purchaseWeapon(int index) {
    WeaponSelectionBtnController* weapon = card(index, "purchase");
    if (!weapon) return;
    const int cash = SavedKeys::Dollars.get();
    // Only a balance above the price buys; an equal one is not enough.
    if (cash <= weapon->gunPrice) return;
    playClick();
    SavedKeys::SelectedGunIndex.set(index);
    SavedKeys::GunBought(index).set(1);
    SavedKeys::Dollars.set(cash - weapon->gunPrice);
    if (mainMenu) {
        mainMenu->updateDollarsText();
        mainMenu->showSpendCurrencyParticles();
    }
    markSelected(index);
}

void WeaponSelectionController::purchaseWeaponOnClick(int index) {
    WeaponSelectionBtnController* weapon = card(index, "purchase");
    if (!weapon) return;
    const int cash = SavedKeys::Dollars.get();
    if (cash > weapon->gunPrice) {
        // purchaseWeapon() plays the click itself, so the click below is for the refused case.
        purchaseWeapon(index);
        return;
    }
    playClick();
    // The balance has to be above the price, so the line says "more than".
    showFor(*this, messageText,
            "You need more than $" + std::to_string(weapon->gunPrice) + " for the " + weapon->weaponName +
                ". You have $" + std::to_string(cash) + ".",
            kMessageSeconds);
}

void WeaponSelectionController::showPrices() {
    for (const auto& weapon : weapons)
        if (weapon) weapon->showPrice();
}

void WeaponSelectionController::selectWeapon(int index) {
    if (!card(index, "select")) return;
    playClick();
    SavedKeys::SelectedGunIndex.set(index);
    markSelected(index);
}

// Nothing is saved on leaving, because purchaseWeapon() and selectWeapon() have already stored the
// choice.
void WeaponSelectionController::doneSelection() {
    playClick();
    gameObject().setActive(false);
    show(weaponsMainPopupObj, true);
}

}  // namespace menu
