/*
 * Turns the play time of the "Typing" state into key presses and collects the digits they add.
 * Each update compares the presses due by now with those already made in this spell; leaving the
 * state resets that count but keeps the digits until EmptyString().
 */
#include "mechanics/AnimationEventsReceiver.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Random.h"

namespace mechanics {

void AnimationEventsReceiver::awake() {
    if (!audioSource) audioSource = getComponent<audio::AudioSource>();
}

void AnimationEventsReceiver::update() {
    const auto* hands = getComponent<anim::Animator>();
    if (!hands) return;
    const anim::AnimatorStateInfo state = hands->getCurrentStateInfo(0);
    if (!state.isName("Typing")) {
        pressed_ = 0;
        return;
    }
    // Key k of a play goes down at (k + 0.5) / kKeysPerPlay of it.
    const int due = static_cast<int>(std::floor(state.normalizedTime * kKeysPerPlay + 0.5f));
    // At 0.75 of a play 2 presses are due; after a long frame the loop makes up the missed ones.
    while (pressed_ < due) {
        ++pressed_;
        BombButtonPress();
    }
}

void AnimationEventsReceiver::BombButtonPress() {
    number = core::Random::range(0, 10);
    numberString += static_cast<char>('0' + number);
    if (showDigit) showDigit->text = numberString;
    if (audioSource && buttonPressSound) audioSource->playOneShot(buttonPressSound);
}

void AnimationEventsReceiver::EmptyString() {
    numberString.clear();
    if (showDigit) showDigit->text.clear();
}

}  // namespace mechanics
