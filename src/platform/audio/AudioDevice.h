#pragma once
// The seam to the sound hardware. The game keeps the clock of every voice (AudioSystem); a device
// only turns voices into sound. The shipped default is NullAudioDevice (silent); the SDL device of
// the app implements the same calls and is handed over with AudioSystem::setDevice.
//
//   class SdlAudioDevice : public audio::AudioDevice {
//       void startVoice(const audio::Voice& v) override { /* queue v.clip from v.time */ }
//       void stopVoice(audio::VoiceId id) override { /* drop it */ }
//       void seekVoice(audio::VoiceId id, float time) override { /* jump */ }
//       void update(std::span<const audio::Voice> voices, const audio::ListenerState& l) override {
//           /* copy volume, pitch, pause and position of each voice to the mixer thread */
//       }
//   };
//   engine.system<audio::AudioSystem>().setDevice(std::make_unique<SdlAudioDevice>());
//
// Calls come on the main thread: startVoice at play time, update once per frame (at its start,
// after the voices' clocks moved) with every live voice, stopVoice when a voice ends for any
// reason (stopped, clip over, source gone), including the natural end the device may have reached
// already.
#include <cstdint>
#include <span>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"

namespace audio {

// 0 is never a voice; ids are not reused.
using VoiceId = std::uint64_t;

struct Voice {
    VoiceId id = 0;
    const AudioClip* clip = nullptr;  // stays valid until stopVoice(id)
    // Everything applied: source volume, one-shot scale and listener volume; 0..1.
    float volume = 1.f;
    // Playback rate; for voices on scaled time it includes the time scale.
    float pitch = 1.f;
    bool loop = false;
    bool spatial = false;      // attenuate by distance to the listener; else play flat
    core::Vec3 position{0.f};  // world position of the voice's source or point
    float time = 0.f;          // seconds into the clip, by the game's clock
    // By the source, by the listener's pause-all, or a scaled-time voice at time scale 0.
    bool paused = false;
};

struct ListenerState {
    core::Vec3 position{0.f};
    core::Quat rotation{1.f, 0.f, 0.f, 0.f};
    float volume = 1.f;  // already folded into every voice's volume
    bool paused = false;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void startVoice(const Voice& voice) = 0;
    virtual void stopVoice(VoiceId id) = 0;
    virtual void seekVoice(VoiceId id, float time) = 0;
    virtual void update(std::span<const Voice> voices, const ListenerState& listener) = 0;
};

}  // namespace audio
