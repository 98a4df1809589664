/*
 * Turns calls on a source into voices of the engine's AudioSystem. Only the main voice's id is
 * kept, in main_; one-shots are reached through the calls that take the whole source. Nothing here
 * resets main_ when a clip runs out, so it may name a finished voice and the system is asked about
 * it before its state is used.
 */
#include "platform/audio/AudioSource.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace audio {

namespace {

AudioSystem& sound() {
    return core::Engine::current().system<AudioSystem>();
}

}  // namespace

void AudioSource::setClip(std::string_view name) {
    clip = AudioClips::get(name);
}

bool AudioSource::canPlay(const char* what) const {
    if (!isActiveAndEnabled()) {
        spdlog::warn("audio: {} on the disabled audio source of '{}' ignored", what, gameObject().name);
        return false;
    }
    // Out-of-range values only warn here: the sound still plays and the field keeps its value. The
    // negated tests catch NaN as well.
    if (!(volume >= 0.f && volume <= 1.f))
        spdlog::warn("audio: '{}' plays at volume {}, clamped to 0..1", gameObject().name, volume);
    if (!(pitch >= 0.01f && pitch <= 10.f))
        spdlog::warn("audio: '{}' plays at pitch {}, clamped to 0.01..10", gameObject().name, pitch);
    return true;
}

void AudioSource::play() {
    if (!clip) {
        spdlog::warn("audio: play() on '{}' without a clip ignored", gameObject().name);
        return;
    }
    if (!canPlay("play()")) return;
    AudioSystem& s = sound();
    // Only the previous main voice is replaced; one-shots already sounding go on.
    if (main_) s.stopVoice(main_);
    main_ = s.startSourceVoice(*this, clip, 1.f, true, startTime_);
    // A start position serves one play(); the next begins at 0 unless setTime() is called again.
    startTime_ = 0.f;
    hasVoices_ = true;
}

void AudioSource::stop() {
    // Cleared before the early return, so stop() also forgets a setTime() made on a source that
    // has not played yet.
    startTime_ = 0.f;
    if (!hasVoices_) return;
    sound().stopVoices(*this);
    main_ = 0;
    hasVoices_ = false;
}

void AudioSource::pause() {
    if (hasVoices_) sound().pauseVoices(*this, true);
}

void AudioSource::unPause() {
    if (hasVoices_) sound().pauseVoices(*this, false);
}

bool AudioSource::isPlaying() const {
    // The engine is checked before sound() is called, so asking after the engine has gone gives
    // false.
    return main_ != 0 && core::Engine::exists() && sound().isPlaying(main_);
}

void AudioSource::playOneShot(const ClipRef& oneShot, float volumeScale) {
    if (!oneShot) {
        spdlog::warn("audio: playOneShot on '{}' without a clip ignored", gameObject().name);
        return;
    }
    if (!std::isfinite(volumeScale) || volumeScale < 0.f) {
        spdlog::warn("audio: playOneShot on '{}' with volume scale {} ignored", gameObject().name, volumeScale);
        return;
    }
    if (!canPlay("playOneShot()")) return;
    sound().startSourceVoice(*this, oneShot, volumeScale, false, 0.f);
    // Lets stop() and pause() reach the one-shot even when play() was never called and main_ is
    // still 0.
    hasVoices_ = true;
}

void AudioSource::playOneShot(std::string_view clipName, float volumeScale) {
    if (ClipRef found = AudioClips::get(clipName)) playOneShot(found, volumeScale);
}

float AudioSource::time() const {
    if (main_ != 0 && core::Engine::exists() && sound().isLive(main_)) return sound().voiceTime(main_);
    return startTime_;
}

void AudioSource::setTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.f) {
        spdlog::warn("audio: time {} on '{}' taken as 0", seconds, gameObject().name);
        seconds = 0.f;
    }
    // A live voice jumps at once; otherwise the position waits in startTime_ for the next play().
    if (main_ != 0 && sound().isLive(main_)) {
        sound().seekVoice(main_, seconds);
    } else {
        startTime_ = seconds;
    }
}

VoiceId AudioSource::playClipAtPoint(const ClipRef& clip, const core::Vec3& position, float volume) {
    if (!core::Engine::exists()) {
        spdlog::error("audio: playClipAtPoint with no engine running");
        return 0;
    }
    return sound().playAtPoint(clip, position, volume);
}

void AudioSource::onEnable() {
    // Testing the clip first spares a source without one the warning that play() would log.
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    stop();
}

}  // namespace audio
