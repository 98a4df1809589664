#pragma once
// Easing curves of the tween library under stable integer codes. Content and UI components store
// the code (an int), so never renumber an entry; add new curves after the last code.
//
//   float k = tween::evaluate(tween::Ease::OutBack, 0.5f);        // 0..1 in, eased value out
//   tween::Ease e = tween::easeFromCode(layout.animationType);    // unknown codes -> Linear
//   tween::scale(button, core::Vec3{1.f}, 0.2f).setEase(e);
//
// Code table (every curve starts at 0 for t = 0 and ends at 1 for t = 1):
//    1 Linear
//    2 InQuad        3 OutQuad        4 InOutQuad
//    5 InCubic       6 OutCubic       7 InOutCubic
//    8 InQuart       9 OutQuart      10 InOutQuart
//   11 InQuint      12 OutQuint      13 InOutQuint
//   14 InSine       15 OutSine       16 InOutSine
//   17 InExpo       18 OutExpo       19 InOutExpo
//   20 InCirc       21 OutCirc       22 InOutCirc
//   23 InBack       24 OutBack       25 InOutBack       (overshoot 1.70158, about 10 %)
//   26 InElastic    27 OutElastic    28 InOutElastic
//   29 InBounce     30 OutBounce     31 InOutBounce
//   32 Smoothstep   33 Smootherstep  34 Spring          (Spring: damped wobble around the end)
//   35 Reserved35   36 Reserved36                       (kept free; evaluate as Linear)
//   37 PingPong     the linear curve; a tween given this code also plays its loops back and forth
// Code 0 and anything outside 1..37 fall back to Linear (easeFromCode logs the unknown ones).
#include <string_view>

namespace tween {

enum class Ease : int {
    Linear = 1,
    InQuad = 2,
    OutQuad = 3,
    InOutQuad = 4,
    InCubic = 5,
    OutCubic = 6,
    InOutCubic = 7,
    InQuart = 8,
    OutQuart = 9,
    InOutQuart = 10,
    InQuint = 11,
    OutQuint = 12,
    InOutQuint = 13,
    InSine = 14,
    OutSine = 15,
    InOutSine = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InBack = 23,
    OutBack = 24,
    InOutBack = 25,
    InElastic = 26,
    OutElastic = 27,
    InOutElastic = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
    Smoothstep = 32,
    Smootherstep = 33,
    Spring = 34,
    Reserved35 = 35,
    Reserved36 = 36,
    PingPong = 37,
};

inline constexpr int kFirstEaseCode = 1;
inline constexpr int kLastEaseCode = 37;

// The standard overshoot of the back curves.
inline constexpr float kBackOvershoot = 1.70158f;

// Eased value of progress t; t is clamped to 0..1 (NaN counts as 0). Back, elastic and spring
// curves leave 0..1 on the way.
float evaluate(Ease ease, float t);
float evaluate(int code, float t);

// The curve stored under `code`; 0 and unknown codes give Linear (unknown ones with a log line).
Ease easeFromCode(int code);
bool isKnownEaseCode(int code);
// "OutBack" and so on, for logs and the console.
std::string_view easeName(Ease ease);

}  // namespace tween
