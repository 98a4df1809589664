/*
 * On each enable, tries the file first and falls back to a bake, then sizes the crowd on whichever
 * mesh resulted. If the bake fails too, no agents are reserved.
 */
#include "characters/NavMeshBaker.h"

#include <spdlog/spdlog.h>

#include <system_error>

#include "platform/nav/NavMeshSystem.h"

namespace characters {

void NavMeshBaker::onEnable() {
    // Right away, while the scene loads: a bake inside the first frame would stall it.
    provideMesh();
}

void NavMeshBaker::provideMesh() {
    nav::NavMeshSystem& nav = nav::NavMeshSystem::instance();
    std::error_code error;
    // The error_code overload reports a file system failure as false instead of throwing, so such
    // a failure also leads to the bake.
    const bool shipped = !bakedFile.empty() && std::filesystem::exists(bakedFile, error);
    fromFile_ = shipped && nav.load(gameObject(), bakedFile);
    if (!fromFile_) {
        if (shipped)
            spdlog::error("navmesh: the mesh baked ahead at {} is unusable (see above); baking '{}' from its colliders",
                          bakedFile.string(), gameObject().name);
        else if (!bakedFile.empty())
            spdlog::info("navmesh: no mesh baked ahead at {}; baking '{}'", bakedFile.string(), gameObject().name);
        if (!nav.bake(gameObject(), settings)) return;
    }
    // The reservation follows the load or bake because it applies to the mesh just provided.
    if (crowdSize > 0) nav.reserveAgents(gameObject(), crowdSize);
}

}  // namespace characters
