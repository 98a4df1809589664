/*
 * Keeps the weapon pop-up in step with the saved keys. Enabling it reads the chosen weapon, which
 * decides the icon, the warning sign and the start button, then fills the shop from the saved
 * counts and balance. Purchases write the saved keys first and then the count text, so the saved
 * values remain the source for the next refresh.
 */
#include "menu/WeaponPopupController.h"

#include <spdlog/spdlog.h>

#include "menu/MainMenuController.h"
#include "menu/MenuUi.h"
#include "mission/SavedKeys.h"

namespace menu {

using mission::SavedKeys;

void WeaponPopupController::onEnable() {
    if (!instance) instance = this;
    for (const auto& icon : gunsIcons) show(icon, false);
    // The key's presence, not its value, marks a first run. This comes before checkGunStats(),
    // which then reads index 0 instead of a missing choice.
    if (!SavedKeys::FirstTime.exists()) {
        SavedKeys::FirstTime.set(0);
        SavedKeys::SelectedGunIndex.set(0);
    }
    checkGunStats();
    showShop();
}

void WeaponPopupController::checkGunStats() {
    selectedGunIndex = SavedKeys::SelectedGunIndex.get();
    // Icon 0 stands for no weapon, so 6 icons mean 5 weapons with valid indexes 0 to 4.
    const int weapons = static_cast<int>(gunsIcons.size()) - 1;
    if (selectedGunIndex != -1 && (selectedGunIndex < 0 || selectedGunIndex >= weapons)) {
        // A stored index that names no carousel weapon counts as no weapon chosen.
        spdlog::warn("chosen weapon {} is not one of the {} weapons; none counts as chosen", selectedGunIndex,
                     weapons < 0 ? 0 : weapons);
        selectedGunIndex = -1;
    }
    for (const auto& icon : gunsIcons) show(icon, false);
    const bool chosen = selectedGunIndex != -1;
    // The shift by one maps -1 to icon 0 and weapon 2 to icon 3. The range check above keeps this
    // within the vector.
    if (!gunsIcons.empty()) show(gunsIcons[static_cast<std::size_t>(selectedGunIndex + 1)], true);
    setInteractable(startButton, chosen);
    show(gunsWarningSign, !chosen);
}

void WeaponPopupController::showShop() {
    const bool locked = SavedKeys::LevelsCleared.get() < 0;
    show(grandesLockedBlock, locked);
    show(grenadesUnlockBlock, !locked);
    if (locked) return;
    // Counted with the mission's own default, so a fresh install shows the grenades it will have.
    setText(grenadeQuanityText, std::to_string(SavedKeys::Grenades.get()));
    setText(flashbangQuantityText, std::to_string(SavedKeys::Flashbang.get()));
    showPrices();
}

void WeaponPopupController::showPrices() {
    // Same limit as in buy(): a balance of exactly 600 is enough.
    const bool affordable = SavedKeys::Dollars.get() >= kItemPrice;
    showAffordable(buyGrenadeButton, affordable);
    showAffordable(buyFlashbangButton, affordable);
}

void WeaponPopupController::playClick() {
    if (mainMenu) mainMenu->playClick();
}

void WeaponPopupController::openGunSelector() {
    playClick();
    gameObject().setActive(false);
    show(gunsSlector, true);
}

void WeaponPopupController::buy(const mission::PrefKey<int>& item, const core::Ref<ui::Text>& countText) {
    playClick();
    const int cash = SavedKeys::Dollars.get();
    if (cash < kItemPrice) {
        show(noCashPanel, true);
        return;
    }
    // Saved before the main menu refreshes its dollar text, so that a refresh reading the saved
    // balance finds the reduced one.
    SavedKeys::Dollars.set(cash - kItemPrice);
    if (mainMenu) {
        mainMenu->updateDollarsText();
        mainMenu->showSpendCurrencyParticles();
    }
    const int owned = item.get() + 1;
    item.set(owned);
    setText(countText, std::to_string(owned));
}

void WeaponPopupController::buyGrenadeOnClick() {
    buy(SavedKeys::Grenades, grenadeQuanityText);
}
void WeaponPopupController::buyFlashbangOnClick() {
    buy(SavedKeys::Flashbang, flashbangQuantityText);
}

// Grants items without touching the balance, unlike buy(). The amount is added as given, so 2
// owned plus 3 saves and shows 5.
void WeaponPopupController::AddGrenade(bool isFlash, int amount) {
    if (mainMenu) mainMenu->showSpendCurrencyParticles();
    const auto& item = isFlash ? SavedKeys::Flashbang : SavedKeys::Grenades;
    const int owned = item.get() + amount;
    item.set(owned);
    setText(isFlash ? flashbangQuantityText : grenadeQuanityText, std::to_string(owned));
}

void WeaponPopupController::OffEffect() {
    show(noVideoEffect, false);
}

}  // namespace menu
