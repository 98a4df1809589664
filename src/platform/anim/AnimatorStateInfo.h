#pragma once
// What an Animator layer is playing, as answered by Animator::getCurrentStateInfo and friends.
//
//   anim::AnimatorStateInfo info = animator->getCurrentStateInfo(3);
//   if (info.isName("Rifle_Reload_2") && info.normalizedTime > 0.f) return;   // still reloading
//
// The name views text owned by the animator's controller: use the info at once, do not keep it.
#include <string_view>

namespace anim {

struct AnimatorStateInfo {
    std::string_view name;     // empty when the layer plays nothing
    int state = -1;            // index in the layer's state list
    float normalizedTime = 0;  // 0 on entry, 1 after one play; grows on while a looping state repeats
    float length = 0;          // seconds of one play at speed 1
    float speed = 0;           // playback rate: animator speed x state speed x speed parameter
    bool loop = false;

    bool isName(std::string_view stateName) const { return state >= 0 && name == stateName; }
};

// A cross-fade between two states of one layer.
struct AnimatorTransitionInfo {
    bool active = false;
    std::string_view from, to;
    float normalizedTime = 0;  // 0 at the start of the fade, 1 when the destination has taken over
    float duration = 0;        // seconds
};

}  // namespace anim
