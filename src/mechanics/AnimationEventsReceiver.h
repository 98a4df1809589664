#pragma once
// Sits on the animated bomb hands and builds the code they type into the bomb: one random digit
// per key the hands press, with a click. The hands' "Typing" state presses kKeysPerPlay keys on
// every play, spread evenly; the receiver turns the state's play time into those presses, so the
// code has as many digits as keys were pressed before the typing stopped.
//
//   receiver->EmptyString();                  // a new plant starts with no digits
//   ...                                       // the hands type
//   std::string code = receiver->GetBombDigits();
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace mechanics {

class AnimationEventsReceiver : public core::Behaviour {
public:
    static constexpr int kKeysPerPlay = 2;

    audio::ClipRef buttonPressSound;
    core::Ref<audio::AudioSource> audioSource;
    core::Ref<ui::Text> showDigit;  // optional: the renderer draws the digits on the bomb in hand
    int number = 0;
    std::string numberString;

    void awake() override;
    void update() override;

    void BombButtonPress();
    const std::string& GetBombDigits() const { return numberString; }
    void EmptyString();

private:
    int pressed_ = 0;  // keys pressed in this spell of typing
};

}  // namespace mechanics
