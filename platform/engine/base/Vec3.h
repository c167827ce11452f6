/*
 * Holds three floats with inline arithmetic, products and length, returning results by value
 * except in set and the compound assignments. Equality and isZero compare exactly; fuzzyEquals
 * takes a tolerance.
 */
#pragma once
// 3-D vector.

#include <cmath>

namespace engine {

class Vec3 {
public:
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    constexpr Vec3() = default;
    constexpr Vec3(float xx, float yy, float zz) : x(xx), y(yy), z(zz) {}

    void set(float xx, float yy, float zz) { x = xx; y = yy; z = zz; }
    bool isZero() const { return x == 0.f && y == 0.f && z == 0.f; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    float dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    // The result is perpendicular to both inputs, and order matters: (1, 0, 0) with (0, 1, 0)
    // gives (0, 0, 1), swapped gives (0, 0, -1). Parallel inputs give zero.
    Vec3 cross(const Vec3& o) const { return Vec3(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x); }
    Vec3 getNormalized() const {
        float l = length();
        // The zero vector is returned as zero, since dividing by its length would give NaN.
        return l == 0.f ? Vec3() : Vec3(x / l, y / l, z / l);
    }
    bool fuzzyEquals(const Vec3& o, float var) const {
        // The tolerance applies to each axis by itself and is inclusive, so the true distance may
        // exceed var.
        return std::fabs(x - o.x) <= var && std::fabs(y - o.y) <= var && std::fabs(z - o.z) <= var;
    }

    Vec3 operator+(const Vec3& o) const { return Vec3(x + o.x, y + o.y, z + o.z); }
    Vec3 operator-(const Vec3& o) const { return Vec3(x - o.x, y - o.y, z - o.z); }
    Vec3 operator-() const { return Vec3(-x, -y, -z); }
    Vec3 operator*(float s) const { return Vec3(x * s, y * s, z * s); }
    Vec3 operator/(float s) const { return Vec3(x / s, y / s, z / s); }
    Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Vec3& o) const { return !(*this == o); }

    static const Vec3 ZERO;
    static const Vec3 ONE;
    static const Vec3 UNIT_X;
    static const Vec3 UNIT_Y;
    static const Vec3 UNIT_Z;
};

}  // namespace engine
