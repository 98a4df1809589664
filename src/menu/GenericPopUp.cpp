/*
 * Fills a pop-up's texts, plays its optional sounds and closes it. The stored action word is
 * compared only when the button is pressed, and closing raises a flag before calling removeSoon,
 * so later presses do nothing.
 */
#include "menu/GenericPopUp.h"

#include "menu/MenuUi.h"
#include "mission/SavedKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace menu {

namespace {
bool soundsOn() {
    return mission::SavedKeys::Sounds.get() == "True";
}
}  // namespace

void GenericPopUp::start() {
    if (soundsOn()) Sound(popupSound);
}

void GenericPopUp::setPopUp(const std::string& label, const std::string& des, const std::string& btnText,
                            const std::string& act) {
    setText(title, label);
    setText(msg, des);
    setText(buttonText, btnText);
    action = act;
}

// A null clip or an object without an audio source makes this silent rather than an error.
void GenericPopUp::Sound(const audio::ClipRef& aud) {
    if (!aud) return;
    if (auto* source = getComponent<audio::AudioSource>()) source->playOneShot(aud);
}

void GenericPopUp::PopUpAction() {
    if (closing_) return;
    // The pop-up goes at once, so its click plays from the spot rather than from its own source.
    if (soundsOn() && clicked) audio::AudioSource::playClipAtPoint(clicked, transform().position());
    if (action == "PolicyYes") mission::SavedKeys::PolicyAgreed.set(1.f);
    closePopUp();
}

void GenericPopUp::closePopUp() {
    closing_ = true;
    removeSoon(*this);
}

}  // namespace menu
