/*
 * Keeps a pool of voice records and advances each voice's clock itself, so when a sound ends never
 * depends on the device. A VoiceId names a slot plus the generation that slot had at the start;
 * start() fills a slot, end() frees it, and find() turns an id back into a record or nullptr.
 * Ended ids stay in active_ until frameBegin() compacts it, so every walk over active_ goes
 * through find(). describe() builds the Voice the device sees from the record, its source, the
 * listener volume and the time scale.
 */
#include "platform/audio/AudioSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace audio {

namespace {

// Frame times add up in float steps; without some slack a 1 s clip at 60 frames per second could
// play one frame too long.
constexpr double kEndSlack = 1e-6;
// The lower bound keeps a zero or negative pitch from stopping a clock or running it backwards.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 10.f;
constexpr std::size_t kVoicesAhead = 128;

std::uint32_t slotOf(VoiceId id) {
    return static_cast<std::uint32_t>(id & 0xffffffffu);
}
std::uint32_t generationOf(VoiceId id) {
    return static_cast<std::uint32_t>(id >> 32);
}
// Slot 5 in generation 2 gives 0x200000005: generation in the high half, slot in the low half.
VoiceId makeId(std::uint32_t slot, std::uint32_t generation) {
    return (static_cast<VoiceId>(generation) << 32) | slot;
}

// Infinity and NaN both become silence; infinity is not treated as full volume.
float clampVolume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}
float clampPitch(float p) {
    return std::isfinite(p) ? std::clamp(p, kMinPitch, kMaxPitch) : 1.f;
}

}  // namespace

AudioSystem::AudioSystem(core::Engine& /*engine*/) : device_(std::make_unique<NullAudioDevice>()) {
    // Room for the voices of a busy fight from the start, so shots do not grow the lists mid-frame.
    records_.reserve(kVoicesAhead);
    free_.reserve(kVoicesAhead);
    active_.reserve(kVoicesAhead);
    frameVoices_.reserve(kVoicesAhead);
}

// Live voices are stopped while device_ still exists.
AudioSystem::~AudioSystem() {
    for (VoiceId id : active_)
        if (find(id)) device_->stopVoice(id);
}

// An id outlives its voice: end() raises the slot's generation, so an old id fails the comparison
// even when the slot is playing something new. The pointer is good only until records_ grows.
AudioSystem::Record* AudioSystem::find(VoiceId id) {
    const std::uint32_t slot = slotOf(id);
    if (id == 0 || slot >= records_.size()) return nullptr;
    Record& r = records_[slot];
    return r.live && r.generation == generationOf(id) ? &r : nullptr;
}

const AudioSystem::Record* AudioSystem::find(VoiceId id) const {
    return const_cast<AudioSystem*>(this)->find(id);
}

// Reuses the slot freed last, or grows the pool. The clip must not be null, as its length is read
// here; both callers check that.
VoiceId AudioSystem::start(Kind kind, AudioSource* source, const ClipRef& clip, float volumeScale, float startTime) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
        // free_ and frameVoices_ get room for the whole pool as it grows, so freeing or gathering
        // every voice at once needs no allocation. With a capacity of 128, the 129th record
        // reserves 258.
        if (free_.capacity() < records_.size()) free_.reserve(records_.size() * 2);
        if (frameVoices_.capacity() < records_.size()) frameVoices_.reserve(records_.size() * 2);
    }
    // Taken after the pool may have grown, since growth moves the records.
    Record& r = records_[slot];
    r.live = true;
    r.paused = false;
    r.kind = kind;
    r.source = source;
    r.clip = clip;
    r.volumeScale = volumeScale;
    r.time = 0.0;
    // An offset at or past the end becomes the last float below the length. Negative and NaN
    // offsets fail the first test and leave the clock at 0.
    if (startTime > 0.f && clip->length() > 0.f) r.time = std::min(startTime, std::nextafter(clip->length(), 0.f));
    const VoiceId id = makeId(slot, r.generation);
    active_.push_back(id);
    ++liveCount_;
    device_->startVoice(describe(slot));
    return id;
}

VoiceId AudioSystem::startSourceVoice(AudioSource& source, const ClipRef& clip, float volumeScale, bool main,
                                      float startTime) {
    if (!clip) return 0;
    return start(main ? Kind::Main : Kind::OneShot, &source, clip, volumeScale, startTime);
}

VoiceId AudioSystem::playAtPoint(const ClipRef& clip, const core::Vec3& position, float volume) {
    if (!clip) {
        spdlog::warn("audio: playClipAtPoint without a clip ignored");
        return 0;
    }
    // Written as a negation so that NaN, which fails both comparisons, is reported too.
    if (!(volume >= 0.f && volume <= 1.f)) spdlog::warn("audio: playClipAtPoint volume {} clamped", volume);
    const VoiceId id = start(Kind::AtPoint, nullptr, clip, clampVolume(volume), 0.f);
    records_[slotOf(id)].position = position;
    return id;
}

// Only main voices can loop, and positioned ones take nothing from a source. The product of scale
// and source volume is capped at 1 before the listener volume applies: scale 2, source 0.75 and
// listener 0.5 give 0.5. With scaled time, pitch 1.2 at time scale 0.5 becomes 0.6, and a time
// scale of 0 holds the voice.
Voice AudioSystem::describe(std::uint32_t slot) const {
    const Record& r = records_[slot];
    Voice v;
    v.id = makeId(slot, r.generation);
    v.clip = r.clip.get();
    v.time = static_cast<float>(r.time);
    float volume = r.volumeScale;
    float pitch = 1.f;
    bool scaled = false;
    v.spatial = true;
    v.position = r.position;
    if (r.kind != Kind::AtPoint) {
        if (const AudioSource* s = r.source.get()) {
            volume *= clampVolume(s->volume);
            pitch = clampPitch(s->pitch);
            scaled = s->scaledTime;
            v.spatial = s->spatial;
            v.position = s->transform().position();
            v.loop = r.kind == Kind::Main && s->loop;
        }
    }
    const float timeScale = core::Time::timeScale();
    v.volume = std::min(volume, 1.f) * listenerVolume_;
    v.pitch = scaled ? pitch * timeScale : pitch;
    v.paused = r.paused || paused_ || (scaled && timeScale == 0.f);
    return v;
}

std::vector<Voice> AudioSystem::liveVoices() const {
    std::vector<Voice> voices;
    for (VoiceId id : active_)
        if (find(id)) voices.push_back(describe(slotOf(id)));
    return voices;
}

// The id is built before the generation moves on, because the device knows the voice by the old
// one. active_ is left alone, so callers may end voices while walking it.
void AudioSystem::end(std::uint32_t slot) {
    Record& r = records_[slot];
    const VoiceId id = makeId(slot, r.generation);
    r.live = false;
    r.clip.reset();
    r.source.reset();
    ++r.generation;
    // Generation 0 is skipped on wrap-around: with slot 0 it would form id 0, which means no
    // voice.
    if (r.generation == 0) r.generation = 1;
    free_.push_back(slot);
    --liveCount_;
    device_->stopVoice(id);
}

void AudioSystem::frameBegin() {
    const double realDt = core::Time::unscaledDeltaTime();
    frameVoices_.clear();
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const VoiceId id = active_[i];
        Record* r = find(id);
        if (!r) continue;
        const std::uint32_t slot = slotOf(id);
        // A source that is gone takes its voices with it; positioned voices never had one.
        if (r->kind != Kind::AtPoint && !r->source) {
            end(slot);
            continue;
        }
        Voice v = describe(slot);
        if (!v.paused) {
            // Pitch already holds the time scale for scaled voices, so real time drives every clock.
            r->time += realDt * v.pitch;
            const double length = r->clip->length();
            if (r->time + kEndSlack >= length) {
                if (!v.loop) {
                    end(slot);
                    continue;
                }
                // Carries the overshoot into the next round: a 2 s loop at 1.5 s that advances
                // 0.75 s goes on at 0.25 s.
                r->time = length > 0.0 ? std::fmod(r->time, length) : 0.0;
            }
            v.time = static_cast<float>(r->time);
        }
        // Held voices are handed over too, marked paused; ended ones are not.
        frameVoices_.push_back(v);
    }
    std::erase_if(active_, [this](VoiceId id) { return find(id) == nullptr; });
    device_->update(frameVoices_, listenerState());
}

void AudioSystem::beforeSceneUnload(core::Scene& /*scene*/) {
    for (VoiceId id : active_)
        if (Record* r = find(id); r && r->kind == Kind::AtPoint) end(slotOf(id));
}

// Voices keep their ids and clocks across the change, and the new device gets them in start order
// at their current time.
void AudioSystem::setDevice(std::unique_ptr<AudioDevice> device) {
    if (!device) device = std::make_unique<NullAudioDevice>();
    for (VoiceId id : active_)
        if (find(id)) device_->stopVoice(id);
    device_ = std::move(device);
    for (VoiceId id : active_)
        if (find(id)) device_->startVoice(describe(slotOf(id)));
}

void AudioSystem::setListenerVolume(float volume) {
    if (std::isnan(volume)) {
        spdlog::warn("audio: listener volume NaN ignored");
        return;
    }
    if (volume < 0.f || volume > 1.f) spdlog::warn("audio: listener volume {} clamped to 0..1", volume);
    listenerVolume_ = std::clamp(volume, 0.f, 1.f);
}

void AudioSystem::setPaused(bool paused) {
    paused_ = paused;
}

void AudioSystem::setListener(AudioListener* listener) {
    listener_ = listener;
}

// Ignored unless this listener is the current one, so an older listener going away does not unseat
// a newer one.
void AudioSystem::clearListener(const AudioListener& listener) {
    if (listener_ == &listener) listener_.reset();
}

ListenerState AudioSystem::listenerState() const {
    ListenerState state;
    if (const AudioListener* l = listener_.get()) {
        state.position = l->transform().position();
        state.rotation = l->transform().rotation();
    }
    state.volume = listenerVolume_;
    state.paused = paused_;
    return state;
}

bool AudioSystem::isPlaying(VoiceId id) const {
    const Record* r = find(id);
    return r && !r->paused;
}

float AudioSystem::voiceTime(VoiceId id) const {
    const Record* r = find(id);
    return r ? static_cast<float>(r->time) : 0.f;
}

void AudioSystem::stopVoice(VoiceId id) {
    if (find(id)) end(slotOf(id));
}

void AudioSystem::stopVoices(const AudioSource& source) {
    for (VoiceId id : active_)
        if (Record* r = find(id); r && r->kind != Kind::AtPoint && r->source == &source) end(slotOf(id));
}

void AudioSystem::pauseVoices(const AudioSource& source, bool paused) {
    for (VoiceId id : active_)
        if (Record* r = find(id); r && r->kind != Kind::AtPoint && r->source == &source) r->paused = paused;
}

// The target stays below the clip's length; a non-finite time or an empty clip goes to 0. Record
// and device get the same clamped value.
void AudioSystem::seekVoice(VoiceId id, float time) {
    Record* r = find(id);
    if (!r) return;
    const float length = r->clip->length();
    r->time = length > 0.f && std::isfinite(time) ? std::clamp(time, 0.f, std::nextafter(length, 0.f)) : 0.f;
    device_->seekVoice(id, static_cast<float>(r->time));
}

}  // namespace audio
