/*
 * Checks the synthesised sounds in two ways: through the clip registry, where each named clip must
 * carry samples matching its length, and straight from make(), where equal arguments must give
 * equal samples. Loudness is compared as root mean square throughout.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/SoundSynth.h"
#include "platform/audio/AudioClips.h"

namespace {

// Sums in double so that long clips don't lose small squares; an empty clip counts as silence
// rather than dividing by zero.
float rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// The headless game times every sound by its registered length; the device must play exactly that.
TEST(SoundSynthTest, EveryClipOfTheGameGetsAudibleSamplesOfItsOwnLength) {
    // The registry is static, so clips are cleared before and after to keep tests apart.
    audio::AudioClips::clear();
    audio::AudioClips::add("Sniper_fire", 0.9f);
    app::SoundSynth::addSamplesToClips();
    for (const char* name : {"mission_music", "btn_click", "bomb_fast_beep", "death_2", "wave_start_10", "Sniper_fire",
                             "soldier_fire_1", "soldier_dead_hang_2"}) {
        SCOPED_TRACE(name);
        const audio::ClipRef clip = audio::AudioClips::get(name);
        ASSERT_TRUE(clip);
        ASSERT_TRUE(clip->hasSamples());
        const float seconds = static_cast<float>(clip->samples().size()) / static_cast<float>(clip->sampleRate());
        EXPECT_NEAR(clip->length(), seconds, 1e-3f);
        EXPECT_GT(rms(clip->samples()), 0.005f);
        for (float v : clip->samples()) ASSERT_TRUE(v >= -1.f && v <= 1.f);
    }
    audio::AudioClips::clear();
}

TEST(SoundSynthTest, SoundsDifferByKindAndRepeatExactly) {
    const auto sniper = app::SoundSynth::make("Sniper_fire", 0.9f, app::SoundSynth::kRate);
    const auto pistol = app::SoundSynth::make("M1911_fire", 0.9f, app::SoundSynth::kRate);
    // Compares float for float, so any noise in a sound must come out the same on each call.
    EXPECT_EQ(sniper, app::SoundSynth::make("Sniper_fire", 0.9f, app::SoundSynth::kRate));
    EXPECT_NE(sniper, pistol);
    // A shot is loud at once and dies away; the rifle's tail is the longer one.
    const auto tail = [](const std::vector<float>& s) {
        // Skips the first third, the loud attack, and measures the decay alone.
        return rms(std::vector<float>(s.begin() + static_cast<long>(s.size() / 3), s.end()));
    };
    EXPECT_GT(tail(sniper), tail(pistol));
    EXPECT_TRUE(app::SoundSynth::make("anything", 0.f, app::SoundSynth::kRate).empty());
}

}  // namespace
