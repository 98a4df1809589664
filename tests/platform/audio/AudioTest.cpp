/*
 * Checks the audio system's clocks, voices and volumes without real sound output. Sources and
 * static calls create voices, each engine tick advances them, and the device receives the list of
 * live voices with the listener state. Most tests put in a recording device, act on a source,
 * advance frames and then compare what the source says with what the device was told. Starts,
 * stops and seeks reach the device directly, while volume, position, pitch and the paused flag are
 * read from its last update.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace {

using audio::AudioSource;
using audio::ClipRef;
using audio::Voice;
using audio::VoiceId;

// A device that remembers what it was told, as the real one would have to act on it.
class RecordingDevice : public audio::AudioDevice {
public:
    // Ids in the order of the calls, so started.back() is the latest voice and the entry before it
    // is the one it replaced.
    std::vector<VoiceId> started, stopped;
    // Sorted by id, so begin() is the voice with the lowest id, which is the only one in tests
    // that play a single sound.
    std::map<VoiceId, Voice> current;  // voices of the last update
    std::map<VoiceId, float> seeks;
    audio::ListenerState listener;

    void startVoice(const Voice& v) override { started.push_back(v.id); }
    void stopVoice(VoiceId id) override { stopped.push_back(id); }
    void seekVoice(VoiceId id, float time) override { seeks[id] = time; }
    void update(std::span<const Voice> voices, const audio::ListenerState& l) override {
        // Emptied first, so a voice that has ended is missing from the map after the next update.
        current.clear();
        for (const Voice& v : voices) current[v.id] = v;
        listener = l;
    }
    bool wasStopped(VoiceId id) const { return std::find(stopped.begin(), stopped.end(), id) != stopped.end(); }
};

class AudioTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    core::Engine engine;
    // Only watches the device, which the audio system owns. It is valid until another device is
    // set.
    RecordingDevice* device = nullptr;
    core::GameObject* speaker = nullptr;
    AudioSource* source = nullptr;
    ClipRef second, half;

    void SetUp() override {
        // The clip registry is static and outlives a test, so it is cleared before and after each
        // one.
        audio::AudioClips::clear();
        second = audio::AudioClips::add("Second", 1.f);
        half = audio::AudioClips::add("Half", 0.5f);
        auto recording = std::make_unique<RecordingDevice>();
        // Taken before the move, which leaves the unique_ptr empty.
        device = recording.get();
        sound().setDevice(std::move(recording));
        speaker = engine.activeScene().createObject("speaker");
        source = speaker->addComponent<AudioSource>();
        // Brings the source to life while it has no clip, so nothing starts to play before the
        // test gives it one.
        engine.tick(kFrame);
    }
    void TearDown() override { audio::AudioClips::clear(); }

    audio::AudioSystem& sound() { return engine.system<audio::AudioSystem>(); }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.tick(dt);
    }
    // Rounds to whole frames instead of cutting off: 0.1 s has to give 6 frames even if the
    // division comes out slightly below 6.
    void runFor(float seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }
    // Frames until `playing` turns false, in seconds of frame time; -1 if it outlasts `limit`.
    template <class Playing>
    double secondsUntilSilent(Playing playing, float dt = kFrame, double limit = 10.0) {
        // Summed as a double so that many small frame times add up without visible drift.
        double elapsed = 0.0;
        while (playing()) {
            if (elapsed > limit) return -1.0;
            engine.tick(dt);
            elapsed += dt;
        }
        return elapsed;
    }
};

// ---- "is playing" and its clock ----

struct Length {
    float clip;
    float pitch;
    float frame;
};

// Does not use AudioTest, whose setup would replace the default device that this test is about.
class PlayLengthTest : public ::testing::TestWithParam<Length> {};

// Headless, on the default silent device: a game that waits for a sound must wait as long as it
// would with speakers.
TEST_P(PlayLengthTest, IsPlayingLastsExactlyTheClipLengthOverThePitchWithNoDevice) {
    const auto [length, pitch, dt] = GetParam();
    core::Engine engine;
    ASSERT_NE(dynamic_cast<audio::NullAudioDevice*>(&engine.system<audio::AudioSystem>().device()), nullptr);
    auto* s = engine.activeScene().createObject("s")->addComponent<AudioSource>();
    // Turned off so that the tick below, which brings the source to life, does not start the clip
    // before play() does.
    s->playOnAwake = false;
    s->clip = std::make_shared<audio::AudioClip>("clip", length);
    s->pitch = pitch;
    engine.tick(dt);
    s->play();
    const double expected = length / pitch;
    double elapsed = 0.0;
    // Runs while the next tick would still end short of the expected length, and the 1e-6 absorbs
    // rounding. A 0.75 s clip at pitch 0.5 lasts 1.5 s: at 30 frames per second that is 44 ticks
    // in the loop, with the sound still on, and the 45th must end it.
    while (elapsed + dt + 1e-6 < expected) {
        engine.tick(dt);
        elapsed += dt;
        ASSERT_TRUE(s->isPlaying()) << "stopped early at " << elapsed << " s";
    }
    engine.tick(dt);
    EXPECT_FALSE(s->isPlaying()) << "still playing at " << elapsed + dt << " s";
}

INSTANTIATE_TEST_SUITE_P(LengthsPitchesFrameRates, PlayLengthTest,
                         ::testing::Values(Length{1.f, 1.f, 1.f / 60.f}, Length{1.f, 2.f, 1.f / 60.f},
                                           Length{0.75f, 0.5f, 1.f / 30.f}, Length{0.3f, 1.5f, 1.f / 144.f},
                                           Length{2.5f, 1.f, 0.1f}));

TEST_F(AudioTest, PlaybackRunsOnRealTimeUnlessTheSourceAsksForGameTime) {
    auto* gameClock = speaker->addComponent<AudioSource>();
    gameClock->scaledTime = true;
    gameClock->clip = second;
    gameClock->playOnAwake = false;
    source->clip = second;
    source->play();
    gameClock->play();
    core::Time::setTimeScale(0.f);
    runFor(0.5f);
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);  // the paused game keeps its music
    EXPECT_EQ(gameClock->time(), 0.f);
    EXPECT_TRUE(gameClock->isPlaying());
    // The second voice started, since gameClock was played after source.
    const VoiceId gameVoice = device->started.at(1);
    // At time scale 0 the device is told to hold the voice, although the source still counts as
    // playing. A game that waits for this sound goes on waiting.
    EXPECT_TRUE(device->current.at(gameVoice).paused);
    EXPECT_FALSE(device->current.at(device->started.at(0)).paused);
    core::Time::setTimeScale(0.5f);
    runFor(0.5f);
    // Two halves of a second in real time have used up the 1 s clip, while the game clock has only
    // moved by 0.5 × 0.5 = 0.25 s.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(gameClock->time(), 0.25f, 1e-3f);
    // The device gets the source's pitch times the time scale, so the sound slows down along with
    // its clock.
    EXPECT_FLOAT_EQ(device->current.at(gameVoice).pitch, 0.5f);
}

TEST_F(AudioTest, LoopPlaysOnForeverWrappingItsTimeUntilLoopIsClearedOrStopped) {
    source->clip = half;
    source->loop = true;
    source->play();
    float previous = 0.f;
    int wraps = 0;
    for (int i = 0; i < 300; ++i) {  // 5 s: ten rounds
        engine.tick(kFrame);
        ASSERT_TRUE(source->isPlaying());
        ASSERT_GE(source->time(), 0.f);
        ASSERT_LT(source->time(), 0.5f);
        if (source->time() < previous) ++wraps;
        previous = source->time();
    }
    // Ten rounds have nine wraps between them. The tenth falls on the last frame and may or may
    // not be seen.
    EXPECT_GE(wraps, 9);
    EXPECT_TRUE(device->current.begin()->second.loop);

    source->loop = false;  // the current round still finishes
    const double rest = 0.5 - source->time();
    EXPECT_NEAR(secondsUntilSilent([&] { return source->isPlaying(); }), rest, kFrame + 1e-6);

    source->loop = true;
    source->play();
    runFor(0.2f);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    // No frame has run since stop(), so the device is told at once.
    EXPECT_TRUE(device->wasStopped(device->started.back()));
}

TEST_F(AudioTest, PauseHoldsTheVoiceAndUnpauseFinishesTheRest) {
    source->clip = second;
    source->play();
    runFor(0.4f);
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    const float heldAt = source->time();
    runFor(2.f);
    // Exact, because a paused voice gains no time. It stays in the device's list, marked as
    // paused, and is not stopped.
    EXPECT_EQ(source->time(), heldAt);
    EXPECT_TRUE(device->current.begin()->second.paused);
    source->unPause();
    EXPECT_TRUE(source->isPlaying());
    // The 2 s of pause do not count: 1 s less the 0.4 s already played leaves 0.6 s.
    EXPECT_NEAR(secondsUntilSilent([&] { return source->isPlaying(); }), 0.6, kFrame + 1e-6);
}

TEST_F(AudioTest, PlayRestartsAndSetTimeSeeksOrPicksTheNextStart) {
    source->clip = second;
    source->setTime(0.7f);  // while stopped: where the next play starts
    source->play();
    EXPECT_NEAR(secondsUntilSilent([&] { return source->isPlaying(); }), 0.3, kFrame + 1e-6);
    source->play();
    runFor(0.5f);
    source->play();  // from the top again
    EXPECT_EQ(source->time(), 0.f);
    // A second play() starts a new voice and stops the old one, which is why the entry before the
    // last is checked.
    EXPECT_TRUE(device->wasStopped(device->started[device->started.size() - 2]));
    source->setTime(5.f);  // past the end: just before it
    EXPECT_LT(source->time(), 1.f);
    EXPECT_GT(source->time(), 0.99f);
    // The device is given the clamped time and not the 5 s asked for, so sound and clock stay
    // together.
    EXPECT_EQ(device->seeks.at(device->started.back()), source->time());
    frames(1);
    EXPECT_FALSE(source->isPlaying());
}

// ---- one-shots and positioned sounds ----

TEST_F(AudioTest, OneShotsOverlapWithoutTouchingTheMainVoice) {
    source->clip = second;
    source->volume = 0.5f;
    source->play();
    runFor(0.5f);
    source->playOneShot(half, 1.f);
    runFor(0.1f);
    source->playOneShot(half, 0.5f);
    source->playOneShot("Second", 0.2f);
    EXPECT_EQ(source->clip, second);
    frames(1);
    EXPECT_EQ(device->current.size(), 4u);
    std::vector<float> volumes;
    for (const auto& [id, v] : device->current) volumes.push_back(v.volume);
    // In order of id, which is here the order of starting: the main voice at 0.5, then 0.5 × 1,
    // 0.5 × 0.5 and 0.5 × 0.2.
    EXPECT_EQ(volumes, (std::vector<float>{0.5f, 0.5f, 0.25f, 0.1f}));  // source volume × scale

    // The main voice ends on its own clock; the one-shots play on.
    EXPECT_NEAR(secondsUntilSilent([&] { return source->isPlaying(); }), 0.4 - kFrame, kFrame + 1e-6);
    // The first short shot began at 0.5 s and is over together with the main voice at 1 s. The
    // shot begun at 0.6 s and the 1 s one are left.
    EXPECT_EQ(device->current.size(), 2u);
    EXPECT_EQ(source->time(), 0.f);

    // A one-shot alone does not make the source "playing"; stop() silences it too.
    source->stop();
    source->playOneShot(second);
    frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device->current.size(), 1u);
    source->stop();
    frames(1);
    EXPECT_TRUE(device->current.empty());
}

TEST_F(AudioTest, PositionedOneShotReportsWhereAndHowLoudAndEndsWithItsClip) {
    const core::Vec3 where{3.f, 0.f, 12.5f};
    const VoiceId id = AudioSource::playClipAtPoint(half, where, 0.8f);
    // An id of 0 means that no voice was started, as the call with a null clip below shows.
    ASSERT_NE(id, 0u);
    audio::AudioListener::setVolume(0.5f);
    frames(1);
    // Refers into the map that the next update clears, so it has to be read before another frame
    // runs.
    const Voice& v = device->current.at(id);
    EXPECT_TRUE(v.spatial);
    EXPECT_EQ(v.position, where);
    // The volume of the call times that of the listener: 0.8 × 0.5 = 0.4.
    EXPECT_FLOAT_EQ(v.volume, 0.4f);
    EXPECT_EQ(v.clip, half.get());
    EXPECT_NEAR(secondsUntilSilent([&] { return sound().isPlaying(id); }), 0.5 - kFrame, kFrame + 1e-6);
    EXPECT_TRUE(device->wasStopped(id));
    EXPECT_EQ(AudioSource::playClipAtPoint(nullptr, where), 0u);
    EXPECT_EQ(sound().voiceCount(), 0u);
}

TEST_F(AudioTest, SpatialSourceFollowsItsObjectAndTheListenerIsReported) {
    core::GameObject* camera = engine.activeScene().createObject("camera");
    camera->transform().setPosition({0.f, 1.7f, -4.f});
    camera->addComponent<audio::AudioListener>();
    source->clip = second;
    source->spatial = true;
    source->play();
    frames(1);
    // Moved after the sound has started, so the check shows that the position is taken again on
    // each update and not fixed by play().
    speaker->transform().setPosition({10.f, 0.f, 0.f});
    frames(1);
    EXPECT_EQ(device->current.begin()->second.position, core::Vec3(10.f, 0.f, 0.f));
    EXPECT_TRUE(device->current.begin()->second.spatial);
    EXPECT_EQ(device->listener.position, core::Vec3(0.f, 1.7f, -4.f));
}

// ---- listener ----

TEST_F(AudioTest, ListenerVolumeScalesEveryVoiceAtTheDeviceAndPauseAllHoldsThem) {
    source->clip = second;
    source->volume = 0.8f;
    source->play();
    const VoiceId point = AudioSource::playClipAtPoint(second, {}, 1.f);
    struct Step {
        float set;
        float listener;
    };
    // The listener's volume is clamped to the range 0 to 1: 3 becomes 1 and -1 becomes 0. NaN
    // counts as silence, so it cannot spread into the volumes of the voices.
    for (const Step& step : {Step{0.5f, 0.5f}, Step{0.f, 0.f}, Step{3.f, 1.f}, Step{-1.f, 0.f},
                             Step{std::numeric_limits<float>::quiet_NaN(), 0.f}, Step{1.f, 1.f}}) {
        audio::AudioListener::setVolume(step.set);
        frames(1);
        EXPECT_EQ(audio::AudioListener::volume(), step.listener) << "set " << step.set;
        EXPECT_FLOAT_EQ(device->current.at(device->started.front()).volume, 0.8f * step.listener);
        EXPECT_FLOAT_EQ(device->current.at(point).volume, step.listener);
        EXPECT_EQ(device->listener.volume, step.listener);
    }
    EXPECT_EQ(source->volume, 0.8f);  // the setting never rewrites sources

    audio::AudioListener::setPaused(true);
    const float heldAt = source->time();
    runFor(2.f);
    EXPECT_EQ(source->time(), heldAt);
    EXPECT_TRUE(source->isPlaying());  // paused for the app, not by the game
    for (const auto& [id, v] : device->current) EXPECT_TRUE(v.paused);
    audio::AudioListener::setPaused(false);
    frames(1);
    EXPECT_GT(source->time(), heldAt);
}

// ---- lifetime ----

TEST_F(AudioTest, PlayOnAwakeAndDisablingOrDestroyingTheSourceEndItsVoices) {
    core::GameObject* radio = engine.activeScene().createObject("radio");
    auto* music = radio->addComponent<AudioSource>();
    music->clip = second;
    music->loop = true;
    // The radio was created after the setup's tick, so its source is not awake until the next
    // frame.
    EXPECT_FALSE(music->isPlaying());
    frames(1);
    EXPECT_TRUE(music->isPlaying());  // came alive playing
    music->playOneShot(half);

    radio->setActive(false);
    EXPECT_FALSE(music->isPlaying());
    frames(1);
    EXPECT_TRUE(device->current.empty());
    music->play();  // ignored while inactive
    EXPECT_FALSE(music->isPlaying());
    radio->setActive(true);
    // Becoming active again counts as waking up, so the music starts without a call to play() and
    // without a frame.
    EXPECT_TRUE(music->isPlaying());

    music->playOneShot(half);
    const std::size_t stopsBefore = device->stopped.size();
    engine.destroy(radio);
    frames(1);
    // Two stops: the looping music and the one-shot started on top of it.
    EXPECT_EQ(device->stopped.size(), stopsBefore + 2);
    EXPECT_EQ(sound().voiceCount(), 0u);
}

TEST_F(AudioTest, ANewDeviceTakesOverTheVoicesWhereTheyAre) {
    source->clip = second;
    source->loop = true;
    source->play();
    runFor(0.3f);
    auto next = std::make_unique<RecordingDevice>();
    RecordingDevice* fresh = next.get();
    sound().setDevice(std::move(next));
    device = nullptr;  // gone with the swap
    // The running voice is started on the new device during the swap itself, before a frame has
    // run.
    ASSERT_EQ(fresh->started.size(), 1u);
    frames(1);
    // The voice's clock belongs to the audio system and not to the device, so it carries on from
    // 0.3 s.
    EXPECT_NEAR(fresh->current.begin()->second.time, 0.3f + kFrame, 1e-3f);
    // Null selects the silent default device, and the source keeps playing on it.
    sound().setDevice(nullptr);
    EXPECT_NE(dynamic_cast<audio::NullAudioDevice*>(&sound().device()), nullptr);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, VoiceRecordsAreReusedInASteadyGame) {
    for (int round = 0; round < 5; ++round) {
        for (int shot = 0; shot < 10; ++shot) {
            source->playOneShot(half);
            runFor(0.1f);
        }
    }
    // Fifty shots were fired, so a pool this small shows that the records of finished voices are
    // used again.
    EXPECT_LE(sound().poolSize(), 6u);  // at most five shots of 0.5 s overlap, plus the one starting
}

TEST_F(AudioTest, BadInputIsLoggedAndHarmless) {
    source->setClip("NoSuchClip");
    EXPECT_EQ(source->clip, nullptr);
    source->play();
    source->playOneShot("NoSuchClip");
    source->playOneShot(half, std::numeric_limits<float>::quiet_NaN());
    source->playOneShot(half, -1.f);
    // A missing clip, a NaN volume and a negative volume all start no voice at all, instead of a
    // silent one.
    EXPECT_EQ(sound().voiceCount(), 0u);

    source->clip = audio::AudioClips::add("Broken", std::numeric_limits<float>::quiet_NaN());
    // A length that is not a number is stored as 0, so the clip is over by the next frame.
    EXPECT_EQ(source->clip->length(), 0.f);
    source->play();
    frames(1);
    EXPECT_FALSE(source->isPlaying());

    source->clip = second;
    source->volume = -3.f;
    source->pitch = std::numeric_limits<float>::quiet_NaN();
    source->play();
    frames(1);
    // Bad settings on the source itself do not keep it from playing: a negative volume becomes 0
    // and a NaN pitch becomes the normal 1.
    EXPECT_EQ(device->current.begin()->second.volume, 0.f);
    EXPECT_EQ(device->current.begin()->second.pitch, 1.f);
    source->pitch = -2.f;  // clamped to the slowest rate, never backwards or stuck
    frames(1);
    EXPECT_GT(device->current.begin()->second.pitch, 0.f);

    audio::AudioClip noRate("NoRate", std::vector<float>(100, 0.f), 0);
    // A sample rate of 0 cannot give a length, so the clip counts as having no samples.
    EXPECT_FALSE(noRate.hasSamples());
    audio::AudioClip pcm("Pcm", std::vector<float>(22050, 0.f), 44100);
    // 22050 samples at 44100 per second make 0.5 s.
    EXPECT_FLOAT_EQ(pcm.length(), 0.5f);
}

}  // namespace
