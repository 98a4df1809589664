/*
 * Turns a progress value into an eased one by way of a constant table with one row per easing
 * code. The public evaluate overloads bring progress into 0..1, then entryFor picks the row at
 * code minus one and the row's function pointer does the arithmetic. The curve functions count on
 * that clamping and don't repeat it. Nothing here changes at run time, and a compile-time check
 * ties the row order to the enum, since lookups go by position alone.
 */
#include "platform/tween/Ease.h"

#include <spdlog/spdlog.h>

#include <array>
#include <cmath>
#include <numbers>

namespace tween {

namespace {

using Curve = float (*)(float);

constexpr float kPi = std::numbers::pi_v<float>;

float power(float t, int n) {
    float r = 1.f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// N is a template argument so that each instance is a plain float-to-float function whose address
// fits the table.
template <int N>
float inPow(float t) {
    return power(t, N);
}
// The in-curve turned half a circle: measure from the far end, then subtract from 1.
template <int N>
float outPow(float t) {
    return 1.f - power(1.f - t, N);
}
template <int N>
float inOutPow(float t) {
    return t < 0.5f ? power(2.f, N - 1) * power(t, N) : 1.f - power(-2.f * t + 2.f, N) / 2.f;
}

float linear(float t) {
    return t;
}

float inSine(float t) {
    return 1.f - std::cos(t * kPi / 2.f);
}
float outSine(float t) {
    return std::sin(t * kPi / 2.f);
}
float inOutSine(float t) {
    return -(std::cos(kPi * t) - 1.f) / 2.f;
}

// The exponential curves are 2^-10 off at their far end; pin the ends so a tween lands exactly.
float inExpo(float t) {
    return t == 0.f ? 0.f : std::exp2(10.f * t - 10.f);
}
float outExpo(float t) {
    return t == 1.f ? 1.f : 1.f - std::exp2(-10.f * t);
}
// Both ends are pinned. The halves meet without a jump, as each exponent is 0 at t = 0.5 and each
// side gives 0.5.
float inOutExpo(float t) {
    if (t == 0.f || t == 1.f) return t;
    return t < 0.5f ? std::exp2(20.f * t - 10.f) / 2.f : (2.f - std::exp2(-20.f * t + 10.f)) / 2.f;
}

// The max keeps a rounding error below zero out of sqrt, which would return NaN.
float inCirc(float t) {
    return 1.f - std::sqrt(std::max(0.f, 1.f - t * t));
}
float outCirc(float t) {
    return std::sqrt(std::max(0.f, 1.f - (t - 1.f) * (t - 1.f)));
}
float inOutCirc(float t) {
    return t < 0.5f ? (1.f - std::sqrt(std::max(0.f, 1.f - 4.f * t * t))) / 2.f
                    : (std::sqrt(std::max(0.f, 1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f))) + 1.f) / 2.f;
}

constexpr float kBackC3 = kBackOvershoot + 1.f;
// Each half of the in-out curve is scaled down by two, so it needs a larger constant to keep a dip
// of about 10 %.
constexpr float kBackInOut = kBackOvershoot * 1.525f;
// Dips to about -0.1 near t = 0.42 before rising to 1.
float inBack(float t) {
    return kBackC3 * t * t * t - kBackOvershoot * t * t;
}
float outBack(float t) {
    const float u = t - 1.f;
    return 1.f + kBackC3 * u * u * u + kBackOvershoot * u * u;
}
float inOutBack(float t) {
    const float u = 2.f * t;
    const float v = 2.f * t - 2.f;
    return t < 0.5f ? (u * u * ((kBackInOut + 1.f) * u - kBackInOut)) / 2.f
                    : (v * v * ((kBackInOut + 1.f) * v + kBackInOut) + 2.f) / 2.f;
}

// Angular step per unit of 10t, giving a full swing every 0.3 of progress; the in-out curve swings
// every 0.225.
constexpr float kElastic = 2.f * kPi / 3.f;
constexpr float kElasticInOut = 2.f * kPi / 4.5f;
// The ends are returned directly because the exponential never reaches 0 and the sine is subject
// to rounding.
float inElastic(float t) {
    if (t == 0.f || t == 1.f) return t;
    return -std::exp2(10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * kElastic);
}
float outElastic(float t) {
    if (t == 0.f || t == 1.f) return t;
    return std::exp2(-10.f * t) * std::sin((10.f * t - 0.75f) * kElastic) + 1.f;
}
// One sine serves both halves. At t = 0.5 it is -1, so both formulas give 0.5 and the curve stays
// continuous.
float inOutElastic(float t) {
    if (t == 0.f || t == 1.f) return t;
    const float s = std::sin((20.f * t - 11.125f) * kElasticInOut);
    return t < 0.5f ? -(std::exp2(20.f * t - 10.f) * s) / 2.f : (std::exp2(-20.f * t + 10.f) * s) / 2.f + 1.f;
}

// Four parabolas of equal steepness, each shifted to its own low point and lifted so that
// neighbours meet at 1. For t = 0.5 the second applies: t becomes about -0.0455, and 7.5625 *
// 0.00207 + 0.75 is about 0.766.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float inBounce(float t) {
    return 1.f - outBounce(1.f - t);
}
float inOutBounce(float t) {
    return t < 0.5f ? (1.f - outBounce(1.f - 2.f * t)) / 2.f : (1.f + outBounce(2.f * t - 1.f)) / 2.f;
}

float smoothstep(float t) {
    return t * t * (3.f - 2.f * t);
}
// Unlike smoothstep, the second derivative is zero at both ends too, so the acceleration doesn't
// jump.
float smootherstep(float t) {
    return t * t * t * (t * (6.f * t - 15.f) + 10.f);
}
// Overshoots by about 30 % and settles in two smaller swings; the (1 - t)^3 envelope lands it on 1.
float spring(float t) {
    return 1.f - power(1.f - t, 3) * std::cos(3.f * kPi * t);
}

struct Entry {
    Ease ease;
    std::string_view name;
    Curve curve;
};

// Index i holds code i + 1.
constexpr std::array<Entry, kLastEaseCode> kTable{{
    {Ease::Linear, "Linear", linear},
    {Ease::InQuad, "InQuad", inPow<2>},
    {Ease::OutQuad, "OutQuad", outPow<2>},
    {Ease::InOutQuad, "InOutQuad", inOutPow<2>},
    {Ease::InCubic, "InCubic", inPow<3>},
    {Ease::OutCubic, "OutCubic", outPow<3>},
    {Ease::InOutCubic, "InOutCubic", inOutPow<3>},
    {Ease::InQuart, "InQuart", inPow<4>},
    {Ease::OutQuart, "OutQuart", outPow<4>},
    {Ease::InOutQuart, "InOutQuart", inOutPow<4>},
    {Ease::InQuint, "InQuint", inPow<5>},
    {Ease::OutQuint, "OutQuint", outPow<5>},
    {Ease::InOutQuint, "InOutQuint", inOutPow<5>},
    {Ease::InSine, "InSine", inSine},
    {Ease::OutSine, "OutSine", outSine},
    {Ease::InOutSine, "InOutSine", inOutSine},
    {Ease::InExpo, "InExpo", inExpo},
    {Ease::OutExpo, "OutExpo", outExpo},
    {Ease::InOutExpo, "InOutExpo", inOutExpo},
    {Ease::InCirc, "InCirc", inCirc},
    {Ease::OutCirc, "OutCirc", outCirc},
    {Ease::InOutCirc, "InOutCirc", inOutCirc},
    {Ease::InBack, "InBack", inBack},
    {Ease::OutBack, "OutBack", outBack},
    {Ease::InOutBack, "InOutBack", inOutBack},
    {Ease::InElastic, "InElastic", inElastic},
    {Ease::OutElastic, "OutElastic", outElastic},
    {Ease::InOutElastic, "InOutElastic", inOutElastic},
    {Ease::InBounce, "InBounce", inBounce},
    {Ease::OutBounce, "OutBounce", outBounce},
    {Ease::InOutBounce, "InOutBounce", inOutBounce},
    {Ease::Smoothstep, "Smoothstep", smoothstep},
    {Ease::Smootherstep, "Smootherstep", smootherstep},
    {Ease::Spring, "Spring", spring},
    {Ease::Reserved35, "Reserved35", linear},
    {Ease::Reserved36, "Reserved36", linear},
    {Ease::PingPong, "PingPong", linear},
}};

// A row left out at the end would be zero-filled, giving it ease 0, so this catches a short table
// as well as a swapped one.
constexpr bool tableMatchesCodes() {
    for (std::size_t i = 0; i < kTable.size(); ++i)
        if (static_cast<int>(kTable[i].ease) != static_cast<int>(i) + 1) return false;
    return true;
}
static_assert(tableMatchesCodes(), "the easing table must list every code in order");

// An Ease can hold any int through a cast, so the range is checked before indexing; values outside
// it get the Linear row.
const Entry& entryFor(Ease ease) {
    const int code = static_cast<int>(ease);
    return isKnownEaseCode(code) ? kTable[static_cast<std::size_t>(code - 1)] : kTable[0];
}

}  // namespace

bool isKnownEaseCode(int code) {
    return code >= kFirstEaseCode && code <= kLastEaseCode;
}

// Code 0 becomes Linear silently, while other unknown codes are logged.
Ease easeFromCode(int code) {
    if (isKnownEaseCode(code)) return static_cast<Ease>(code);
    if (code != 0) spdlog::warn("tween: unknown easing code {}, using Linear", code);
    return Ease::Linear;
}

// The test is written as a negation because every comparison with NaN is false; t <= 0 would let
// it through.
float evaluate(Ease ease, float t) {
    if (!(t > 0.f)) return entryFor(ease).curve(0.f);  // also catches NaN
    if (t > 1.f) t = 1.f;
    return entryFor(ease).curve(t);
}

// Falls back to Linear without logging, unlike easeFromCode.
float evaluate(int code, float t) {
    return evaluate(isKnownEaseCode(code) ? static_cast<Ease>(code) : Ease::Linear, t);
}

std::string_view easeName(Ease ease) {
    return entryFor(ease).name;
}

}  // namespace tween
