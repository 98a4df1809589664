#include "scenes/SceneCatalog.h"

namespace scenes {

void SceneCatalog::registerAll(core::SceneRegistry& /*registry*/) {
    // Scenes join here as they are built, in build order (index 0 is the start-up screen).
}

}  // namespace scenes
