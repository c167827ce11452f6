#pragma once

namespace kx {

// The ease wrapped around a path action; any other value gives no action.
enum EaseType {
    EaseNone = 0,
    EaseBackIn, EaseBackInOut, EaseBackOut,
    EaseBounceIn, EaseBounceInOut, EaseBounceOut,
    EaseCircleIn, EaseCircleInOut, EaseCircleOut,
    EaseCubicIn, EaseCubicInOut, EaseCubicOut,
    EaseElasticIn, EaseElasticInOut, EaseElasticOut,
    EaseExponentialIn, EaseExponentialInOut, EaseExponentialOut,
    EaseQuadraticIn, EaseQuadraticInOut, EaseQuadraticOut,
    EaseQuarticIn, EaseQuarticInOut, EaseQuarticOut,
    EaseQuinticIn, EaseQuinticInOut, EaseQuinticOut,
    EaseSineIn, EaseSineInOut, EaseSineOut,
};

}  // namespace kx
