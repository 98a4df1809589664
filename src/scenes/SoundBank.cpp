/*
 * Copies the catalogue's clip names and lengths into the audio clip registry, a static flag making
 * repeat calls return at once.
 */
#include "scenes/SoundBank.h"

#include <string>

#include "content/SoundCatalogue.h"
#include "platform/audio/AudioClips.h"

namespace scenes {

void SoundBank::registerClips() {
    static bool done = false;
    if (done) return;
    done = true;
    for (const content::SoundClip& c : content::SoundCatalogue::clips())
        audio::AudioClips::add(std::string(c.name), c.seconds);
}

}  // namespace scenes
