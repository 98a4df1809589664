#pragma once
// Poses a figure's model (scenes::SoldierModel) from a few drivers: where the hips are, how the
// upper body turns, where head and rifle are. Legs reach from the hips to feet planted on the
// ground (one knee down when kneeling), arms reach from the shoulders to the rifle's grip and
// fore-end, or hang at the sides of an unarmed figure; both bend at knee and elbow by two-bone
// reach. Each piece follows its bone rigidly. Pieces are written only when they move.
//
//   SoldierRig rig;
//   rig.bind(figure.transform(), SoldierRig::standing());   // finds the RigPiece objects under "Model"
//   SoldierRig::Drivers d = SoldierRig::standing();
//   d.crouch = 1.f;  d.hip.y -= 0.44f;
//   rig.pose(d);
#include <array>
#include <vector>

#include "characters/SoldierRigBone.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace characters {

// Body measures, shared with the model's builder.
struct RigMeasures {
    float hipWidth = 0.1f;  // hip joint from the middle
    float hipDrop = 0.04f;  // hip joints below the hips' centre
    float thigh = 0.41f, shin = 0.4f;
    float ankle = 0.09f;  // above the ground
    float footApart = 0.12f;
    float shoulderWidth = 0.2f, shoulderHeight = 0.5f;  // above the hips, in the chest's space
    float upperArm = 0.3f, forearm = 0.29f;
    // On the rifle's own axes (z along the barrel): where the hands hold it.
    core::Vec3 grip{0.f, -0.06f, -0.12f};
    core::Vec3 foreEnd{0.f, -0.04f, 0.16f};
};

class SoldierRig {
public:
    struct BonePose {
        core::Vec3 position{0.f};
        core::Quat rotation{1.f, 0.f, 0.f, 0.f};
    };
    using Skeleton = std::array<BonePose, kRigBones>;

    // All in the figure's own space (x right, y up, z ahead).
    struct Drivers {
        core::Vec3 hip{0.f};
        core::Quat upper{1.f, 0.f, 0.f, 0.f};
        core::Vec3 head{0.f};
        core::Quat headRotation{1.f, 0.f, 0.f, 0.f};
        core::Vec3 rifle{0.f};
        core::Quat rifleRotation{1.f, 0.f, 0.f, 0.f};
        float crouch = 0.f;  // 0 standing .. 1 kneeling: where the feet go
        float stride = 0.f;  // degrees the legs swing in a step: the left foot ahead when positive
        bool armed = true;
    };

    using Measures = RigMeasures;
    static constexpr Measures kBody{};

    // A standing soldier of the prefab's proportions, rifle held low.
    static Drivers standing();
    static Skeleton solve(const Drivers& drivers);
    // Moves a piece to a pose, writing only what changed (a write marks the transform moved).
    static void place(core::Transform* piece, const core::Vec3& position, const core::Quat& rotation);

    // `rest` is the standing pose, where each piece is on a figure standing (a fallen body lies in it).
    void bind(core::Transform& figure, const Drivers& rest);
    void pose(const Drivers& drivers);

    struct Piece {
        core::Ref<core::Transform> transform;
        RigBone bone;
        core::Vec3 offset;
        core::Quat offsetRotation;
        BonePose rest;  // in the figure's space
    };
    const std::vector<Piece>& pieces() const { return pieces_; }

private:
    std::vector<Piece> pieces_;
};

}  // namespace characters
