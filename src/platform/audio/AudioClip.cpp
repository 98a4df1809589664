/*
 * Builds a clip from a given length or from samples, falling back to length 0 on bad input so that
 * construction still succeeds.
 */
#include "platform/audio/AudioClip.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace audio {

AudioClip::AudioClip(std::string name, float lengthSeconds) : name_(std::move(name)) {
    if (std::isfinite(lengthSeconds) && lengthSeconds >= 0.f) {
        length_ = lengthSeconds;
    } else {
        spdlog::warn("audio: clip '{}' has a bad length {}, using 0", name_, lengthSeconds);
    }
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate) : name_(std::move(name)) {
    if (sampleRate < 1) {
        spdlog::warn("audio: clip '{}' has a bad sample rate {}, dropping its samples", name_, sampleRate);
        // The members keep their defaults: no samples, rate 0 and length 0.
        return;
    }
    samples_ = std::move(samples);
    sampleRate_ = sampleRate;
    // For example, 22050 samples at 44100 give 0.5 s.
    length_ = static_cast<float>(static_cast<double>(samples_.size()) / sampleRate);
}

}  // namespace audio
