#pragma once
// The parts of a figure built of primitives (legs, torso, head, rifle, ...), posed by a few
// angles: the upper body bows forward about the hips, the rifle pitches about its grip, the whole
// figure topples about its feet, the hips drop. Used by the pose components of the characters
// whose animators drive whole-body poses rather than named bones. Writes a part only when its
// pose changed, and never its scale (a collider whose scale changes is rebuilt).
//
//   rig.collect(soldier.transform(), {"Legs", "Torso", "Head", "Rifle"}, /*upper from*/ 1, /*rifle*/ 3);
//   rig.apply({.bow = 20.f, .fall = 0.f});
#include <initializer_list>
#include <vector>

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
    void apply(const Angles& angles);
    bool empty() const { return parts_.empty(); }

private:
    struct Part {
        core::Ref<core::Transform> transform;
        core::Vec3 position{0.f};
        core::Quat rotation{1.f, 0.f, 0.f, 0.f};
        bool upper = false;
        bool rifle = false;
    };
    std::vector<Part> parts_;
    float hip_ = 0.9f;
    Angles applied_{};
    bool posed_ = false;
};

}  // namespace characters
