#pragma once
// The sky-diver's drawn pose from his animator: each state of content/animators/skydiver.json has
// a key pose (limb angles and how far the body leans and sinks), moved by the state's own time
// (the walk's stride, the climb's hand over hand, the free fall's flutter) and by the sideways
// steering "X" under the canopy. During a cross-fade the two states' poses blend.
#include <string_view>

namespace anim {
class Animator;
}

namespace app {

struct SkyDiverPose {
    // Degrees. Limbs hang straight down at 0; a positive swing takes them forward (arms at 180
    // point straight up), a positive spread takes them out to the side.
    float leftArmSwing = 0.f, rightArmSwing = 0.f, armSpread = 0.f;
    float leftLegSwing = 0.f, rightLegSwing = 0.f, legSpread = 0.f;
    float bodyLean = 0.f;  // forward about the hips: 90 lies belly down
    float sink = 0.f;      // metres the hips drop (bent knees, a crouch)

    // The pose of one state at a normalized time; `steer` is the animator's "X".
    static SkyDiverPose of(std::string_view state, float normalizedTime, float steer);
    static SkyDiverPose blend(const SkyDiverPose& from, const SkyDiverPose& to, float t);
    // What the animator plays now, cross-fades included; an animator without the diver's states
    // stands upright.
    static SkyDiverPose of(const anim::Animator& animator);
};

}  // namespace app
