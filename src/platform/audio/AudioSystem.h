#pragma once
// Keeps every playing voice of the engine: its clip, its clock and its parameters, and hands them
// to the device. Game code plays sounds through AudioSource and AudioListener; the app installs the
// real device here.
//
//   auto& sound = engine.system<audio::AudioSystem>();
//   sound.setDevice(std::make_unique<SdlAudioDevice>());       // the app, once
//   sound.setListenerVolume(soundOn ? 1.f : 0.f);              // same as AudioListener::setVolume
//   audio::VoiceId id = sound.playAtPoint(clip, hitPoint, 0.8f);
//
// Clocks. A voice's time advances at the start of each frame (frameBegin), by that frame's real
// (unscaled) time × pitch, so a paused game (time scale 0) keeps its music and a sound ends when
// its clip would end on a device. A source can opt into scaled time (AudioSource::scaledTime):
// its voices then follow the game's clock and the device gets pitch × time scale. A voice made
// during a frame makes its first step at the next frame, so a clip of L seconds at pitch p
// plays in the first frame at which L / p seconds have passed since play() and no longer after.
// The listener's pause-all holds every clock.
//
// Voice records are pooled; once the pool reached the game's peak, playing, running and ending
// voices allocates nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace core {
class Engine;
class Scene;
}  // namespace core

namespace audio {

class AudioSource;
class AudioListener;

class AudioSystem : public core::EngineSystem {
public:
    explicit AudioSystem(core::Engine& engine);
    ~AudioSystem() override;

    void frameBegin() override;
    // Positioned one-shots belong to the scene they were played in.
    void beforeSceneUnload(core::Scene& scene) override;

    // nullptr puts the silent device back. Live voices move over to the new device.
    void setDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *device_; }

    // The sound setting: 0..1, NaN and out-of-range values are clamped (with a log line).
    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume);
    // Pause-all, for when the app goes to the background: every voice holds.
    bool paused() const { return paused_; }
    void setPaused(bool paused);
    // The listener whose transform the device hears from; the last one enabled wins.
    void setListener(AudioListener* listener);
    void clearListener(const AudioListener& listener);

    // A one-shot at a world position, owned here; ends with its clip. Returns 0 for no clip.
    VoiceId playAtPoint(const ClipRef& clip, const core::Vec3& position, float volume);

    // Started and not ended yet (paused ones included).
    bool isLive(VoiceId id) const { return find(id) != nullptr; }
    // Live and not paused by its source.
    bool isPlaying(VoiceId id) const;
    // Seconds into the clip; 0 for ended voices.
    float voiceTime(VoiceId id) const;
    std::size_t voiceCount() const { return liveCount_; }
    // Every live voice as the device would get it now, in start order. For tools (it allocates).
    std::vector<Voice> liveVoices() const;
    std::size_t poolSize() const { return records_.size(); }

    // For AudioSource.
    VoiceId startSourceVoice(AudioSource& source, const ClipRef& clip, float volumeScale, bool main, float startTime);
    void stopVoice(VoiceId id);
    void stopVoices(const AudioSource& source);
    void pauseVoices(const AudioSource& source, bool paused);
    void seekVoice(VoiceId id, float time);

private:
    enum class Kind : std::uint8_t { Main, OneShot, AtPoint };

    struct Record {
        std::uint32_t generation = 1;
        bool live = false;
        bool paused = false;  // by its source
        Kind kind = Kind::AtPoint;
        core::Ref<AudioSource> source;
        ClipRef clip;
        float volumeScale = 1.f;  // one-shot scale, or the volume of a positioned one-shot
        core::Vec3 position{0.f};
        double time = 0.0;
    };

    VoiceId start(Kind kind, AudioSource* source, const ClipRef& clip, float volumeScale, float startTime);
    Record* find(VoiceId id);
    const Record* find(VoiceId id) const;
    Voice describe(std::uint32_t slot) const;
    void end(std::uint32_t slot);
    ListenerState listenerState() const;

    std::unique_ptr<AudioDevice> device_;
    std::vector<Record> records_;
    std::vector<std::uint32_t> free_;
    std::vector<VoiceId> active_;  // start order; may hold ended ids until compacted
    std::vector<Voice> frameVoices_;
    std::size_t liveCount_ = 0;
    core::Ref<AudioListener> listener_;
    float listenerVolume_ = 1.f;
    bool paused_ = false;
};

}  // namespace audio
