/*
 * Fills in a popup, arranges its buttons and carries out the player's answer. The SetPopUpDetails
 * forms share setHeadingAndImage, which also renames the game object, and the button callbacks
 * later choose their action by that name. The name is therefore part of the logic: a popup with
 * any other name simply closes. Consent answers go to the ads manager when there is one, and the
 * popup closes either way.
 */
#include "menu/DialogBox.h"

#include "ads/AdsManager.h"
#include "menu/MenuUi.h"
#include "mission/SavedKeys.h"
#include "platform/core/Engine.h"
#include "platform/os/App.h"
#include "platform/ui/RectTransform.h"

namespace menu {

namespace {
// Moves the element sideways only; its height in the layout is kept. A null object is ignored,
// which lets callers pass parts the popup lacks.
void setAnchoredX(core::GameObject* object, float x) {
    if (!object) return;
    ui::RectTransform& rect = ui::RectTransform::of(*object);
    rect.anchoredPosition.x = x;
}

template <class T>
core::GameObject* objectOf(const core::Ref<T>& component) {
    return component ? &component->gameObject() : nullptr;
}

void setLabel(const core::Ref<ui::Button>& button, const std::string& label) {
    if (!button) return;
    if (auto* text = button->gameObject().getComponentInChildren<ui::Text>(true)) text->text = label;
}
}  // namespace

void DialogBox::start() {
    if (positiveButton) positiveButton->onClick.addListener(*this, [this] { PositiveButtonCallBack(); });
    if (negativeButton) negativeButton->onClick.addListener(*this, [this] { NegativeButtonCallBack(); });
    // A popup marked this way goes after two seconds, answered or not.
    if (autoDestroy) core::Engine::current().destroy(&gameObject(), 2.f);
}

void DialogBox::setHeadingAndImage(const std::string& popUpName, const std::string& heading, const std::string& image) {
    // The callbacks compare this name exactly, so a changed spelling here would cut a button off
    // from its action.
    gameObject().name = popUpName;
    setText(headingText, heading);
    if (!image.empty()) {
        if (displayImage) {
            displayImage->sprite = image;
            // Sized after the sprite is assigned, because the size comes from the picture.
            displayImage->setNativeSize();
            displayImage->gameObject().setActive(true);
        }
        return;
    }
    // No picture: the heading, text and buttons move to the middle.
    if (displayImage) displayImage->gameObject().setActive(false);
    setAnchoredX(objectOf(instructionText), 0.f);
    setAnchoredX(objectOf(headingText), 0.f);
    // The two buttons sit 150 to either side of the middle, 300 apart; singleButton later moves a
    // lone one to 0.
    setAnchoredX(objectOf(positiveButton), 150.f);
    setAnchoredX(objectOf(negativeButton), -150.f);
}

void DialogBox::SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                                const std::string& positiveButtonText, const std::string& negativeButtonText,
                                const std::string& instruction, const std::string& image,
                                const std::string& bottomLine) {
    setHeadingAndImage(popUpName, heading, image);
    setText(instructionText, instruction);
    if (bottomLineText) {
        bottomLineText->text = bottomLine;
        // Visibility follows the hasBottomLine field, not the text, so a line passed in while the
        // field is false stays hidden.
        bottomLineText->gameObject().setActive(hasBottomLine);
    }
    setLabel(positiveButton, positiveButtonText);
    setLabel(negativeButton, negativeButtonText);
}

void DialogBox::singleButton(const std::string& positiveButtonText) {
    if (negativeButton) negativeButton->gameObject().setActive(false);
    setAnchoredX(objectOf(positiveButton), 0.f);
    setLabel(positiveButton, positiveButtonText);
}

void DialogBox::SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                                const std::string& positiveButtonText, const std::string& instruction,
                                const std::string& image) {
    setHeadingAndImage(popUpName, heading, image);
    setText(instructionText, instruction);
    // Must follow setHeadingAndImage, which without a picture puts the positive button at 150;
    // this brings it back to the centre.
    singleButton(positiveButtonText);
}

// Here the fourth string is the picture, while in the five-string form it is the instruction.
// Dropping an argument from a call therefore changes what the last one means.
void DialogBox::SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                                const std::string& positiveButtonText, const std::string& image) {
    setHeadingAndImage(popUpName, heading, image);
    if (instructionText) instructionText->gameObject().setActive(false);
    singleButton(positiveButtonText);
}

void DialogBox::close() {
    // Removal is requested rather than done on the spot, so this flag makes both callbacks ignore
    // further clicks, and one popup gives one answer.
    closing_ = true;
    removeSoon(*this);
}

void DialogBox::PositiveButtonCallBack() {
    if (closing_) return;
    const std::string& name = gameObject().name;
    ads::AdsManager* ads = ads::AdsManager::Instance.get();
    if (name == "RateUsPopUp") {
        os::App::openStorePage();
        mission::SavedKeys::RateUsClicked.set("true");
    } else if (name == "AgePopUp") {
        // Agreeing on the age popup records no consent, while its negative button leads on to the
        // consent popup, where the positive answer grants it.
        if (ads) ads->SetConsent(false);
    } else if (name == "Consent") {
        if (ads) ads->SetConsent(true);
    } else if (name == "IPPermission") {
        if (ads) ads->IPPermissionResult(true);
    }
    close();
}

void DialogBox::NegativeButtonCallBack() {
    if (closing_) return;
    const std::string& name = gameObject().name;
    ads::AdsManager* ads = ads::AdsManager::Instance.get();
    if (name == "AgePopUp") {
        // No consent value is set here; the popup shown next asks for it.
        if (ads) ads->ShowConsentPopup();
    } else if (name == "Consent") {
        if (ads) ads->SetConsent(false);
    } else if (name == "IPPermission") {
        if (ads) ads->IPPermissionResult(false);
    }
    close();
}

}  // namespace menu
