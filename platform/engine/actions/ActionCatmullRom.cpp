/*
 * Holds the control point list and evaluates spline paths through it. A path lookup turns overall
 * progress into a segment and a local progress, then blends the four points around that segment.
 */
#include "engine/actions/ActionCatmullRom.h"

#include <algorithm>
#include <cmath>

namespace engine {

// ---------------------------------------------------------------- PointArray

PointArray* PointArray::create(const std::vector<Vec2>& points) {
    auto* p = new PointArray();
    p->_points = points;
    p->autorelease();
    return p;
}

// The reference points into the list, so adding a control point may invalidate it. An empty list
// gives a shared zero point.
const Vec2& PointArray::getControlPointAtIndex(std::size_t index) const {
    static const Vec2 zero;
    if (_points.empty()) return zero;
    return _points[std::min(index, _points.size() - 1)];
}

PointArray* PointArray::clone() const { return create(_points); }

PointArray* PointArray::reverse() const {
    return create(std::vector<Vec2>(_points.rbegin(), _points.rend()));
}

// ---------------------------------------------------------------- curves

Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    // The four weights sum to 1 for any tension. At t = 0 only b2 is 1 and at t = 1 only b3 is, so
    // neighbouring segments meet exactly at the control points.
    const float s = (1.f - tension) / 2.f;
    const float b1 = s * (-t3 + 2.f * t2 - t);
    const float b2 = s * (-t3 + t2) + (2.f * t3 - 3.f * t2 + 1.f);
    const float b3 = s * (t3 - 2.f * t2 + t) + (-2.f * t3 + 3.f * t2);
    const float b4 = s * (t3 - t2);
    return p0 * b1 + p1 * b2 + p2 * b3 + p3 * b4;
}

Vec2 cardinalSplinePathAt(const std::vector<Vec2>& points, float tension, float t) {
    const std::size_t n = points.size();
    if (n == 0) return Vec2();
    if (n == 1) return points[0];
    const std::size_t segments = n - 1;
    // Progress outside [0, 1] (overshooting eases) continues the end segments.
    const float pos = t * static_cast<float>(segments);
    std::size_t seg = 0;
    // With 4 points there are 3 segments: t = 0.5 gives pos 1.5, segment 1, local 0.5. At t = 1,
    // pos is 3 and the last segment is used with local 1.
    if (pos >= static_cast<float>(segments)) {
        seg = segments - 1;
    } else if (pos > 0.f) {
        // Converted only when positive, because casting a negative float to an unsigned type is
        // undefined.
        seg = std::min(static_cast<std::size_t>(pos), segments - 1);
    }
    const float local = pos - static_cast<float>(seg);
    // The index is signed because the first segment asks for point -1, which clamps to point 0.
    auto at = [&](std::ptrdiff_t i) {
        i = std::clamp<std::ptrdiff_t>(i, 0, static_cast<std::ptrdiff_t>(n) - 1);
        return points[static_cast<std::size_t>(i)];
    };
    const auto i = static_cast<std::ptrdiff_t>(seg);
    return cardinalSplineAt(at(i - 1), at(i), at(i + 1), at(i + 2), tension, local);
}

}  // namespace engine
