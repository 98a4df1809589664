#pragma once
// A sound: its name, its length in seconds and, when the content has it, its samples (mono float
// PCM at a sample rate) for the real device. The length alone is enough for a headless run, which
// keeps "is playing" on the same clock as a device would.
//
//   auto shot = std::make_shared<audio::AudioClip>("Shot", 0.6f);            // length only
//   audio::AudioClip beep("Beep", std::vector<float>(4410, 0.f), 44100);     // 0.1 s of samples
//   source->clip = audio::AudioClips::add(std::move(beep));
//
// Clips are immutable once made and shared (ClipRef): a voice keeps its clip alive while it plays,
// even if the registry drops or replaces it.
#include <memory>
#include <string>
#include <vector>

namespace audio {

class AudioClip {
public:
    // A NaN, infinite or negative length is logged and taken as 0.
    AudioClip(std::string name, float lengthSeconds);
    // The length follows from the samples; a sample rate below 1 is logged and drops the samples.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool hasSamples() const { return !samples_.empty(); }
    const std::vector<float>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }

private:
    std::string name_;
    float length_ = 0.f;
    std::vector<float> samples_;
    int sampleRate_ = 0;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace audio
