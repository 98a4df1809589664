#pragma once
// The weapon pop-up of the weapon-selection panel: shows the chosen weapon, sells grenades and
// flash-bangs for cash, leads to the weapon carousel, and holds the start-mission button, which
// can be pressed only once a weapon is chosen.
#include <string>
#include <vector>

#include "mission/PrefKey.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace menu {

class MainMenuController;

class WeaponPopupController : public core::Behaviour {
public:
    static inline core::Ref<WeaponPopupController> instance;
    static constexpr int kItemPrice = 600;

    core::Ref<ui::Button> startButton;
    core::Ref<core::GameObject> gunsWarningSign;
    std::vector<core::Ref<core::GameObject>> gunsIcons;  // 0: no weapon; N + 1: carousel weapon N
    int selectedGunIndex = -1;
    core::Ref<core::GameObject> gunsSlector;
    core::Ref<core::GameObject> grenadesUnlockBlock;
    core::Ref<core::GameObject> grandesLockedBlock;
    core::Ref<ui::Text> grenadeQuanityText;
    core::Ref<ui::Text> flashbangQuantityText;
    core::Ref<core::GameObject> buyGrenadeButton;
    core::Ref<core::GameObject> buyFlashbangButton;
    core::Ref<MainMenuController> mainMenu;
    core::Ref<core::GameObject> noCashPanel;
    core::Ref<core::GameObject> noVideoEffect;
    static const core::References<WeaponPopupController>& references() {
        static const core::References<WeaponPopupController> table{
            {"StartButton", &WeaponPopupController::startButton},
            {"GunsWarningSign", &WeaponPopupController::gunsWarningSign},
            {"GunCarousel", &WeaponPopupController::gunsSlector},
            {"ShopUnlocked", &WeaponPopupController::grenadesUnlockBlock},
            {"ShopLocked", &WeaponPopupController::grandesLockedBlock},
            {"GrenadeCountText", &WeaponPopupController::grenadeQuanityText},
            {"FlashbangCountText", &WeaponPopupController::flashbangQuantityText},
            {"BuyGrenadeButton", &WeaponPopupController::buyGrenadeButton},
            {"BuyFlashbangButton", &WeaponPopupController::buyFlashbangButton},
            {"NoCashPanel", &WeaponPopupController::noCashPanel},
            {"NoVideoEffect", &WeaponPopupController::noVideoEffect},
        };
        return table;
    }

    void onEnable() override;
    bool usesFrameCallbacks() const override { return false; }

    void checkGunStats();
    void openGunSelector();
    void buyGrenadeOnClick();
    void buyFlashbangOnClick();
    void AddGrenade(bool isFlash, int amount);
    void OffEffect();
    // The buy buttons look disabled while the balance is below the price.
    void showPrices();

private:
    void showShop();
    void buy(const mission::PrefKey<int>& item, const core::Ref<ui::Text>& countText);
    void playClick();
};

}  // namespace menu
