#pragma once
// The game's sound on SDL audio: the audio system's voices mixed by a VoiceMixer on SDL's audio
// thread, with the listener's volume already in each voice and distance and side from the
// listener for positioned ones. Clips without samples (names the synthesiser had not heard of at
// start-up) are synthesised on first play and kept.
//
//   auto device = SdlAudioDevice::open();          // null when the machine has no sound output
//   if (device) engine.system<audio::AudioSystem>().setDevice(std::move(device));
#include <SDL2/SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/VoiceMixer.h"
#include "platform/audio/AudioDevice.h"

namespace app {

class SdlAudioDevice : public audio::AudioDevice {
public:
    // Needs SDL's audio subsystem initialised.
    static std::unique_ptr<SdlAudioDevice> open();
    ~SdlAudioDevice() override;

    void startVoice(const audio::Voice& voice) override;
    void stopVoice(audio::VoiceId id) override;
    void seekVoice(audio::VoiceId id, float time) override;
    void update(std::span<const audio::Voice> voices, const audio::ListenerState& listener) override;
    // Silences the output at once (the app went to the background and frames stop coming).
    void setOutputPaused(bool paused);

private:
    SdlAudioDevice(SDL_AudioDeviceID device, int rate);
    static void callback(void* self, Uint8* stream, int bytes);
    const std::vector<float>& synthesised(const audio::AudioClip& clip);

    SDL_AudioDeviceID device_;
    VoiceMixer mixer_;
    audio::ListenerState listener_;
    std::map<std::pair<std::string, int>, std::vector<float>> made_;  // name, length in ms
};

}  // namespace app
