#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/VoiceMixer.h"

namespace {

constexpr int kRate = 1000;

audio::Voice voice(audio::VoiceId id, float volume = 1.f) {
    audio::Voice v;
    v.id = id;
    v.volume = volume;
    return v;
}

// The loudness of each channel over one mix of `frames` frames.
std::array<float, 2> loudness(app::VoiceMixer& mixer, std::size_t frames = 100) {
    std::vector<float> out(frames * 2);
    mixer.mix(out.data(), frames);
    std::array<float, 2> sum{};
    for (std::size_t f = 0; f < frames; ++f) {
        sum[0] += std::abs(out[f * 2]);
        sum[1] += std::abs(out[f * 2 + 1]);
    }
    return sum;
}

class VoiceMixerTest : public ::testing::Test {
protected:
    std::vector<float> tone = std::vector<float>(500, 0.5f);  // half a second of a flat level
    audio::ListenerState listener;
    app::VoiceMixer mixer{kRate};
};

TEST_F(VoiceMixerTest, PositionedSoundsFadeWithDistanceAndPanToTheirSide) {
    struct Case {
        core::Vec3 at;
        bool louder;  // than the reference at 3 m straight ahead
    };
    audio::Voice ahead = voice(1);
    ahead.spatial = true;
    ahead.position = {0.f, 0.f, 3.f};
    const auto near = app::VoiceMixer::gains(ahead, listener);
    EXPECT_NEAR(near[0], near[1], 1e-4f) << "straight ahead is centred";

    audio::Voice far = ahead;
    far.position = {0.f, 0.f, 60.f};
    const auto distant = app::VoiceMixer::gains(far, listener);
    EXPECT_LT(distant[0], near[0] * 0.2f);

    audio::Voice right = ahead;
    right.position = {10.f, 0.f, 0.f};
    const auto side = app::VoiceMixer::gains(right, listener);
    EXPECT_GT(side[1], side[0] * 2.f);
    EXPECT_GT(side[0], 0.f) << "the far ear still hears it";

    // Turning the listener to face the sound centres it again.
    listener.rotation = glm::angleAxis(glm::radians(90.f), core::kUp);
    const auto faced = app::VoiceMixer::gains(right, listener);
    EXPECT_NEAR(faced[0], faced[1], 1e-3f);
}

TEST_F(VoiceMixerTest, PausedSilentAndEndedVoicesAddNothing) {
    mixer.start(voice(1), tone.data(), tone.size(), kRate, listener);
    EXPECT_GT(loudness(mixer)[0], 0.f);

    audio::Voice paused = voice(1);
    paused.paused = true;
    mixer.update(std::span(&paused, 1), listener);
    EXPECT_EQ(loudness(mixer)[0], 0.f);

    audio::Voice muted = voice(1, 0.f);  // the listener volume is folded into the voice
    mixer.update(std::span(&muted, 1), listener);
    loudness(mixer);  // the ramp down
    EXPECT_EQ(loudness(mixer)[0], 0.f);

    audio::ListenerState away = listener;
    away.paused = true;
    const audio::Voice loud = voice(1);
    mixer.update(std::span(&loud, 1), away);
    EXPECT_EQ(loudness(mixer)[0], 0.f) << "pause-all holds every voice";
}

TEST_F(VoiceMixerTest, AClipEndsAfterItsLengthUnlessItLoops) {
    mixer.start(voice(1), tone.data(), tone.size(), kRate, listener);
    audio::Voice looping = voice(2);
    looping.loop = true;
    mixer.start(looping, tone.data(), tone.size(), kRate, listener);
    std::vector<float> out(600 * 2);
    mixer.mix(out.data(), 600);  // 0.6 s: past the clip's end
    EXPECT_EQ(mixer.activeCount(), 1u);
    EXPECT_NEAR(loudness(mixer)[0], 100 * 0.5f, 1.f) << "the looping voice alone, at its level";

    mixer.stop(2);
    EXPECT_EQ(mixer.activeCount(), 0u);
    // A clip at half the output rate lasts twice as many output frames.
    mixer.start(voice(3), tone.data(), tone.size(), kRate / 2, listener);
    mixer.mix(out.data(), 600);
    EXPECT_EQ(mixer.activeCount(), 1u);
}

}  // namespace
