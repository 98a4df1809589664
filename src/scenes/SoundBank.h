#pragma once
// The game's sound clips by name, as content::SoundCatalogue lists them. Headless runs need only
// their lengths; the desktop build adds the synthesised samples to the same names.
namespace scenes {

class SoundBank {
public:
    // Registers every clip the scenes refer to (once per process).
    static void registerClips();
};

}  // namespace scenes
