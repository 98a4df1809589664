#pragma once
// The bones of a figure's rig (see SoldierRig). Limb bones sit at their upper joint with their -y
// axis along the limb; the rest sit at their centre (Head, Rifle) or the hips (Pelvis, Chest).
namespace characters {

enum class RigBone {
    Pelvis,
    Chest,
    Head,
    Rifle,
    ThighLeft,
    ThighRight,
    ShinLeft,
    ShinRight,
    FootLeft,
    FootRight,
    UpperArmLeft,
    UpperArmRight,
    ForearmLeft,
    ForearmRight,
    HandLeft,
    HandRight,
};
inline constexpr int kRigBones = 16;

}  // namespace characters
