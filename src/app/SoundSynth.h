#pragma once
// The game's sounds, made by the game: a small synthesiser (noise bursts for shots and blasts,
// tones for beeps and clicks, falling groans for deaths, short melodies for the music) that picks
// a recipe from the clip's name and fills exactly its length, so a clip sounds for as long as the
// headless game thinks it plays.
//
//   std::vector<float> shot = SoundSynth::make("Sniper_fire", 0.9f, SoundSynth::kRate);
//   SoundSynth::addSamplesToClips();   // every known clip of audio::AudioClips gets its samples
#include <string_view>
#include <vector>

namespace app {

class SoundSynth {
public:
    static constexpr int kRate = 22050;  // plenty for effects on a phone speaker, half the memory of 44.1 kHz

    // round(seconds * rate) mono samples in -1..1. Deterministic: the same name gives the same sound.
    static std::vector<float> make(std::string_view name, float seconds, int rate);

    // Gives every registered clip whose name the game uses (the scene's sound bank, the guns'
    // fire, reload and empty sounds, the soldiers' voices) samples of its registered length. Clips
    // made later without samples are synthesised by the audio device when first played.
    static void addSamplesToClips();
};

}  // namespace app
