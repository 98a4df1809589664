#pragma once
// Sits on a level object and bakes the level's navmesh from its static colliders each time the
// level becomes active, so the soldiers under it can walk as soon as the mission opens. The bake
// waits for the frame's invocations: the level's colliders join the world after its own
// components are enabled.
#include "platform/core/Behaviour.h"
#include "platform/nav/BakeSettings.h"

namespace characters {

class NavMeshBaker : public core::Behaviour {
public:
    nav::BakeSettings settings;

    void onEnable() override;
    bool usesFrameCallbacks() const override { return false; }
};

}  // namespace characters
