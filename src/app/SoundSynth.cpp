/*
 * Synthesises mono samples for catalogue clips that have none, choosing a recipe by words found in
 * the clip's name. A buffer of the clip's length is created silent, a recipe fills it, and the
 * result is scaled to a set peak and faded at the end. The building blocks come in two kinds:
 * shot, blast, voice and music assign every sample, while tone and click add to what is there. A
 * recipe that layers them must therefore run the assigning one first. Recipes need not watch their
 * absolute loudness, since only the balance between their layers survives the scaling.
 */
#include "app/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>

#include "content/SoundCatalogue.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Math.h"
#include "scenes/SoundBank.h"

namespace app {

namespace {

using core::kTau;

// White noise from a 32-bit xorshift generator; the same seed always gives the same sequence.
class Noise {
public:
    // Setting the low bit keeps the state from being zero, which xorshift could never leave. Seeds
    // 2 and 3 thus give the same noise.
    explicit Noise(std::uint32_t seed) : state_(seed | 1u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The low 24 bits are mapped to -1 up to just under 1: 0 gives -1, 0x800000 gives 0.
        return static_cast<float>(state_ & 0xffffffu) / static_cast<float>(0x800000) - 1.f;
    }

private:
    std::uint32_t state_;
};

// Only the name is lowercased, so the part must be given in lower case. The match may fall
// anywhere in the name, even inside a longer word.
bool has(std::string_view name, std::string_view part) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find(part) != std::string::npos;
}

// One-pole low-pass: `cutoff` in Hz.
struct LowPass {
    // The share of the gap to the input closed per sample: at 44100 Hz a 900 Hz cutoff gives about
    // 0.12. The output starts from silence.
    float a, y = 0.f;
    LowPass(float cutoff, int rate) : a(1.f - std::exp(-kTau * cutoff / static_cast<float>(rate))) {}
    // Each call advances the filter by one sample, so a filter belongs to one sound and is fed in
    // order.
    float operator()(float x) { return y += a * (x - y); }
};

// A gunshot: a bright crack, a low thump and a noise tail; `size` 0 (pistol) .. 1 (sniper)
// lengthens and deepens it, and the big rifle gets a late echo off the buildings.
void shot(std::vector<float>& out, int rate, float size, std::uint32_t seed) {
    Noise noise(seed);
    // Size moves the body cutoff from 900 to 400 Hz, its decay rate from 30 to 12 and the thump
    // from 70 to 45 Hz. At size 0.5 these are 650 Hz, 21 and 57.5 Hz.
    LowPass body(900.f - 500.f * size, rate), crack(5000.f, rate);
    const float decay = 30.f - 18.f * size;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float n = noise.next();
        const float thump = std::sin(kTau * (70.f - 25.f * size) * t) * std::exp(-t * 25.f);
        float v = crack(n) * std::exp(-t * 90.f) * 0.9f + body(n) * std::exp(-t * decay) * 2.2f + thump * 0.8f;
        // The echo enters at 0.35 s and ramps up over 0.03 s, so it does not start with a jump. A
        // clip shorter than 0.35 s ends before it.
        if (size > 0.7f && t > 0.35f)
            v += body(n) * std::exp(-(t - 0.35f) * 9.f) * 0.5f * (t < 0.38f ? (t - 0.35f) / 0.03f : 1.f);
        out[i] = v;
    }
}

// Assigns every sample, so anything layered on a blast has to be added afterwards. The 5 ms attack
// starts it from zero.
void blast(std::vector<float>& out, int rate, std::uint32_t seed) {
    Noise noise(seed);
    LowPass rumble(180.f, rate), mid(1200.f, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float n = noise.next();
        const float attack = std::min(t / 0.005f, 1.f);
        out[i] = attack * (rumble(n) * 5.f * std::exp(-t * 1.6f) + mid(n) * 1.5f * std::exp(-t * 7.f) +
                           std::sin(kTau * 45.f * t) * std::exp(-t * 4.f) * 0.6f);
    }
}

// Adds a tone gliding from one frequency to the other onto the buffer. Start and length are in
// seconds and must not be negative, since they are converted to unsigned counts; whatever runs
// past the buffer's end is dropped.
void tone(std::vector<float>& out, int rate, float from, float to, float start, float length, float volume,
          float harmonics = 0.f) {
    const auto first = static_cast<std::size_t>(start * static_cast<float>(rate));
    const auto count = static_cast<std::size_t>(length * static_cast<float>(rate));
    float phase = 0.f;
    for (std::size_t k = 0; k < count && first + k < out.size(); ++k) {
        const float u = static_cast<float>(k) / static_cast<float>(std::max<std::size_t>(count, 1));
        // The phase is accumulated sample by sample, which keeps the wave continuous while the
        // pitch glides; computing it from time and the current pitch would bend the glide.
        phase += kTau * (from + (to - from) * u) / static_cast<float>(rate);
        // The fades scale with the tone: 2% in and 15% out, so a 0.06 s beep gets 1.2 ms and 9 ms.
        const float env = std::min(u / 0.02f, 1.f) * std::min((1.f - u) / 0.15f, 1.f);
        const float wave =
            std::sin(phase) + harmonics * std::sin(2.f * phase) * 0.5f + harmonics * std::sin(3.f * phase) * 0.25f;
        out[first + k] += wave * env * volume;
    }
}

// Adds a 30 ms burst of noise and sine. By its end the decay has fallen to about 0.001 (exp of
// -6.6), so the cut is not heard.
void click(std::vector<float>& out, int rate, float at, float pitch, float volume, std::uint32_t seed) {
    Noise noise(seed);
    const auto first = static_cast<std::size_t>(at * static_cast<float>(rate));
    const auto count = static_cast<std::size_t>(0.03f * static_cast<float>(rate));
    for (std::size_t k = 0; k < count && first + k < out.size(); ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(rate);
        out[first + k] += (noise.next() * 0.6f + std::sin(kTau * pitch * t)) * std::exp(-t * 220.f) * volume;
    }
}

// A voice: a buzzing source through two formant resonances, pitch falling for a death, rising
// for a shout.
void voice(std::vector<float>& out, int rate, float pitchFrom, float pitchTo, float f1, float f2, std::uint32_t seed) {
    Noise noise(seed);
    float phase = 0.f;
    // Two-pole resonators.
    auto resonator = [rate](float freq, float bandwidth) {
        // A narrower bandwidth brings r closer to 1 and makes the resonance ring longer. The array
        // holds the two feedback coefficients, then the last two outputs.
        const float r = std::exp(-std::numbers::pi_v<float> * bandwidth / static_cast<float>(rate));
        const float c = 2.f * r * std::cos(kTau * freq / static_cast<float>(rate));
        return std::array<float, 4>{c, -r * r, 0.f, 0.f};
    };
    auto a = resonator(f1, 120.f), b = resonator(f2, 180.f);
    auto step = [](std::array<float, 4>& s, float x) {
        const float y = x + s[0] * s[2] + s[1] * s[3];
        // The older output must be shifted before the newest overwrites it.
        s[3] = s[2];
        s[2] = y;
        return y;
    };
    const float total = static_cast<float>(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float u = static_cast<float>(i) / total;
        // The wobble of 3 Hz either way is tied to the clip's progress, so it makes about six
        // cycles whatever the length.
        const float pitch = pitchFrom + (pitchTo - pitchFrom) * u + std::sin(u * 40.f) * 3.f;
        // Here the phase counts cycles and is wrapped to 0..1, from which the next step makes a
        // sawtooth between -1 and 1.
        phase += pitch / static_cast<float>(rate);
        phase -= std::floor(phase);
        const float source = (phase * 2.f - 1.f) + noise.next() * 0.15f;
        const float env = std::min(u / 0.05f, 1.f) * std::pow(1.f - u, 1.5f);
        out[i] = (step(a, source) * 0.05f + step(b, source) * 0.03f) * env;
    }
}

// A short tune in A minor over a pulsing bass, `tempo` beats per minute, repeated to fill the clip.
void music(std::vector<float>& out, int rate, bool menu) {
    static constexpr std::array<int, 16> kLead{0, 3, 7, 10, 7, 3, 5, 3, 0, -2, 0, 3, 5, 7, 5, 3};
    static constexpr std::array<int, 4> kRoots{0, -4, -7, -5};  // Am F C G... in semitones from A
    // Sixteen beats make the phrase: about 10.4 s for the menu and 8.1 s otherwise.
    const float beat = 60.f / (menu ? 92.f : 118.f);
    const std::size_t phrase = static_cast<std::size_t>(beat * 16.f * static_cast<float>(rate));
    // The phrase is built once in its own buffer, then copied round; tones reaching past its end
    // are cut there.
    std::vector<float> bar(phrase, 0.f);
    auto freq = [](int semis, float base) { return base * std::exp2(static_cast<float>(semis) / 12.f); };
    for (int n = 0; n < 16; ++n) {
        const float t0 = beat * static_cast<float>(n);
        const int root = kRoots[static_cast<std::size_t>(n / 4)];
        // Bass on every beat, lead on most, a soft pad under each bar.
        tone(bar, rate, freq(root, 110.f), freq(root, 110.f), t0, beat * 0.9f, 0.18f, 0.6f);
        // The menu's lead plays every second beat and is held 1.8 beats; the other tune rests on
        // the last beat of each four.
        if (menu ? n % 2 == 0 : n % 4 != 3)
            tone(bar, rate, freq(kLead[static_cast<std::size_t>(n)], 440.f),
                 freq(kLead[static_cast<std::size_t>(n)], 440.f), t0, beat * (menu ? 1.8f : 0.7f), 0.07f, 0.3f);
        if (n % 4 == 0) tone(bar, rate, freq(root + 12, 220.f), freq(root + 12, 220.f), t0, beat * 4.f, 0.05f);
        if (!menu) click(bar, rate, t0, 60.f, 0.35f, static_cast<std::uint32_t>(n + 1));  // the kick
    }
    // A clip shorter than the phrase gets only its beginning; a longer one wraps round and may
    // stop mid-phrase.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = bar[i % phrase];
}

// The first matching test wins, so order matters: "sniper" must come before "snip", "shotgun"
// before "shot", and "flash_ring" before "flash". Put a new, more specific word above any test
// whose word it contains.
void recipe(std::vector<float>& out, std::string_view name, int rate) {
    // Hashing the name gives different sounds their own noise, while one name repeats its noise
    // within a run.
    const auto seed = static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
    const float seconds = static_cast<float>(out.size()) / static_cast<float>(rate);
    if (has(name, "music")) return music(out, rate, has(name, "menu"));
    if (has(name, "heartbeat")) {
        // Lub-dub: two low thumps, the second softer.
        tone(out, rate, 75.f, 45.f, 0.f, 0.13f, 0.9f);
        return tone(out, rate, 65.f, 40.f, 0.2f, 0.12f, 0.6f);
    }
    if (has(name, "blast") || has(name, "explo") || has(name, "airstrike")) return blast(out, rate, seed);
    if (has(name, "flash_ring") || has(name, "ring")) return tone(out, rate, 3100.f, 2900.f, 0.f, seconds, 0.25f);
    if (has(name, "flash")) {
        // The blast overwrites the buffer, so the ringing tone is added after it.
        blast(out, rate, seed);
        return tone(out, rate, 3200.f, 3000.f, 0.05f, seconds - 0.05f, 0.15f);
    }
    if (has(name, "beep")) {
        // Beeps that come faster and faster: the bomb's last seconds.
        float t = 0.f, gap = 0.5f;
        while (t < seconds) {
            tone(out, rate, 1800.f, 1800.f, t, 0.06f, 0.5f);
            t += gap;
            // Gaps shrink by 15%: 0.5, 0.425, 0.361 s and so on. The 0.09 s floor keeps the 0.06 s
            // beeps apart and the loop advancing.
            gap = std::max(gap * 0.85f, 0.09f);
        }
        return;
    }
    if (has(name, "tick") || has(name, "counter")) {
        for (float t = 0.f; t < seconds; t += 0.075f) click(out, rate, t, 2400.f, 0.4f, seed);
        return;
    }
    if (has(name, "click") || has(name, "btn"))
        return tone(out, rate, 1500.f, 900.f, 0.f, std::min(seconds, 0.06f), 0.5f);
    if (has(name, "achievement") || has(name, "reward")) {
        // Four notes, four semitones apart, climb an octave from 523 to 1046 Hz. Each lasts one
        // and a half steps and overlaps the next; the last is cut by the clip's end.
        const float step = seconds / 4.f;
        for (int i = 0; i < 4; ++i)
            tone(out, rate, 523.f * std::exp2(static_cast<float>(i * 4) / 12.f),
                 523.f * std::exp2(static_cast<float>(i * 4) / 12.f), step * static_cast<float>(i), step * 1.5f, 0.3f,
                 0.4f);
        return;
    }
    if (has(name, "wave")) {
        tone(out, rate, 440.f, 660.f, 0.f, seconds * 0.5f, 0.3f, 0.8f);
        return tone(out, rate, 660.f, 440.f, seconds * 0.5f, seconds * 0.5f, 0.3f, 0.8f);
    }
    // The seed varies the starting pitch from 170 to 209 Hz, so differently named deaths can sound
    // like different men.
    if (has(name, "death") || has(name, "die"))
        return voice(out, rate, 170.f + static_cast<float>(seed % 40), 80.f, 600.f, 1000.f, seed);
    if (has(name, "alert") || has(name, "shout") || has(name, "hey"))
        return voice(out, rate, 140.f, 190.f, 750.f, 1200.f, seed);
    if (has(name, "reload")) {
        // Three clicks placed by share of the clip: in a 2 s reload they fall at 0, 0.9 and 1.7 s.
        click(out, rate, 0.f, 900.f, 0.7f, seed);
        click(out, rate, seconds * 0.45f, 700.f, 0.8f, seed + 1);
        return click(out, rate, seconds * 0.85f, 1200.f, 0.9f, seed + 2);
    }
    if (has(name, "empty") || has(name, "dry")) return click(out, rate, 0.f, 1400.f, 0.8f, seed);
    if (has(name, "step") || has(name, "foot")) {
        Noise noise(seed);
        LowPass soft(400.f, rate);
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = soft(noise.next()) * 1.5f * std::exp(-static_cast<float>(i) / static_cast<float>(rate) * 30.f);
        return;
    }
    if (has(name, "hit") || has(name, "impact") || has(name, "ricochet")) {
        // The shot assigns the buffer, so the falling ricochet whine must follow it.
        shot(out, rate, 0.f, seed);
        return tone(out, rate, 2400.f, 1200.f, 0.01f, std::min(seconds, 0.2f), 0.12f);
    }
    // Size 1 is the only one used here above the 0.7 threshold, so these are the shots with an
    // echo.
    if (has(name, "sniper") || has(name, "awp") || has(name, "barrett")) return shot(out, rate, 1.f, seed);
    if (has(name, "m4") || has(name, "ak") || has(name, "rifle") || has(name, "mp5") || has(name, "shotgun"))
        return shot(out, rate, 0.5f, seed);
    if (has(name, "shot") || has(name, "fire") || has(name, "gun") || has(name, "pistol") || has(name, "m1911"))
        return shot(out, rate, 0.2f, seed);
    if (has(name, "knife") || has(name, "swish")) {
        Noise noise(seed);
        LowPass air(2500.f, rate);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(out.size());
            // Half a sine wave over the clip swells from silence to the middle and back.
            out[i] = air(noise.next()) * std::sin(u * std::numbers::pi_v<float>) * 0.6f;
        }
        return;
    }
    // The panels: a rising two-note chime, a low buzz, a siren, a snip.
    if (has(name, "chime")) {
        // The second note starts at 40%, before the first ends at 45%, so the two overlap briefly.
        tone(out, rate, 660.f, 660.f, 0.f, seconds * 0.45f, 0.3f, 0.4f);
        return tone(out, rate, 990.f, 990.f, seconds * 0.4f, seconds * 0.6f, 0.3f, 0.4f);
    }
    if (has(name, "buzz")) return tone(out, rate, 140.f, 120.f, 0.f, seconds, 0.35f, 1.f);
    // Sweeps repeat every 0.4 s; the last is shortened to fit but still covers the whole 700 to
    // 1300 Hz.
    if (has(name, "alarm")) {
        for (float t = 0.f; t < seconds; t += 0.4f)
            tone(out, rate, 700.f, 1300.f, t, std::min(0.4f, seconds - t), 0.3f, 0.6f);
        return;
    }
    if (has(name, "snip")) return click(out, rate, 0.f, 3000.f, 0.8f, seed);
    // Anything else: a soft blip, so a new sound is heard before it gets its own recipe.
    tone(out, rate, 660.f, 520.f, 0.f, std::min(seconds, 0.15f), 0.3f);
}

}  // namespace

// A zero or negative length gives an empty result, so the recipes can rely on at least one sample.
std::vector<float> SoundSynth::make(std::string_view name, float seconds, int rate) {
    const auto count = static_cast<std::size_t>(std::lround(std::max(seconds, 0.f) * static_cast<float>(rate)));
    std::vector<float> out(count, 0.f);
    if (count == 0) return out;
    recipe(out, name, rate);
    // Normalise to a common loudness and keep clear of clipping, with a short fade at the very end
    // so a clip cut at its length does not click.
    float peak = 0.f;
    for (float v : out) peak = std::max(peak, std::abs(v));
    // Music sits under the effects; ticks and clicks are small sounds.
    const float level = has(name, "music") ? 0.3f : has(name, "tick") || has(name, "click") ? 0.45f : 0.8f;
    // A peak of 2 at level 0.8 gives a gain of 0.4. A practically silent buffer gets 0 instead of
    // a division by almost nothing.
    const float gain = peak > 1e-6f ? level / peak : 0.f;
    // The fade lasts 5 ms, or the whole clip if that is shorter.
    const std::size_t fade = std::min<std::size_t>(count, static_cast<std::size_t>(rate / 200));
    for (std::size_t i = 0; i < count; ++i) {
        // With a fade of 220 samples the factor falls from 220/221 to 1/221, close to silence on
        // the last sample.
        const float tail = i + fade >= count ? static_cast<float>(count - i) / static_cast<float>(fade + 1) : 1.f;
        out[i] = std::clamp(out[i] * gain * tail, -1.f, 1.f);
    }
    return out;
}

// The bank's clips are registered first, because the loop skips names that have no clip. Clips
// that already have samples are left alone.
void SoundSynth::addSamplesToClips() {
    scenes::SoundBank::registerClips();
    for (std::string_view name : content::SoundCatalogue::names()) {
        const audio::ClipRef clip = audio::AudioClips::has(name) ? audio::AudioClips::get(name) : nullptr;
        if (!clip || clip->hasSamples()) continue;
        // Adds a clip under the same name, made at the old one's length so that its duration
        // carries over to the nearest sample.
        audio::AudioClips::add(audio::AudioClip(std::string(name), make(name, clip->length(), kRate), kRate));
    }
}

}  // namespace app
