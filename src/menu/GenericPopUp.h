#pragma once
// A one-button message pop-up: title, message, button label and an action word. The action
// "PolicyYes" records that the privacy policy was accepted; any other action only closes it.
// Its sounds play on the audio source of its own object, and only while "Sounds" reads "True".
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/ui/Text.h"

namespace menu {

class GenericPopUp : public core::Behaviour {
public:
    core::Ref<ui::Text> title;
    core::Ref<ui::Text> msg;
    core::Ref<ui::Text> buttonText;
    static const core::References<GenericPopUp>& references() {
        static const core::References<GenericPopUp> table{
            {"PolicyTitle", &GenericPopUp::title},
            {"PolicyText", &GenericPopUp::msg},
            {"PolicyAcceptButtonLabel", &GenericPopUp::buttonText},
        };
        return table;
    }
    std::string action;
    audio::ClipRef clicked;
    audio::ClipRef popupSound;

    void start() override;
    bool usesFrameCallbacks() const override { return false; }

    void setPopUp(const std::string& label, const std::string& des, const std::string& btnText, const std::string& act);
    void PopUpAction();
    void closePopUp();
    void Sound(const audio::ClipRef& aud);

private:
    bool closing_ = false;
};

}  // namespace menu
