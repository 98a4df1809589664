#pragma once
// One shown piece of a figure's model, carried rigidly by a bone of its SoldierRig: where it sits
// in the bone's own space. The pieces are children of the figure's "Model" object; the rig places
// each one as bone * offset whenever the pose changes. It has no frame work of its own.
#include "characters/SoldierRigBone.h"
#include "platform/core/Behaviour.h"

namespace characters {

class RigPiece : public core::Behaviour {
public:
    RigBone bone = RigBone::Chest;
    core::Vec3 offset{0.f};
    core::Quat offsetRotation{1.f, 0.f, 0.f, 0.f};

    bool usesFrameCallbacks() const override { return false; }
};

}  // namespace characters
