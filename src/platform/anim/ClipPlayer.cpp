/*
 * Keeps a list of clips, each with its own clock and weight, and blends between them linearly.
 * play() and stop() take effect at once, while crossFade() sets target weights and rates that
 * lateUpdate() works through frame by frame. wanted_ is the index of the clip last asked for; it
 * stays set when that clip ends, so its playing flag has to be checked with it. Clips are only
 * ever appended or updated in place, which keeps that index valid.
 */
#include "platform/anim/ClipPlayer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

namespace anim {

int ClipPlayer::find(std::string_view name) const {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return static_cast<int>(i);
    return -1;
}

int ClipPlayer::known(std::string_view name) const {
    const int index = find(name);
    if (index >= 0) return index;
    // The list is mutable so that const queries such as time() can report too; without it, a query
    // made every frame would log every frame.
    if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
        reported_.emplace_back(name);
        spdlog::warn("anim: '{}': no clip \"{}\"; ignored", gameObject().name, name);
    }
    return -1;
}

void ClipPlayer::addClip(std::string name, float duration, bool loop) {
    // The negated test also refuses NaN. normalizedTime() divides by the duration, so zero must
    // never get in.
    if (!(duration > 0.f) || !std::isfinite(duration)) {
        spdlog::error("anim: '{}': clip \"{}\" needs a positive duration, not {}; not added", gameObject().name, name,
                      duration);
        return;
    }
    // Speed, time and weight are left alone, so a clip that is playing carries on under its new
    // duration.
    if (int index = find(name); index >= 0) {
        clips_[index].duration = duration;
        clips_[index].loop = loop;
        return;
    }
    Clip& clip = clips_.emplace_back();
    clip.name = std::move(name);
    clip.duration = duration;
    clip.loop = loop;
}

void ClipPlayer::setSpeed(std::string_view clip, float clipSpeed) {
    if (int index = known(clip); index >= 0) clips_[index].speed = std::max(clipSpeed, 0.f);
}

void ClipPlayer::halt(Clip& clip) {
    clip.playing = false;
    clip.time = 0.f;
    clip.weight = clip.targetWeight = clip.fadeRate = 0.f;
}

bool ClipPlayer::play(std::string_view name) {
    const int index = known(name);
    if (index < 0) return false;
    for (int i = 0; i < static_cast<int>(clips_.size()); ++i)
        if (i != index) halt(clips_[i]);
    Clip& clip = clips_[index];
    if (!clip.playing) clip.time = 0.f;
    clip.playing = true;
    clip.weight = clip.targetWeight = 1.f;
    clip.fadeRate = 0.f;
    wanted_ = index;
    return true;
}

bool ClipPlayer::crossFade(std::string_view name, float fadeSeconds) {
    const int index = known(name);
    if (index < 0) return false;
    // Called every frame by patrol code: restarting the fade each time would stretch it forever.
    if (index == wanted_ && clips_[index].playing) return true;
    // A zero, negative or NaN fade switches at once, which also keeps the divisions below away
    // from zero.
    if (!(fadeSeconds > 0.f)) return play(name);
    for (int i = 0; i < static_cast<int>(clips_.size()); ++i) {
        Clip& clip = clips_[i];
        if (i == index) {
            if (!clip.playing) {
                clip.time = 0.f;
                clip.weight = 0.f;
            }
            clip.playing = true;
            clip.targetWeight = 1.f;
            // The rate starts from the present weight, so a clip caught halfway through fading out
            // still arrives on time: from 0.4 over 0.3 s it rises by 0.6 / 0.3 = 2 per second.
            clip.fadeRate = (1.f - clip.weight) / fadeSeconds;
        } else if (clip.playing) {
            clip.targetWeight = 0.f;
            clip.fadeRate = clip.weight / fadeSeconds;
        }
    }
    wanted_ = index;
    return true;
}

void ClipPlayer::stop() {
    for (Clip& clip : clips_) halt(clip);
    wanted_ = -1;
}

bool ClipPlayer::isPlaying(std::string_view name) const {
    const int index = known(name);
    return index >= 0 && clips_[index].playing;
}

bool ClipPlayer::isPlaying() const {
    return std::any_of(clips_.begin(), clips_.end(), [](const Clip& c) { return c.playing; });
}

std::string_view ClipPlayer::currentClip() const {
    if (wanted_ < 0 || !clips_[wanted_].playing) return {};
    return clips_[wanted_].name;
}

float ClipPlayer::time(std::string_view name) const {
    const int index = known(name);
    return index >= 0 ? clips_[index].time : 0.f;
}

float ClipPlayer::normalizedTime(std::string_view name) const {
    const int index = known(name);
    return index >= 0 ? clips_[index].time / clips_[index].duration : 0.f;
}

float ClipPlayer::weight(std::string_view name) const {
    const int index = known(name);
    return index >= 0 ? clips_[index].weight : 0.f;
}

void ClipPlayer::lateUpdate() {
    const float seconds = core::Time::deltaTime() * std::max(speed, 0.f);
    if (!(seconds > 0.f)) return;
    for (Clip& clip : clips_) {
        if (!clip.playing) continue;
        clip.time += seconds * clip.speed;
        // A clip that does not loop ends here whatever its weight, even in the middle of a fade.
        if (!clip.loop && clip.time >= clip.duration) {
            halt(clip);
            continue;
        }
        if (clip.weight < clip.targetWeight)
            clip.weight = std::min(clip.weight + clip.fadeRate * seconds, clip.targetWeight);
        else if (clip.weight > clip.targetWeight)
            clip.weight = std::max(clip.weight - clip.fadeRate * seconds, clip.targetWeight);
        // The min and max above land exactly on the target, so comparing with 0 is reliable here.
        if (clip.targetWeight == 0.f && clip.weight == 0.f) halt(clip);
    }
}

}  // namespace anim
