#pragma once
// A sound emitter on a game object: one main voice (play, stop, pause, loop, "is playing") and any
// number of overlapping one-shots.
//
//   auto* music = menu->addComponent<audio::AudioSource>();
//   music->setClip("MenuMusic");
//   music->loop = true;                         // plays on enable: playOnAwake is on by default
//
//   gun->playOneShot(fireClip, 0.7f);            // overlaps earlier shots, leaves `clip` alone
//   if (!counter->isPlaying()) counter->play();
//   audio::AudioSource::playClipAtPoint(deathClip, where, 1.f);   // no source needed
//
// Rules:
// - isPlaying() is true from play() for the clip's length divided by the pitch, on real time
//   (or game time with `scaledTime`), forever while `loop` is set; false once stopped or paused.
//   It needs no audio device: a headless run sees the same as one with speakers.
// - The fields are read every frame while the voice plays: lower `volume` to fade, clear `loop`
//   to let the current round finish. Volume is clamped to 0..1, pitch to 0.01..10.
// - One-shots never loop, never change `clip` or isPlaying(), and take the source's volume and
//   pitch times their own volume scale. stop(), pause() and unPause() act on the main voice and
//   the source's one-shots alike, as does disabling the source or its object (which stops).
// - play() restarts the main voice from the start (or from setTime() given while stopped).
// - Bad input (no clip, unknown clip names, NaN volumes) is logged and ignored.
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Behaviour.h"

namespace audio {

class AudioSource : public core::Behaviour {
public:
    ClipRef clip;
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool playOnAwake = true;
    bool spatial = false;     // heard from the object's position rather than flat
    bool scaledTime = false;  // voices follow the game's time scale (see AudioSystem.h)

    // The registry's clip of that name; an unknown name leaves no clip.
    void setClip(std::string_view name);

    void play();
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const;

    void playOneShot(const ClipRef& oneShot, float volumeScale = 1.f);
    void playOneShot(std::string_view clipName, float volumeScale = 1.f);

    // Seconds into the main voice's clip (0 when stopped). Setting it while stopped chooses where
    // the next play() starts.
    float time() const;
    void setTime(float seconds);

    // A positioned one-shot owned by the audio system, always spatial; ends with its clip.
    static VoiceId playClipAtPoint(const ClipRef& clip, const core::Vec3& position, float volume = 1.f);

    void onEnable() override;
    void onDisable() override;

private:
    bool canPlay(const char* what) const;

    VoiceId main_ = 0;
    float startTime_ = 0.f;
    bool hasVoices_ = false;  // so a source that never played never wakes the audio system
};

}  // namespace audio
