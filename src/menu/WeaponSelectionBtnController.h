#pragma once
// One weapon card of the carousel: for sale (buy button with the price), owned (select button)
// or selected (selected mark). The card in view shows its 3D model and brightens; the others dim.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/ui/Image.h"

namespace menu {

class WeaponSelectionBtnController : public core::Behaviour {
public:
    static constexpr float kDimAlpha = 0.5f;
    static constexpr float kLitAlpha = 0.9f;

    std::string weaponName;
    int gunIndex = 0;
    int gunPrice = 0;
    core::Ref<core::GameObject> selectButton;
    core::Ref<core::GameObject> selectedText;
    core::Ref<core::GameObject> buyObj;
    core::Ref<core::GameObject> gun3D;
    // Parts of the weapon card template; '#' is the card's number.
    static const core::References<WeaponSelectionBtnController>& references() {
        static const core::References<WeaponSelectionBtnController> table{
            {"WeaponCard#Select", &WeaponSelectionBtnController::selectButton},
            {"WeaponCard#Selected", &WeaponSelectionBtnController::selectedText},
            {"WeaponCard#Buy", &WeaponSelectionBtnController::buyObj},
        };
        return table;
    }

    void onEnable() override;
    void onDisable() override;
    void update() override;

    void setUpNewIndex(int index);
    // The buy button looks disabled while the balance does not buy the weapon.
    void showPrice();
    // select button, selected mark, buy button
    void setState(bool select, bool selected, bool buy);

private:
    void setAlpha(float alpha);
    // The card's face, whose alpha fades; looked up once (the carousel may call before awake).
    ui::Image* face();
    core::Ref<ui::Image> image_;
    float fadeTarget_ = kDimAlpha;
    bool fading_ = false;
};

}  // namespace menu
