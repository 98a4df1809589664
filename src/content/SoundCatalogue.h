#pragma once
// Every sound clip of the game by name and length. Content names clips from this list (the mission
// schema refuses any other name), the scenes register these clips, and the desktop build
// synthesises a sample for each.
//
//   for (const content::SoundClip& c : content::SoundCatalogue::clips()) audio::AudioClips::add(c.name, c.seconds);
//   .field("FireSound", &R::FireSound, {.oneOf = content::SoundCatalogue::names()})
#include <span>
#include <string_view>

namespace content {

struct SoundClip {
    std::string_view name;
    float seconds;
};

class SoundCatalogue {
public:
    static std::span<const SoundClip> clips();
    static std::span<const std::string_view> names();
};

}  // namespace content
