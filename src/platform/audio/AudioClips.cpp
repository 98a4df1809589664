/*
 * Keeps one map from name to shared clip for the whole process. Removing or replacing an entry
 * drops only the map's reference, so a clip lives on while others hold it.
 */
#include "platform/audio/AudioClips.h"

#include <spdlog/spdlog.h>

#include <map>

namespace audio {

namespace {

// The map is built on first use, and std::less<> lets a string_view be looked up without making a
// string.
std::map<std::string, ClipRef, std::less<>>& clips() {
    static std::map<std::string, ClipRef, std::less<>> all;
    return all;
}

}  // namespace

ClipRef AudioClips::add(AudioClip clip) {
    if (clip.name().empty()) {
        spdlog::warn("audio: a clip without a name cannot be registered");
        // The caller still gets a usable clip; it just cannot be found by name.
        return std::make_shared<const AudioClip>(std::move(clip));
    }
    auto made = std::make_shared<const AudioClip>(std::move(clip));
    clips().insert_or_assign(made->name(), made);
    return made;
}

ClipRef AudioClips::add(std::string name, float lengthSeconds) {
    return add(AudioClip(std::move(name), lengthSeconds));
}

ClipRef AudioClips::get(std::string_view name) {
    auto it = clips().find(name);
    if (it != clips().end()) return it->second;
    spdlog::warn("audio: no clip named '{}'", name);
    return nullptr;
}

bool AudioClips::has(std::string_view name) {
    return clips().find(name) != clips().end();
}

void AudioClips::remove(std::string_view name) {
    if (auto it = clips().find(name); it != clips().end()) clips().erase(it);
}

void AudioClips::clear() {
    clips().clear();
}

std::size_t AudioClips::size() {
    return clips().size();
}

}  // namespace audio
