#pragma once
// The clips of the game by name, so content and scene builders refer to sounds by name. Loaded
// once at start-up and kept for the whole run, across scenes and engines.
//
//   audio::AudioClips::add("Click", 0.15f);
//   source->clip = audio::AudioClips::get("Click");      // nullptr (and a log line) if unknown
//   source->setClip("Click");                            // the same, through the source
//
// Adding a clip under a name already taken replaces it; voices playing the old one finish it.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace audio {

class AudioClips {
public:
    static ClipRef add(AudioClip clip);
    static ClipRef add(std::string name, float lengthSeconds);
    static ClipRef get(std::string_view name);
    static bool has(std::string_view name);
    static void remove(std::string_view name);
    static void clear();
    static std::size_t size();
};

}  // namespace audio
