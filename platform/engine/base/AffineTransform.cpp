/*
 * Builds, combines and applies 2-D affine transforms as plain values; no function changes its
 * arguments. Translate, rotate and scale put the new step in front of the existing transform, so
 * it acts in that transform's local coordinates, while concatenation takes its order from its
 * arguments. Points use the full transform, sizes only the linear part, and rectangles go through
 * their corner points.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

const AffineTransform AffineTransform::IDENTITY{};

AffineTransform AffineTransformMake(float a, float b, float c, float d, float tx, float ty) {
    return AffineTransform{a, b, c, d, tx, ty};
}

Vec2 PointApplyAffineTransform(const Vec2& p, const AffineTransform& t) {
    return Vec2(t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty);
}

// The translation is left out because a size has no position. Results can be negative: a quarter
// turn with a=0, b=1, c=-1, d=0 takes 2 x 1 to -1 x 2.
Size SizeApplyAffineTransform(const Size& s, const AffineTransform& t) {
    return Size(t.a * s.width + t.c * s.height, t.b * s.width + t.d * s.height);
}

Rect RectApplyAffineTransform(const Rect& r, const AffineTransform& t) {
    // All four corners are needed, since a rotation or flip can make any of them the extreme one.
    // The same quarter turn takes the rectangle at (0,0) sized 2 x 1 to the one at (-1,0) sized 1
    // x 2.
    Vec2 p[4] = {PointApplyAffineTransform(Vec2(r.getMinX(), r.getMinY()), t),
                 PointApplyAffineTransform(Vec2(r.getMaxX(), r.getMinY()), t),
                 PointApplyAffineTransform(Vec2(r.getMinX(), r.getMaxY()), t),
                 PointApplyAffineTransform(Vec2(r.getMaxX(), r.getMaxY()), t)};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x); maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y); maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransformTranslate(const AffineTransform& t, float tx, float ty) {
    // The offset passes through the linear part first: under a scale of 2, translating by 3 adds 6
    // to tx.
    return AffineTransform{t.a, t.b, t.c, t.d, t.tx + t.a * tx + t.c * ty, t.ty + t.b * tx + t.d * ty};
}

AffineTransform AffineTransformRotate(const AffineTransform& t, float r) {
    float s = std::sin(r), c = std::cos(r);
    return AffineTransform{t.a * c + t.c * s, t.b * c + t.d * s, t.c * c - t.a * s, t.d * c - t.b * s, t.tx, t.ty};
}

AffineTransform AffineTransformScale(const AffineTransform& t, float sx, float sy) {
    return AffineTransform{t.a * sx, t.b * sx, t.c * sy, t.d * sy, t.tx, t.ty};
}

AffineTransform AffineTransformConcat(const AffineTransform& t1, const AffineTransform& t2) {
    return AffineTransform{t1.a * t2.a + t1.b * t2.c,         t1.a * t2.b + t1.b * t2.d,
                           t1.c * t2.a + t1.d * t2.c,         t1.c * t2.b + t1.d * t2.d,
                           t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

bool AffineTransformEqualToTransform(const AffineTransform& t1, const AffineTransform& t2) {
    // Exact comparison without tolerance, so transforms that differ only by rounding are unequal.
    return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx && t1.ty == t2.ty;
}

AffineTransform AffineTransformInvert(const AffineTransform& t) {
    float det = t.a * t.d - t.b * t.c;
    // The identity result also covers an infinite or NaN determinant, and a caller cannot tell it
    // from a real inverse.
    if (det == 0.f || !std::isfinite(det)) return AffineTransform::IDENTITY;
    float k = 1.f / det;
    // For a scale of 2 with tx 10, det is 4 and k 0.25, giving a scale of 0.5 and tx -5; x = 3
    // goes to 16 and back to 3.
    return AffineTransform{k * t.d, -k * t.b, -k * t.c, k * t.a, k * (t.c * t.ty - t.d * t.tx),
                           k * (t.b * t.tx - t.a * t.ty)};
}

Mat4 AffineTransformToMat4(const AffineTransform& t) {
    Mat4 m;
    // Column-major layout: elements 0-1 and 4-5 hold the two axes and 12-13 the translation. The
    // rest keep what Mat4's default constructor sets.
    m.m[0] = t.a; m.m[1] = t.b;
    m.m[4] = t.c; m.m[5] = t.d;
    m.m[12] = t.tx; m.m[13] = t.ty;
    return m;
}

AffineTransform Mat4ToAffineTransform(const Mat4& m) {
    return AffineTransform{m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]};
}

}  // namespace engine
