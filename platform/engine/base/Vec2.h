/*
 * Holds two floats and does plane geometry on them inline. The derived measures rest on the
 * operators: distance subtracts and then takes the length, and rotateByAngle moves to the pivot,
 * turns and moves back. Methods return new values, apart from set, normalize and the compound
 * assignments, which change the object. Equality is exact on both floats, so computed values are
 * better compared with fuzzyEquals.
 */
#pragma once
// 2-D vector / point.

#include <cmath>

namespace engine {

class Vec2 {
public:
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float xx, float yy) : x(xx), y(yy) {}

    void set(float xx, float yy) { x = xx; y = yy; }
    bool isZero() const { return x == 0.f && y == 0.f; }

    float length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root; compare it with a squared radius, e.g. (3, 4) gives 25, not 5.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float distanceSquared(const Vec2& o) const { return (*this - o).lengthSquared(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // The sign tells the turn from this vector to o: (1, 0) with (0, 1) gives 1, and swapped gives
    // -1.
    float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    // Angle of the vector in radians, from the x axis (atan2).
    float getAngle() const { return std::atan2(y, x); }
    // Unit vector; the zero vector stays zero.
    Vec2 getNormalized() const {
        float l = length();
        // Without the zero test, 0 / 0 would fill both components with NaN.
        return l == 0.f ? Vec2() : Vec2(x / l, y / l);
    }
    void normalize() { *this = getNormalized(); }
    // Rotated by `angle` radians around `pivot`.
    Vec2 rotateByAngle(const Vec2& pivot, float angle) const {
        float c = std::cos(angle), s = std::sin(angle);
        Vec2 d = *this - pivot;
        // With pivot (1, 1), point (2, 1) and a quarter turn, d is (1, 0), turns into (0, 1) and
        // lands on about (1, 2).
        return pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
    // t is not clamped: from (0, 0) to (10, 20), 0.5 gives (5, 10) and 1.5 gives (15, 30).
    Vec2 lerp(const Vec2& to, float t) const { return *this + (to - *this) * t; }
    bool fuzzyEquals(const Vec2& o, float var) const {
        return std::fabs(x - o.x) <= var && std::fabs(y - o.y) <= var;
    }
    bool equals(const Vec2& o) const { return x == o.x && y == o.y; }

    Vec2 operator+(const Vec2& o) const { return Vec2(x + o.x, y + o.y); }
    Vec2 operator-(const Vec2& o) const { return Vec2(x - o.x, y - o.y); }
    Vec2 operator-() const { return Vec2(-x, -y); }
    Vec2 operator*(float s) const { return Vec2(x * s, y * s); }
    Vec2 operator/(float s) const { return Vec2(x / s, y / s); }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    Vec2& operator/=(float s) { x /= s; y /= s; return *this; }
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }
    // Orders by x, then by y on a tie, which fits ordered containers as long as no component is
    // NaN.
    bool operator<(const Vec2& o) const { return x < o.x || (x == o.x && y < o.y); }

    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 UNIT_X;
    static const Vec2 UNIT_Y;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

inline Vec2 operator*(float s, const Vec2& v) { return v * s; }

}  // namespace engine
