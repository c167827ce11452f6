/*
 * Computes a bone's world matrix from its local pose and converts points between the two spaces.
 * The pose starts as a copy of the set-up data, may then be changed through the setters, and takes
 * effect only when updateWorldTransform() runs. Parents must be updated before their children,
 * because a child reads its parent's stored result.
 */
#include "spine/Bone.h"

#include <cmath>

#include "spine/BoneData.h"
#include "spine/Skeleton.h"

namespace spine {

namespace {
constexpr float kDegRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadDeg = 180.0f / 3.14159265358979323846f;
}  // namespace

Bone::Bone(BoneData& data, Skeleton& skeleton, Bone* parent) : _data(data), _skeleton(skeleton), _parent(parent) {
    setToSetupPose();
}

// Resets the local pose only; the world transform keeps its old values until the next update.
void Bone::setToSetupPose() {
    _x = _data.getX();
    _y = _data.getY();
    _rotation = _data.getRotation();
    _scaleX = _data.getScaleX();
    _scaleY = _data.getScaleY();
    _shearX = _data.getShearX();
    _shearY = _data.getShearY();
}

void Bone::updateWorldTransform() {
    // The two axes get their own angles, with y a quarter turn ahead of x, so unequal shears skew
    // the bone. Angles are in degrees until here.
    const float rx = (_rotation + _shearX) * kDegRad, ry = (_rotation + 90 + _shearY) * kDegRad;
    const float la = std::cos(rx) * _scaleX, lb = std::cos(ry) * _scaleY;
    const float lc = std::sin(rx) * _scaleX, ld = std::sin(ry) * _scaleY;
    // The skeleton's scale and position enter only at a root and reach the other bones through
    // their parents.
    if (!_parent) {
        const float sx = _skeleton.getScaleX(), sy = _skeleton.getScaleY();
        _a = la * sx;
        _b = lb * sx;
        _c = lc * sy;
        _d = ld * sy;
        _worldX = _x * sx + _skeleton.getX();
        _worldY = _y * sy + _skeleton.getY();
        return;
    }
    const Bone& p = *_parent;
    _worldX = p._a * _x + p._b * _y + p._worldX;
    _worldY = p._c * _x + p._d * _y + p._worldY;
    _a = p._a * la + p._b * lc;
    _b = p._a * lb + p._b * ld;
    _c = p._c * la + p._d * lc;
    _d = p._c * lb + p._d * ld;
}

float Bone::getWorldRotationX() const { return std::atan2(_c, _a) * kRadDeg; }
float Bone::getWorldRotationY() const { return std::atan2(_d, _b) * kRadDeg; }
// The length of the matrix's x column, so never negative: a mirrored bone does not show here.
float Bone::getWorldScaleX() const { return std::sqrt(_a * _a + _c * _c); }
float Bone::getWorldScaleY() const { return std::sqrt(_b * _b + _d * _d); }

void Bone::localToWorld(float localX, float localY, float& outWorldX, float& outWorldY) const {
    outWorldX = _a * localX + _b * localY + _worldX;
    outWorldY = _c * localX + _d * localY + _worldY;
}

void Bone::worldToLocal(float worldX, float worldY, float& outLocalX, float& outLocalY) const {
    const float det = _a * _d - _b * _c;
    // A bone flattened by a zero scale has no inverse, so the result is the local origin.
    if (det == 0) {
        outLocalX = outLocalY = 0;
        return;
    }
    const float x = worldX - _worldX, y = worldY - _worldY;
    // Inverts the 2x2 matrix. With a = 2, d = 3, b = c = 0 and position (10, 20), world (14, 26)
    // becomes (4, 6), det is 6, and the local point is (4 * 3 / 6, 6 * 2 / 6) = (2, 2).
    outLocalX = (x * _d - y * _b) / det;
    outLocalY = (y * _a - x * _c) / det;
}

}  // namespace spine
