/*
 * Forwards the global sound switches to the current engine's AudioSystem and registers the
 * component there while it is enabled. The static calls go through liveAudio() and so cope with
 * having no engine; the enable and disable hooks expect one to be running.
 */
#include "platform/audio/AudioListener.h"

#include <spdlog/spdlog.h>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace audio {

namespace {

// Null means no engine, and each caller picks its own fallback.
AudioSystem* liveAudio() {
    return core::Engine::exists() ? &core::Engine::current().system<AudioSystem>() : nullptr;
}

}  // namespace

float AudioListener::volume() {
    AudioSystem* s = liveAudio();
    return s ? s->listenerVolume() : 1.f;
}

void AudioListener::setVolume(float volume) {
    if (AudioSystem* s = liveAudio()) {
        s->setListenerVolume(volume);
    } else {
        spdlog::warn("audio: listener volume set with no engine running");
    }
}

bool AudioListener::paused() {
    AudioSystem* s = liveAudio();
    return s && s->paused();
}

void AudioListener::setPaused(bool paused) {
    if (AudioSystem* s = liveAudio()) s->setPaused(paused);
}

void AudioListener::onEnable() {
    core::Engine::current().system<AudioSystem>().setListener(this);
}

void AudioListener::onDisable() {
    core::Engine::current().system<AudioSystem>().clearListener(*this);
}

}  // namespace audio
