#pragma once
// Sound clips a prefab takes by name from a placement, with a content error naming the placement's
// file and field when a name is unknown.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace scenes {

class ClipLookup {
public:
    // Throws "broken content" naming `where`/`field` for an unknown name.
    static audio::ClipRef clip(const std::string& name, const std::string& where, const std::string& field);
    // The same for a list: `where`/`field`/index.
    static std::vector<audio::ClipRef> clips(const std::vector<std::string>& names, const std::string& where,
                                             const std::string& field);
};

}  // namespace scenes
