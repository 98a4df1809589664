#pragma once
// The weapon carousel: a vertical list of weapon cards scrolled one card at a time, where a
// card's weapon is bought once with cash and then selected for the next mission.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace menu {

class MainMenuController;
class WeaponSelectionBtnController;

class WeaponSelectionController : public core::Behaviour {
public:
    static inline core::Ref<WeaponSelectionController> instance;
    static constexpr float kCardSpacing = 470.f;
    static constexpr float kListX = -675.f;
    static constexpr float kMessageSeconds = 3.f;

    int currentGunIndex = 0;
    core::Ref<ui::Button> nextGunBtn;
    core::Ref<ui::Button> previosGunBtn;
    core::Ref<ui::RectTransform> buttonsParent;
    std::vector<core::Ref<WeaponSelectionBtnController>> weapons;
    core::Ref<core::GameObject> weaponsMainPopupObj;
    core::Ref<MainMenuController> mainMenu;
    core::Ref<ui::Text> messageText;  // why a card's weapon cannot be bought
    static const core::References<WeaponSelectionController>& references() {
        static const core::References<WeaponSelectionController> table{
            {"CarouselNextButton", &WeaponSelectionController::nextGunBtn},
            {"CarouselPrevButton", &WeaponSelectionController::previosGunBtn},
            {"CarouselCards", &WeaponSelectionController::buttonsParent},
            {"WeaponPopup", &WeaponSelectionController::weaponsMainPopupObj},
            {"CarouselMessage", &WeaponSelectionController::messageText},
        };
        return table;
    }

    void onEnable() override;
    bool usesFrameCallbacks() const override { return false; }

    void updateButtons();
    void nextGunOnClick();
    void previosGunOnClick();
    void purchaseWeapon(int index);
    // A card's buy button: buys, or says what is missing.
    void purchaseWeaponOnClick(int index);
    void showPrices();
    void selectWeapon(int index);
    void doneSelection();

private:
    void scrollTo(int index);
    void markSelected(int index);
    WeaponSelectionBtnController* card(int index, const char* action) const;
    void playClick();
    tween::TweenId scrollTween_ = 0;
};

}  // namespace menu
