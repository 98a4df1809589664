#pragma once
// Sits on a level object and gives the level its navmesh each time the level becomes active, so
// the soldiers under it can walk as soon as the mission opens: a mesh baked ahead (bakedFile) when
// there is one, since loading takes a fraction of a millisecond where a bake takes a hundred or
// more; otherwise a bake of the level's static colliders. Either happens as the level is switched
// on, which for a mission is while its scene loads, never inside a frame.
#include <filesystem>

#include "platform/core/Behaviour.h"
#include "platform/nav/BakeSettings.h"

namespace characters {

class NavMeshBaker : public core::Behaviour {
public:
    nav::BakeSettings settings;
    std::filesystem::path bakedFile;
    // How many agents will walk the level; the crowd is made to hold them (0: the mesh's default).
    int crowdSize = 0;

    // The last mesh came from bakedFile.
    bool usedBakedFile() const { return fromFile_; }

    void onEnable() override;
    bool usesFrameCallbacks() const override { return false; }

private:
    void provideMesh();

    bool fromFile_ = false;
};

}  // namespace characters
