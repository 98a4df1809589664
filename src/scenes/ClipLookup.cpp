/*
 * Turns sound names into registered clips and throws a content error for an unknown one; the list
 * form sends each name through the single form.
 */
#include "scenes/ClipLookup.h"

#include <stdexcept>

#include "platform/audio/AudioClips.h"

namespace scenes {

audio::ClipRef ClipLookup::clip(const std::string& name, const std::string& where, const std::string& field) {
    audio::ClipRef found = audio::AudioClips::get(name);
    if (!found)
        throw std::runtime_error("broken content:\n  " + where + "/" + field + ": unknown sound \"" + name + "\"");
    return found;
}

std::vector<audio::ClipRef> ClipLookup::clips(const std::vector<std::string>& names, const std::string& where,
                                              const std::string& field) {
    std::vector<audio::ClipRef> out;
    // The index joins the field path, so a bad second name in "cries" is reported under cries/1.
    for (std::size_t i = 0; i < names.size(); ++i)
        out.push_back(clip(names[i], where, field + "/" + std::to_string(i)));
    return out;
}

}  // namespace scenes
