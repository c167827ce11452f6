#pragma once
// 4x4 matrix, column-major (m[col * 4 + row]), acting on column vectors:
// a point p is transformed as M * p. `a * b` applies b first, then a.

#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"

namespace engine {

class Mat4 {
public:
    float m[16];

    Mat4();  // identity
    Mat4(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24,
         float m31, float m32, float m33, float m34, float m41, float m42, float m43, float m44);  // row order
    explicit Mat4(const float* columnMajor16);

    static Mat4 createTranslation(float x, float y, float z);
    static Mat4 createScale(float sx, float sy, float sz);
    static Mat4 createRotationX(float radians);
    static Mat4 createRotationY(float radians);
    static Mat4 createRotationZ(float radians);
    static Mat4 createOrthographicOffCenter(float left, float right, float bottom, float top, float zNear,
                                            float zFar);

    void setIdentity();
    bool isIdentity() const;
    float determinant() const;
    // Inverts in place; returns false (and leaves the matrix unchanged) when it is singular.
    bool inverse();
    // The inverse, or identity when the matrix is singular.
    Mat4 getInversed() const;
    Mat4 getTransposed() const;

    void multiply(const Mat4& o);  // this = this * o
    void translate(float x, float y, float z);  // this = this * T
    void scale(float sx, float sy, float sz);
    void rotateZ(float radians);

    // Transforms a point (w = 1) or a direction (w = 0).
    Vec3 transformPoint(const Vec3& p) const;
    Vec2 transformPoint(const Vec2& p) const;
    void transformPoint(Vec3* p) const { *p = transformPoint(*p); }
    Vec3 transformVector(const Vec3& v) const;
    void transformVector(float x, float y, float z, float w, Vec3* out) const;

    Mat4 operator*(const Mat4& o) const;
    Mat4& operator*=(const Mat4& o) { multiply(o); return *this; }
    bool operator==(const Mat4& o) const;
    bool operator!=(const Mat4& o) const { return !(*this == o); }

    static const Mat4 IDENTITY;
    static const Mat4 ZERO;
};

}  // namespace engine
