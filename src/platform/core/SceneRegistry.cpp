/*
 * Stores scenes in a vector whose positions are the build indices, so entries are appended or
 * updated in place, never removed.
 */
#include "platform/core/SceneRegistry.h"

namespace core {

int SceneRegistry::add(std::string name, SceneBuilder builder) {
    const int existing = indexOf(name);
    if (existing >= 0) {
        // Registering a known name swaps its builder but keeps its index, so indices already
        // handed out still hold.
        scenes_[static_cast<std::size_t>(existing)].builder = std::move(builder);
        return existing;
    }
    scenes_.push_back({std::move(name), std::move(builder)});
    return count() - 1;
}

int SceneRegistry::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace core
