/*
 * Links the dive's on-screen controls to the shared SkyDiver instance in both directions. Clicks
 * and slider changes are passed to the diver, which decides whether to act on them, while ChangeUI
 * shows or hides controls for the state it is given. The screen fade is a separate sequence that
 * touches only the fade image. Elements left unassigned are skipped.
 */
#include "mechanics/SkyDiverUI.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace mechanics {

const core::References<SkyDiverUI>& SkyDiverUI::references() {
    static const core::References<SkyDiverUI> table{
        {"DescentSlider", &SkyDiverUI::gravitySlider},
        {"SkyFade", &SkyDiverUI::fadeImage},
    };
    return table;
}

void SkyDiverUI::awake() {
    if (SkyDiver::Instance && !SkyDiver::Instance->uiController) SkyDiver::Instance->uiController = this;
}

void SkyDiverUI::start() {
    if (!gravitySlider || !SkyDiver::Instance) return;
    const SkyDiver& diver = *SkyDiver::Instance;
    gravitySlider->setMinValue(diver.verticalSpeedMin);
    gravitySlider->setMaxValue(diver.verticalSpeedMax);
    // Set without notifying, so that filling in the diver's own rate is not reported back as a
    // change by the player.
    gravitySlider->setValueWithoutNotify(diver.verticalSpeed);
}

void SkyDiverUI::OnJumpButtonClick() {
    if (SkyDiver::Instance) SkyDiver::Instance->JumpButton();
}

void SkyDiverUI::OnParachuteButtonClick() {
    if (SkyDiver::Instance) SkyDiver::Instance->ParachuteButton();
}

void SkyDiverUI::OnSliderValueChange() {
    if (SkyDiver::Instance && gravitySlider) SkyDiver::Instance->verticalSpeed = gravitySlider->value();
}

void SkyDiverUI::OnSliderHandleClick() {
    spdlog::debug("i am here");
}

void SkyDiverUI::ChangeUI(SkyDiver::States current) {
    // States without a case leave the screen as it is, so a control stays visible until a later
    // state or call hides it.
    switch (current) {
        case SkyDiver::States::GetHeli:
            DeactiveInputsControl();
            break;
        case SkyDiver::States::Hang:
            show(uiElements.jumpButton, true);
            break;
        case SkyDiver::States::Parachute:
            // The canopy is open: its control has done its work.
            show(uiElements.parachuteButton, false);
            show(uiElements.updownSlider, true);
            // Shows the steering control chosen earlier, since GetHeli switched them all off.
            ChangeInputControls(static_cast<int>(inputType));
            break;
        case SkyDiver::States::Land:
            show(uiElements.updownSlider, false);
            show(uiElements.jumpButton, false);
            show(uiElements.parachuteButton, false);
            break;
        default:
            break;
    }
}

void SkyDiverUI::showParachuteButton() {
    show(uiElements.jumpButton, false);
    show(uiElements.parachuteButton, true);
}

void SkyDiverUI::ChangeInputControls(int index) {
    inputType = static_cast<InputType>(index);
    // Hiding all of them first leaves at most one visible: index 1 shows just the second control,
    // and an index outside the list shows none.
    for (auto& control : inputControls) show(control, false);
    if (index >= 0 && index < static_cast<int>(inputControls.size())) show(inputControls[index], true);
}

void SkyDiverUI::DeactiveInputsControl() {
    for (auto& control : inputControls)
        if (control && control->activeSelf()) control->setActive(false);
}

void SkyDiverUI::ScreenFader() {
    if (!fadeImage) return;
    fadeImage->gameObject().setActive(true);
    // A fade still running is dropped and the new one starts from transparent, so two sequences
    // never write the colour in turn.
    stopSequence(fade_);
    fade_ = startSequence(ScreenFade());
}

core::Sequence SkyDiverUI::ScreenFade() {
    float alpha = 0.f;
    while (alpha < 1.f) {
        // fadeSpeed is the length of each half in seconds, so a larger value fades more slowly: at
        // 1.5 the screen takes about 1.5 seconds to cover and as long to clear. The clamp makes
        // the last step exactly opaque, which also ends the loop.
        alpha = std::min(alpha + core::Time::deltaTime() / fadeSpeed, 1.f);
        if (fadeImage) fadeImage->color = fadeColor.withAlpha(alpha);
        co_await core::nextFrame();
    }
    while (true) {
        alpha -= core::Time::deltaTime() / fadeSpeed;
        // Leaves before a negative alpha is written; the image is then switched off rather than
        // left invisible over the screen.
        if (alpha < 0.f) break;
        if (fadeImage) fadeImage->color = fadeColor.withAlpha(alpha);
        co_await core::nextFrame();
    }
    if (fadeImage) fadeImage->gameObject().setActive(false);
}

void SkyDiverUI::show(const core::Ref<core::GameObject>& element, bool shown) {
    if (element) element->setActive(shown);
}

}  // namespace mechanics
