/*
 * Computes easing curves as plain functions of progress, with no state kept between calls. Out
 * curves are the in curves turned about the point (0.5, 0.5), often by shifting t by -1 so the end
 * of the motion sits at zero. Piecewise in-out forms run a half-height in curve and then a
 * half-height out curve, meeting at 0.5. Progress is not clamped on entry, so a caller may pass
 * the output of one curve into another.
 */
#include "engine/actions/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Outside [-1, 1] the circle curves have no value; clamp the argument.
float sqrt1m(float x2) { return std::sqrt(x2 < 1.f ? 1.f - x2 : 0.f); }

// A period of 0 or less (or NaN) falls back to the default.
float period(float p) { return p > 0.f ? p : kDefaultElasticPeriod; }
}  // namespace

// The bracket is negative until t passes s / (s + 1), about 0.63, so the curve first pulls back to
// about -0.1 and then runs up to 1.
float backIn(float t) {
    const float s = kBackOvershoot;
    return t * t * ((s + 1.f) * t - s);
}

float backOut(float t) {
    const float s = kBackOvershoot;
    t -= 1.f;
    return t * t * ((s + 1.f) * t + s) + 1.f;
}

float backInOut(float t) {
    // Halving each piece would also halve its overshoot; the factor 1.525 makes up for that,
    // keeping the dip near 0.1 as in backIn.
    const float s = kBackOvershoot * 1.525f;
    t *= 2.f;
    if (t < 1.f) return t * t * ((s + 1.f) * t - s) / 2.f;
    t -= 2.f;
    return t * t * ((s + 1.f) * t + s) / 2.f + 1.f;
}

// Four parabolas of equal curvature. As 2.75 squared is 7.5625, each piece reaches 1 where the
// next begins; the second, for example, has its low point 0.75 at 1.5 / 2.75. Changing one
// constant breaks these joins.
float bounceOut(float t) {
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float bounceIn(float t) { return 1.f - bounceOut(1.f - t); }

float bounceInOut(float t) {
    if (t < 0.5f) return (1.f - bounceOut(1.f - 2.f * t)) / 2.f;
    return bounceOut(2.f * t - 1.f) / 2.f + 0.5f;
}

// A quarter circle: t = 0.6 gives 1 - 0.8 = 0.2.
float circleIn(float t) { return 1.f - sqrt1m(t * t); }

float circleOut(float t) {
    t -= 1.f;
    return sqrt1m(t * t);
}

float circleInOut(float t) {
    t *= 2.f;
    if (t < 1.f) return (1.f - sqrt1m(t * t)) / 2.f;
    t -= 2.f;
    return (sqrt1m(t * t) + 1.f) / 2.f;
}

float cubicIn(float t) { return t * t * t; }

float cubicOut(float t) {
    t -= 1.f;
    return t * t * t + 1.f;
}

float cubicInOut(float t) {
    t *= 2.f;
    if (t < 1.f) return t * t * t / 2.f;
    t -= 2.f;
    return (t * t * t + 2.f) / 2.f;
}

// The quarter-period shift s makes the sine -1 at t = 1, so the swing ends at 1. At t = 0 the
// formula leaves a small remainder, hence the exact early return.
float elasticIn(float t, float p) {
    if (t == 0.f || t == 1.f) return t;
    p = period(p);
    const float s = p / 4.f;
    t -= 1.f;
    return -std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / p);
}

float elasticOut(float t, float p) {
    if (t == 0.f || t == 1.f) return t;
    p = period(p);
    const float s = p / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / p) + 1.f;
}

// Progress is mapped to [-1, 1]; both branches give 0.5 at the middle.
float elasticInOut(float t, float p) {
    if (t == 0.f || t == 1.f) return t;
    p = period(p);
    const float s = p / 4.f;
    t = t * 2.f - 1.f;
    if (t < 0.f) return -0.5f * std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / p);
    return 0.5f * std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / p) + 1.f;
}

// Without the special case the curve would start at 2^-10, about 0.001, instead of 0.
float exponentialIn(float t) { return t == 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f)); }

float exponentialOut(float t) { return t == 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t); }

float exponentialInOut(float t) {
    if (t == 0.f || t == 1.f) return t;
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(2.f, 10.f * (t - 1.f));
    return 0.5f * (2.f - std::pow(2.f, -10.f * (t - 1.f)));
}

float quadraticIn(float t) { return t * t; }

float quadraticOut(float t) { return -t * (t - 2.f); }

float quadraticInOut(float t) {
    t *= 2.f;
    if (t < 1.f) return t * t / 2.f;
    // Shifts by 1, not 2 as in the cubic form, because this parabola is written for t in [0, 1]:
    // it yields 0.5 at 0 and 1 at 1.
    t -= 1.f;
    return -(t * (t - 2.f) - 1.f) / 2.f;
}

float quarticIn(float t) { return t * t * t * t; }

float quarticOut(float t) {
    t -= 1.f;
    return 1.f - t * t * t * t;
}

float quarticInOut(float t) {
    t *= 2.f;
    if (t < 1.f) return t * t * t * t / 2.f;
    t -= 2.f;
    return 1.f - t * t * t * t / 2.f;
}

float quinticIn(float t) { return t * t * t * t * t; }

float quinticOut(float t) {
    t -= 1.f;
    return t * t * t * t * t + 1.f;
}

float quinticInOut(float t) {
    t *= 2.f;
    if (t < 1.f) return t * t * t * t * t / 2.f;
    t -= 2.f;
    return (t * t * t * t * t + 2.f) / 2.f;
}

float sineIn(float t) { return 1.f - std::cos(t * kPi / 2.f); }

float sineOut(float t) { return std::sin(t * kPi / 2.f); }

float sineInOut(float t) { return (1.f - std::cos(kPi * t)) / 2.f; }

// pow of a negative base with a fractional rate is NaN: below 0 the rate
// curves are mirrored, so overshooting inner eases stay finite.
namespace {
float signedPow(float t, float e) { return t < 0.f ? -std::pow(-t, e) : std::pow(t, e); }
}  // namespace

float rateIn(float t, float rate) { return signedPow(t, rate); }

// A rate of 0 has no reciprocal, so the curve becomes linear.
float rateOut(float t, float rate) { return signedPow(t, rate != 0.f ? 1.f / rate : 1.f); }

float rateInOut(float t, float rate) {
    t *= 2.f;
    if (t < 1.f) return 0.5f * signedPow(t, rate);
    // Mirrors the first half: t = 0.75 with rate 2 gives 1 - 0.5 * 0.25 = 0.875.
    return 1.f - 0.5f * signedPow(2.f - t, rate);
}

}  // namespace engine::easing
