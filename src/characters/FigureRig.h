#pragma once
// The parts of a figure built of primitives (legs, torso, head, rifle, ...), posed by a few
// angles: the upper body bows forward about the hips, the rifle pitches about its grip, the whole
// figure topples about its feet, the hips drop. Used by the pose components of the characters
// whose animators drive whole-body poses rather than named bones. Writes a part only when its
// pose changed, and never its scale (a collider whose scale changes is rebuilt).
//
// The parts may be unseen hit zones under a shown model (scenes::SoldierModel): bindModel() then
// poses the model's pieces from the same angles, so the body shows where it can be hit. Once the
// parts fall as a ragdoll, followParts() carries each piece on the part it belongs to.
//
//   rig.collect(soldier.transform(), {"Legs", "Torso", "Head", "Rifle"}, /*upper from*/ 1, /*rifle*/ 3);
//   rig.bindModel(soldier.transform());
//   rig.apply({.bow = 20.f, .fall = 0.f});
#include <initializer_list>
#include <vector>

#include "characters/SoldierRig.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace characters {

class FigureRig {
public:
    struct Angles {
        float bow = 0.f;     // degrees the upper body leans forward about the hips
        float roll = 0.f;    // degrees it tips to the side
        float rifle = 0.f;   // degrees the rifle's muzzle points down (negative: up)
        float recoil = 0.f;  // metres the rifle is pushed back
        float fall = 0.f;    // degrees the whole figure has toppled backwards about its feet
        float drop = 0.f;    // metres the hips are lowered (crouch)
        float stride = 0.f;  // degrees the legs swing
        bool operator==(const Angles&) const = default;
    };

    // Takes the named children of `root` as parts; those from `upperFrom` on belong to the upper
    // body, `rifle` is the rifle's index (or -1). Missing names are skipped.
    void collect(core::Transform& root, std::initializer_list<const char*> names, int upperFrom, int rifle,
                 float hipHeight);
    // Call after collect(). `armed`: the hands hold the rifle.
    void bindModel(core::Transform& root, bool armed = true);
    void apply(const Angles& angles);
    // While the parts are moved by physics rather than by apply().
    void followParts();
    bool empty() const { return parts_.empty(); }

    // The model's drivers for a pose, in the figure's space before it topples.
    static SoldierRig::Drivers modelDrivers(const Angles& angles, bool armed);

private:
    struct Part {
        core::Ref<core::Transform> transform;
        core::Vec3 position{0.f};
        core::Quat rotation{1.f, 0.f, 0.f, 0.f};
        bool upper = false;
        bool rifle = false;
        int index = 0;  // in the names given to collect()
    };
    // A model piece riding on a fallen part: its pose in the part's space.
    struct Rider {
        core::Ref<core::Transform> piece;
        core::Ref<core::Transform> carrier;
        core::Vec3 offset{0.f};
        core::Quat offsetRotation{1.f, 0.f, 0.f, 0.f};
        core::Vec3 carrierAt{0.f};
        core::Quat carrierRotation{1.f, 0.f, 0.f, 0.f};
    };
    core::Transform* carrierOf(RigBone bone) const;

    std::vector<Part> parts_;
    int upperFrom_ = 1;
    SoldierRig model_;
    core::Ref<core::Transform> modelRoot_;
    bool armed_ = true;
    std::vector<Rider> riders_;
    float hip_ = 0.9f;
    Angles applied_{};
    bool posed_ = false;
};

}  // namespace characters
