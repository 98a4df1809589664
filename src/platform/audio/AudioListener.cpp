#include "platform/audio/AudioListener.h"

#include <spdlog/spdlog.h>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace audio {

namespace {

AudioSystem* sound() {
    return core::Engine::exists() ? &core::Engine::current().system<AudioSystem>() : nullptr;
}

}  // namespace

float AudioListener::volume() {
    AudioSystem* s = sound();
    return s ? s->listenerVolume() : 1.f;
}

void AudioListener::setVolume(float volume) {
    if (AudioSystem* s = sound()) {
        s->setListenerVolume(volume);
    } else {
        spdlog::warn("audio: listener volume set with no engine running");
    }
}

bool AudioListener::paused() {
    AudioSystem* s = sound();
    return s && s->paused();
}

void AudioListener::setPaused(bool paused) {
    if (AudioSystem* s = sound()) s->setPaused(paused);
}

void AudioListener::onEnable() {
    core::Engine::current().system<AudioSystem>().setListener(this);
}

void AudioListener::onDisable() {
    core::Engine::current().system<AudioSystem>().clearListener(*this);
}

}  // namespace audio
