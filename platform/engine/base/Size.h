/*
 * A plain width and height pair with componentwise arithmetic, convertible to and from Vec2.
 */
#pragma once
// Width and height.

#include <cmath>

#include "engine/base/Vec2.h"

namespace engine {

class Size {
public:
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    explicit Size(const Vec2& v) : width(v.x), height(v.y) {}

    void setSize(float w, float h) { width = w; height = h; }
    // The tolerance is absolute. From 16 upwards neighbouring floats lie more than 1e-6 apart, so
    // there this amounts to exact equality.
    bool equals(const Size& o) const {
        return std::fabs(width - o.width) < 1e-6f && std::fabs(height - o.height) < 1e-6f;
    }
    // Implicit on purpose of passing a Size where a Vec2 is taken; the reverse conversion must be
    // spelled out.
    operator Vec2() const { return Vec2(width, height); }

    Size operator+(const Size& o) const { return Size(width + o.width, height + o.height); }
    Size operator-(const Size& o) const { return Size(width - o.width, height - o.height); }
    Size operator*(float s) const { return Size(width * s, height * s); }
    Size operator/(float s) const { return Size(width / s, height / s); }
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }

    static const Size ZERO;
};

}  // namespace engine
