#pragma once
// 2-D affine transform [a c tx; b d ty; 0 0 1]: x' = a*x + c*y + tx, y' = b*x + d*y + ty.

#include "engine/base/Mat4.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
    float tx = 0.f, ty = 0.f;

    static const AffineTransform IDENTITY;
};

AffineTransform AffineTransformMake(float a, float b, float c, float d, float tx, float ty);
Vec2 PointApplyAffineTransform(const Vec2& p, const AffineTransform& t);
Size SizeApplyAffineTransform(const Size& s, const AffineTransform& t);
// Bounding box of the transformed rectangle.
Rect RectApplyAffineTransform(const Rect& r, const AffineTransform& t);
AffineTransform AffineTransformTranslate(const AffineTransform& t, float tx, float ty);
AffineTransform AffineTransformRotate(const AffineTransform& t, float radians);
AffineTransform AffineTransformScale(const AffineTransform& t, float sx, float sy);
// t1 applied first, then t2.
AffineTransform AffineTransformConcat(const AffineTransform& t1, const AffineTransform& t2);
bool AffineTransformEqualToTransform(const AffineTransform& t1, const AffineTransform& t2);
// Identity when the transform is singular.
AffineTransform AffineTransformInvert(const AffineTransform& t);

// Conversions to and from the 2-D part of a Mat4.
Mat4 AffineTransformToMat4(const AffineTransform& t);
AffineTransform Mat4ToAffineTransform(const Mat4& m);

}  // namespace engine
