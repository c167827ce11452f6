/*
 * Builds, multiplies, inverts and applies 4x4 matrices held as 16 column-major floats. The
 * factories start from identity and overwrite the few entries they need, and the in-place
 * operations multiply such a matrix on the right. Determinant and inverse share one set of 2x2
 * minors. Equality and the identity test compare raw bytes, so they have no tolerance and 0.0
 * differs from -0.0.
 */
#include "engine/base/Mat4.h"

#include <cmath>
#include <cstring>

namespace engine {

static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
static const float kZero[16] = {0};

const Mat4 Mat4::IDENTITY;
const Mat4 Mat4::ZERO(kZero);

Mat4::Mat4() { std::memcpy(m, kIdentity, sizeof(m)); }

// Arguments read row by row while storage runs by column, so m14, the x translation, lands in
// m[12] and not m[3].
Mat4::Mat4(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24, float m31,
           float m32, float m33, float m34, float m41, float m42, float m43, float m44) {
    m[0] = m11; m[4] = m12; m[8] = m13;  m[12] = m14;
    m[1] = m21; m[5] = m22; m[9] = m23;  m[13] = m24;
    m[2] = m31; m[6] = m32; m[10] = m33; m[14] = m34;
    m[3] = m41; m[7] = m42; m[11] = m43; m[15] = m44;
}

Mat4::Mat4(const float* columnMajor16) { std::memcpy(m, columnMajor16, sizeof(m)); }

Mat4 Mat4::createTranslation(float x, float y, float z) {
    Mat4 r;
    r.m[12] = x; r.m[13] = y; r.m[14] = z;
    return r;
}

Mat4 Mat4::createScale(float sx, float sy, float sz) {
    Mat4 r;
    r.m[0] = sx; r.m[5] = sy; r.m[10] = sz;
    return r;
}

// A positive angle turns +Y towards +Z: column 1 becomes (0, c, s).
Mat4 Mat4::createRotationX(float a) {
    Mat4 r;
    float c = std::cos(a), s = std::sin(a);
    r.m[5] = c; r.m[6] = s; r.m[9] = -s; r.m[10] = c;
    return r;
}

// The signs are mirrored against the X and Z rotations: a positive angle turns +Z towards +X, and
// so +X towards -Z.
Mat4 Mat4::createRotationY(float a) {
    Mat4 r;
    float c = std::cos(a), s = std::sin(a);
    r.m[0] = c; r.m[2] = -s; r.m[8] = s; r.m[10] = c;
    return r;
}

// A positive angle turns +X towards +Y; a quarter turn takes (1, 0) to about (0, 1).
Mat4 Mat4::createRotationZ(float a) {
    Mat4 r;
    float c = std::cos(a), s = std::sin(a);
    r.m[0] = c; r.m[1] = s; r.m[4] = -s; r.m[5] = c;
    return r;
}

Mat4 Mat4::createOrthographicOffCenter(float l, float rt, float b, float t, float n, float f) {
    Mat4 r;
    // An empty range on an axis would divide by zero, so the result stays identity.
    if (rt == l || t == b || f == n) return r;
    r.m[0] = 2 / (rt - l);
    r.m[5] = 2 / (t - b);
    r.m[10] = 2 / (n - f);
    // With m[0] this maps left to -1 and right to +1. For 0 to 800, m[0] is 0.0025 and m[12] is
    // -1, so x = 800 gives 2 - 1 = 1.
    r.m[12] = (l + rt) / (l - rt);
    r.m[13] = (t + b) / (b - t);
    r.m[14] = n / (n - f);
    return r;
}

void Mat4::setIdentity() { std::memcpy(m, kIdentity, sizeof(m)); }

bool Mat4::isIdentity() const { return std::memcmp(m, kIdentity, sizeof(m)) == 0; }

namespace {

// The 2x2 minors of the upper two and lower two rows (column-major storage)
// that both the determinant and the inverse are built from.
struct Minors {
    // The a values come from m[0..7], the first two columns, and the b values from m[8..15].
    // Within each set the index runs over the row pairs 01, 02, 03, 12, 13, 23.
    float a0, a1, a2, a3, a4, a5;
    float b0, b1, b2, b3, b4, b5;

    explicit Minors(const float* m)
        : a0(m[0] * m[5] - m[1] * m[4]),
          a1(m[0] * m[6] - m[2] * m[4]),
          a2(m[0] * m[7] - m[3] * m[4]),
          a3(m[1] * m[6] - m[2] * m[5]),
          a4(m[1] * m[7] - m[3] * m[5]),
          a5(m[2] * m[7] - m[3] * m[6]),
          b0(m[8] * m[13] - m[9] * m[12]),
          b1(m[8] * m[14] - m[10] * m[12]),
          b2(m[8] * m[15] - m[11] * m[12]),
          b3(m[9] * m[14] - m[10] * m[13]),
          b4(m[9] * m[15] - m[11] * m[13]),
          b5(m[10] * m[15] - m[11] * m[14]) {}

    // Each a is paired with the b of the two remaining rows. For a diagonal of 2, 3, 4, 1 only a0
    // * b5 = 6 * 4 is left, giving 24.
    float determinant() const { return a0 * b5 - a1 * b4 + a2 * b3 + a3 * b2 - a4 * b1 + a5 * b0; }
};

}  // namespace

float Mat4::determinant() const { return Minors(m).determinant(); }

bool Mat4::inverse() {
    const Minors k(m);
    // The names bind by position, so they must follow the declaration order of the fields in
    // Minors.
    const auto [a0, a1, a2, a3, a4, a5, b0, b1, b2, b3, b4, b5] = k;
    float det = k.determinant();
    // A NaN determinant passes the first comparison and is caught by isfinite. The limit is
    // absolute: a scale of 0.00005 on three axes has determinant 1.25e-13 and counts as singular.
    if (std::fabs(det) <= 1e-12f || !std::isfinite(det)) return false;
    // The adjugate is collected apart because every entry still reads the old m; m is written only
    // in the last loop.
    Mat4 inv;
    inv.m[0] = m[5] * b5 - m[6] * b4 + m[7] * b3;
    inv.m[1] = -m[1] * b5 + m[2] * b4 - m[3] * b3;
    inv.m[2] = m[13] * a5 - m[14] * a4 + m[15] * a3;
    inv.m[3] = -m[9] * a5 + m[10] * a4 - m[11] * a3;
    inv.m[4] = -m[4] * b5 + m[6] * b2 - m[7] * b1;
    inv.m[5] = m[0] * b5 - m[2] * b2 + m[3] * b1;
    inv.m[6] = -m[12] * a5 + m[14] * a2 - m[15] * a1;
    inv.m[7] = m[8] * a5 - m[10] * a2 + m[11] * a1;
    inv.m[8] = m[4] * b4 - m[5] * b2 + m[7] * b0;
    inv.m[9] = -m[0] * b4 + m[1] * b2 - m[3] * b0;
    inv.m[10] = m[12] * a4 - m[13] * a2 + m[15] * a0;
    inv.m[11] = -m[8] * a4 + m[9] * a2 - m[11] * a0;
    inv.m[12] = -m[4] * b3 + m[5] * b1 - m[6] * b0;
    inv.m[13] = m[0] * b3 - m[1] * b1 + m[2] * b0;
    inv.m[14] = -m[12] * a3 + m[13] * a1 - m[14] * a0;
    inv.m[15] = m[8] * a3 - m[9] * a1 + m[10] * a0;
    float s = 1.f / det;
    for (int i = 0; i < 16; ++i) m[i] = inv.m[i] * s;
    return true;
}

// Identity may also be a true inverse; call inverse() where failure must be told apart.
Mat4 Mat4::getInversed() const {
    Mat4 r(*this);
    if (!r.inverse()) return Mat4();
    return r;
}

Mat4 Mat4::getTransposed() const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r.m[row * 4 + c] = m[c * 4 + row];
    return r;
}

// The product is built in a separate matrix, so either operand may be the object that receives the
// result, as in multiply().
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    }
    return r;
}

// The new factor acts on points first: after translate(10, 0, 0) and scale(2, 2, 2) on an
// identity, x = 1 becomes 2, then 12.
void Mat4::multiply(const Mat4& o) { *this = *this * o; }
void Mat4::translate(float x, float y, float z) { multiply(createTranslation(x, y, z)); }
void Mat4::scale(float sx, float sy, float sz) { multiply(createScale(sx, sy, sz)); }
void Mat4::rotateZ(float a) { multiply(createRotationZ(a)); }

// The fourth row is not evaluated and nothing is divided by w, so a perspective matrix needs more
// than this.
void Mat4::transformVector(float x, float y, float z, float w, Vec3* out) const {
    out->x = m[0] * x + m[4] * y + m[8] * z + m[12] * w;
    out->y = m[1] * x + m[5] * y + m[9] * z + m[13] * w;
    out->z = m[2] * x + m[6] * y + m[10] * z + m[14] * w;
}

Vec3 Mat4::transformPoint(const Vec3& p) const {
    Vec3 r;
    transformVector(p.x, p.y, p.z, 1.f, &r);
    return r;
}

Vec2 Mat4::transformPoint(const Vec2& p) const {
    Vec3 r = transformPoint(Vec3(p.x, p.y, 0.f));
    return Vec2(r.x, r.y);
}

Vec3 Mat4::transformVector(const Vec3& v) const {
    Vec3 r;
    transformVector(v.x, v.y, v.z, 0.f, &r);
    return r;
}

bool Mat4::operator==(const Mat4& o) const { return std::memcmp(m, o.m, sizeof(m)) == 0; }

}  // namespace engine
