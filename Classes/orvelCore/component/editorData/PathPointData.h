#pragma once

#include <cstdint>
#include <vector>

#include "orvelCore/component/editorData/EventData.h"

namespace kx {

// One step of a motion path: a movement (kind 0 move-by, kind 1 Bezier
// curve) with optional rotation, scale and skew run alongside, and events
// called when the step starts.
struct PathPointData {
    struct Vec3 {
        float x = 0.0f, y = 0.0f, z = 0.0f;
    };

    int8_t kind = 0;
    float duration = 0.0f;
    float durationVariance = 0.0f;
    int8_t easeType = 0;
    Vec3 target, targetVariance;
    Vec3 control1, control1Variance;
    Vec3 control2, control2Variance;

    bool rotateRelative = false;
    bool rotateEnabled = false;
    int8_t rotateEase = 0;
    Vec3 rotate, rotateVariance;

    bool scaleRelative = false;
    bool scaleEnabled = false;
    int8_t scaleEase = 0;
    Vec3 scale, scaleVariance;

    bool skewRelative = false;
    bool skewEnabled = false;
    int8_t skewEase = 0;
    float skewX = 0.0f, skewY = 0.0f;
    float skewVarianceX = 0.0f, skewVarianceY = 0.0f;

    std::vector<EventData> events;  // percent 0
};

}  // namespace kx
