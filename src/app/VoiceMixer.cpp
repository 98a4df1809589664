#include "app/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace app {

std::array<float, 2> VoiceMixer::gains(const audio::Voice& voice, const audio::ListenerState& listener) {
    const float volume = std::clamp(voice.volume, 0.f, 1.f);
    if (!voice.spatial) return {volume, volume};
    const core::Vec3 offset = voice.position - listener.position;
    const float distance = glm::length(offset);
    const float attenuation = distance <= kNearDistance ? 1.f : kNearDistance / distance;
    // Constant-power pan, never fully to one side (a sound behind the head still reaches both ears).
    float side = 0.f;
    if (distance > 1e-4f) side = glm::dot(offset / distance, listener.rotation * core::kRight) * 0.7f;
    const float angle = (side + 1.f) * 0.25f * 3.14159265f;
    return {volume * attenuation * std::cos(angle) * 1.41421356f, volume * attenuation * std::sin(angle) * 1.41421356f};
}

VoiceMixer::Slot* VoiceMixer::find(audio::VoiceId id) {
    for (Slot& s : slots_)
        if (s.id == id && id != 0) return &s;
    return nullptr;
}

void VoiceMixer::apply(Slot& slot, const audio::Voice& voice, const audio::ListenerState& listener) {
    slot.gain = gains(voice, listener);
    slot.loop = voice.loop;
    slot.paused = voice.paused || listener.paused;
    slot.step = static_cast<double>(slot.sampleRate) / static_cast<double>(outputRate_) *
                static_cast<double>(std::clamp(voice.pitch, 0.01f, 10.f));
}

void VoiceMixer::start(const audio::Voice& voice, const float* samples, std::size_t count, int sampleRate,
                       const audio::ListenerState& listener) {
    if (!samples || count == 0 || sampleRate <= 0) return;
    Slot* slot = find(voice.id);
    for (Slot& s : slots_) {
        if (slot) break;
        if (s.id == 0) slot = &s;
    }
    // Out of free slots: one whose clip ran out, else this voice is not heard (the game still times it).
    for (Slot& s : slots_) {
        if (slot) break;
        if (s.finished) slot = &s;
    }
    if (!slot) return;
    *slot = Slot{};
    slot->id = voice.id;
    slot->samples = samples;
    slot->count = count;
    slot->sampleRate = sampleRate;
    slot->position = static_cast<double>(std::max(voice.time, 0.f)) * sampleRate;
    apply(*slot, voice, listener);
    // A new voice starts at its gain; only changes of a playing one are ramped.
    slot->applied = slot->gain;
}

void VoiceMixer::stop(audio::VoiceId id) {
    if (Slot* s = find(id)) *s = Slot{};
}

void VoiceMixer::seek(audio::VoiceId id, float time) {
    if (Slot* s = find(id)) {
        s->position = static_cast<double>(std::max(time, 0.f)) * s->sampleRate;
        s->finished = s->position >= static_cast<double>(s->count) && !s->loop;
    }
}

void VoiceMixer::update(std::span<const audio::Voice> voices, const audio::ListenerState& listener) {
    for (const audio::Voice& v : voices)
        if (Slot* s = find(v.id)) apply(*s, v, listener);
}

void VoiceMixer::mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * 2, 0.f);
    for (Slot& s : slots_) {
        if (s.id == 0 || s.finished) continue;
        if (s.paused) {
            s.applied = {0.f, 0.f};  // resumes from silence, without a click
            continue;
        }
        const double end = static_cast<double>(s.count);
        for (std::size_t f = 0; f < frames; ++f) {
            if (s.position >= end) {
                if (!s.loop) {
                    s.finished = true;
                    break;
                }
                s.position = std::fmod(s.position, end);
            }
            const auto i = static_cast<std::size_t>(s.position);
            const float frac = static_cast<float>(s.position - static_cast<double>(i));
            const float a = s.samples[i];
            const float b = i + 1 < s.count ? s.samples[i + 1] : (s.loop ? s.samples[0] : 0.f);
            const float v = a + (b - a) * frac;
            // Gains move towards their target over the buffer, so volume and pan changes are smooth.
            const float k = static_cast<float>(f + 1) / static_cast<float>(frames);
            out[f * 2] += v * (s.applied[0] + (s.gain[0] - s.applied[0]) * k);
            out[f * 2 + 1] += v * (s.applied[1] + (s.gain[1] - s.applied[1]) * k);
            s.position += s.step;
        }
        s.applied = s.gain;
    }
    // A soft knee instead of hard clipping when many voices pile up.
    for (std::size_t i = 0; i < frames * 2; ++i) {
        const float x = out[i];
        out[i] = std::abs(x) < 0.8f ? x : std::copysign(0.8f + 0.2f * std::tanh((std::abs(x) - 0.8f) * 5.f), x);
    }
}

std::size_t VoiceMixer::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.id != 0 && !s.finished; }));
}

}  // namespace app
