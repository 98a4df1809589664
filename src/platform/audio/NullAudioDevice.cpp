/*
 * Accepts every voice call without making sound and remembers only how many voices the last
 * update() carried.
 */
#include "platform/audio/NullAudioDevice.h"

namespace audio {

void NullAudioDevice::startVoice(const Voice& /*voice*/) {}

void NullAudioDevice::stopVoice(VoiceId /*id*/) {}

void NullAudioDevice::seekVoice(VoiceId /*id*/, float /*time*/) {}

void NullAudioDevice::update(std::span<const Voice> voices, const ListenerState& /*listener*/) {
    voiceCount_ = voices.size();
}

}  // namespace audio
