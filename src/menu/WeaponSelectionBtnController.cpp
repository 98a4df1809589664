/*
 * Shows one weapon card's state from the saved keys and fades its face as the carousel moves.
 * setUpNewIndex() picks the fade's start and target, and update() then carries the alpha there
 * frame by frame until fading_ drops.
 */
#include "menu/WeaponSelectionBtnController.h"

#include <algorithm>

#include "menu/MenuUi.h"
#include "mission/SavedKeys.h"
#include "platform/core/Time.h"

namespace menu {

using mission::SavedKeys;

ui::Image* WeaponSelectionBtnController::face() {
    if (!image_) image_ = getComponent<ui::Image>();
    return image_.get();
}

void WeaponSelectionBtnController::onEnable() {
    // Ownership is tested before selection, so an unbought weapon keeps its buy button even when
    // the saved index names it.
    const bool bought = SavedKeys::GunBought(gunIndex).get() == 1;
    if (!bought) {
        setState(false, false, true);
    } else if (SavedKeys::SelectedGunIndex.get() == gunIndex) {
        setState(false, true, false);
    } else {
        setState(true, false, false);
    }
    showPrice();
}

void WeaponSelectionBtnController::showPrice() {
    // Strictly above the price, the same test purchaseWeapon() applies.
    showAffordable(buyObj, SavedKeys::Dollars.get() > gunPrice);
}

void WeaponSelectionBtnController::onDisable() {
    show(gun3D, false);
}

void WeaponSelectionBtnController::setState(bool select, bool selected, bool buy) {
    show(selectButton, select);
    show(selectedText, selected);
    show(buyObj, buy);
}

void WeaponSelectionBtnController::setAlpha(float alpha) {
    if (ui::Image* image = face()) image->color.a = alpha;
}

void WeaponSelectionBtnController::setUpNewIndex(int index) {
    const bool inView = gunIndex == index;
    show(gun3D, inView);
    // The alpha jumps to the opposite end first, so the fade runs its full range: 0.5 up to 0.9 in
    // view, 0.9 down to 0.5 otherwise.
    setAlpha(inView ? kDimAlpha : kLitAlpha);
    fadeTarget_ = inView ? kLitAlpha : kDimAlpha;
    fading_ = true;
}

void WeaponSelectionBtnController::update() {
    if (!fading_) return;
    ui::Image* image = face();
    if (!image) {
        fading_ = false;
        return;
    }
    const float step = core::Time::deltaTime();
    float& a = image->color.a;
    // Alpha moves by 1 per second, so the 0.4 range takes about 0.4 s. Clamping lands exactly on
    // the target, which the equality test below relies on.
    a = a < fadeTarget_ ? std::min(fadeTarget_, a + step) : std::max(fadeTarget_, a - step);
    if (a == fadeTarget_) fading_ = false;
}

}  // namespace menu
