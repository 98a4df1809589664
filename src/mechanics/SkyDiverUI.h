#pragma once
// The sky-dive screen: jump and parachute buttons, the descent-rate slider, the three steering
// controls (joystick, tilt, touch) that feed "Horizontal" and "Vertical", and a full-screen fade.
#include <vector>

#include "mechanics/SkyDiver.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/ui/Color.h"

namespace ui {
class Image;
class Slider;
}  // namespace ui

namespace mechanics {

class SkyDiverUI : public core::Behaviour {
public:
    enum class InputType { Joystick, Tilt, Touch };
    struct UIElements {
        core::Ref<core::GameObject> updownSlider;
        core::Ref<core::GameObject> jumpButton;
        core::Ref<core::GameObject> parachuteButton;
    };

    InputType inputType = InputType::Joystick;
    std::vector<core::Ref<core::GameObject>> inputControls;
    UIElements uiElements;
    core::Ref<ui::Slider> gravitySlider;
    core::Ref<ui::Image> fadeImage;
    float fadeSpeed = 1.5f;
    ui::Color fadeColor = ui::Color::black();

    static const core::References<SkyDiverUI>& references();

    void awake() override;
    void start() override;

    void OnJumpButtonClick();
    void OnParachuteButtonClick();
    void OnSliderValueChange();
    void OnSliderHandleClick();

    void ChangeUI(SkyDiver::States current);
    void ChangeInputControls(int index);
    void DeactiveInputsControl();
    void ScreenFader();
    void showParachuteButton();

private:
    core::Sequence ScreenFade();
    void show(const core::Ref<core::GameObject>& element, bool shown);

    core::SequenceId fade_;
};

}  // namespace mechanics
