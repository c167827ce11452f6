#pragma once
// Easing curves: each maps progress t in [0, 1] to eased progress, with
// f(0) = 0 and f(1) = 1. Back and elastic curves leave [0, 1] in between.

namespace engine::easing {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kDefaultElasticPeriod = 0.3f;

float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float circleIn(float t);
float circleOut(float t);
float circleInOut(float t);
float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float quadraticIn(float t);
float quadraticOut(float t);
float quadraticInOut(float t);
float quarticIn(float t);
float quarticOut(float t);
float quarticInOut(float t);
float quinticIn(float t);
float quinticOut(float t);
float quinticInOut(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
// Rate curves: t^rate, t^(1/rate), and the in-out pair joined at 0.5.
float rateIn(float t, float rate);
float rateOut(float t, float rate);
float rateInOut(float t, float rate);

}  // namespace engine::easing
