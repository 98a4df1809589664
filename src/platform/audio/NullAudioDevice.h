#pragma once
// The silent device of headless runs and the default of every engine. Voices keep their clocks in
// AudioSystem either way, so a headless run sees the same "is playing" as one with speakers.
//
//   audio::AudioSystem& sound = engine.system<audio::AudioSystem>();   // starts with this device
//   sound.setDevice(nullptr);                                          // back to it
#include <cstddef>

#include "platform/audio/AudioDevice.h"

namespace audio {

class NullAudioDevice : public AudioDevice {
public:
    void startVoice(const Voice& voice) override;
    void stopVoice(VoiceId id) override;
    void seekVoice(VoiceId id, float time) override;
    void update(std::span<const Voice> voices, const ListenerState& listener) override;

    // Voices handed over at the last update, for the console's state print.
    std::size_t voiceCount() const { return voiceCount_; }

private:
    std::size_t voiceCount_ = 0;
};

}  // namespace audio
