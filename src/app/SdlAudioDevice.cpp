/*
 * Plays voices through an SDL output stream. On the game's side a voice's clip is resolved to
 * samples and handed to the mixer; SDL's audio thread then pulls stereo floats out of that mixer
 * through the callback. Both threads share the mixer, so once the device runs, the game-side calls
 * hold the device lock while they touch it.
 */
#include "app/SdlAudioDevice.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "app/SoundSynth.h"

namespace app {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open() {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) return nullptr;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // about 12 ms: a shot is heard with the flash
    want.callback = &SdlAudioDevice::callback;
    SDL_AudioSpec have{};
    // The callback's user data is set once the device object exists; until unpaused it is not called.
    std::unique_ptr<SdlAudioDevice> made(new SdlAudioDevice(0, want.freq));
    want.userdata = made.get();
    // Only the rate may differ from what was asked, so the callback can count on stereo floats.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        spdlog::warn("no sound: {}", SDL_GetError());
        return nullptr;
    }
    made->device_ = id;
    // Rebuilt at the rate SDL granted, and before the unpause below, while no callback can be
    // using it.
    made->mixer_ = VoiceMixer(have.freq);
    SDL_PauseAudioDevice(id, 0);
    spdlog::info("sound: {} Hz on {}", have.freq, SDL_GetCurrentAudioDriver());
    return made;
}

SdlAudioDevice::SdlAudioDevice(SDL_AudioDeviceID device, int rate) : device_(device), mixer_(rate) {}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing ends the callbacks before the mixer and the synthesised samples are destroyed. The
    // id is still 0 when open() failed.
    if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudioDevice::callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // Bytes to stereo frames: 4096 bytes / (2 * 4) = 512 frames.
    device->mixer_.mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

const std::vector<float>& SdlAudioDevice::synthesised(const audio::AudioClip& clip) {
    // Whole milliseconds make a float length a stable key: 0.25 s becomes 250.
    const auto key = std::make_pair(clip.name(), static_cast<int>(std::lround(clip.length() * 1000.f)));
    auto it = made_.find(key);
    if (it == made_.end()) {
        spdlog::debug("sound '{}' had no samples: synthesised", clip.name());
        it = made_.emplace(key, SoundSynth::make(clip.name(), clip.length(), SoundSynth::kRate)).first;
    }
    // Map entries stay where they are as others are added, so this reference outlives later calls.
    return it->second;
}

void SdlAudioDevice::startVoice(const audio::Voice& voice) {
    if (!voice.clip) return;
    const float* samples = nullptr;
    std::size_t count = 0;
    int rate = 0;
    if (voice.clip->hasSamples()) {
        samples = voice.clip->samples().data();
        count = voice.clip->samples().size();
        rate = voice.clip->sampleRate();
    } else {
        const std::vector<float>& made = synthesised(*voice.clip);
        samples = made.data();
        count = made.size();
        rate = SoundSynth::kRate;
    }
    // Synthesis is finished by now, so the audio thread never waits for it.
    SDL_LockAudioDevice(device_);
    mixer_.start(voice, samples, count, rate, listener_);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::stopVoice(audio::VoiceId id) {
    SDL_LockAudioDevice(device_);
    mixer_.stop(id);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::seekVoice(audio::VoiceId id, float time) {
    SDL_LockAudioDevice(device_);
    mixer_.seek(id, time);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::setOutputPaused(bool paused) {
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioDevice::update(std::span<const audio::Voice> voices, const audio::ListenerState& listener) {
    SDL_LockAudioDevice(device_);
    // Kept for startVoice(), which places new voices by the latest listener.
    listener_ = listener;
    mixer_.update(voices, listener);
    SDL_UnlockAudioDevice(device_);
}

}  // namespace app
