#pragma once
// The mixer behind the SDL audio device: the voices the game plays, each with its samples, its
// play position and its gains, mixed into interleaved stereo. No SDL here, so it is tested on its
// own; SdlAudioDevice calls the main-thread side under the device lock and mix() from the audio
// thread. A fixed number of voice slots: nothing allocates while the game plays.
//
//   VoiceMixer mixer(44100);
//   mixer.start(voice, samples, 22050);          // samples stay valid until stop(voice.id)
//   mixer.update(voices, listener);              // once a frame: volumes, pitch, pause, position
//   mixer.mix(buffer, frames);                   // the audio thread
//
// Spatial voices fade with distance to the listener (full within kNearDistance metres, then as
// kNearDistance / distance) and pan by which side of the listener they are on.
#include <array>
#include <cstdint>
#include <span>

#include "platform/audio/AudioDevice.h"

namespace app {

class VoiceMixer {
public:
    static constexpr std::size_t kSlots = 64;
    static constexpr float kNearDistance = 6.f;

    explicit VoiceMixer(int outputRate) : outputRate_(outputRate) {}

    void start(const audio::Voice& voice, const float* samples, std::size_t count, int sampleRate,
               const audio::ListenerState& listener);
    void stop(audio::VoiceId id);
    void seek(audio::VoiceId id, float time);
    void update(std::span<const audio::Voice> voices, const audio::ListenerState& listener);
    // Adds nothing for silent or paused voices; overwrites `out` (frames * 2 floats).
    void mix(float* out, std::size_t frames);

    std::size_t activeCount() const;
    // Left and right gain the mixer gives a voice like this one (for tests and the slots).
    static std::array<float, 2> gains(const audio::Voice& voice, const audio::ListenerState& listener);

private:
    struct Slot {
        audio::VoiceId id = 0;
        const float* samples = nullptr;
        std::size_t count = 0;
        double position = 0.0;  // in samples of the clip
        double step = 1.0;      // clip samples per output frame
        int sampleRate = 0;
        std::array<float, 2> gain{};
        std::array<float, 2> applied{};  // gains reached at the end of the last mix, ramped from
        bool loop = false;
        bool paused = false;
        bool finished = false;
    };
    Slot* find(audio::VoiceId id);
    void apply(Slot& slot, const audio::Voice& voice, const audio::ListenerState& listener);

    int outputRate_;
    std::array<Slot, kSlots> slots_{};
};

}  // namespace app
