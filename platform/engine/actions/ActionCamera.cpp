/*
 * Animates a radius and two angles linearly with progress and turns the angles into the target's x
 * and y rotation. The z rotation is captured at the start and written back on every update.
 */
#include "engine/actions/ActionCamera.h"

#include <cmath>
#include <numbers>

#include "engine/scene/Node.h"

namespace engine {

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX) {
    auto* a = new OrbitCamera();
    a->initWithDuration(duration);
    a->_radiusStart = radius;
    a->_radiusDelta = deltaRadius;
    a->_zenithStart = angleZ;
    a->_zenithDelta = deltaAngleZ;
    a->_azimuthStart = angleX;
    a->_azimuthDelta = deltaAngleX;
    a->_radius = radius;
    a->_zenith = angleZ;
    a->_azimuth = angleX;
    a->autorelease();
    return a;
}

OrbitCamera* OrbitCamera::clone() const {
    return create(_duration, _radiusStart, _radiusDelta, _zenithStart, _zenithDelta, _azimuthStart, _azimuthDelta);
}

// Starts where this orbit ends and negates the deltas: a zenith from 10 by 80 becomes one from 90
// by -80.
OrbitCamera* OrbitCamera::reverse() const {
    return create(_duration, _radiusStart + _radiusDelta, -_radiusDelta, _zenithStart + _zenithDelta, -_zenithDelta,
                  _azimuthStart + _azimuthDelta, -_azimuthDelta);
}

void OrbitCamera::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Must be read before the first update, which writes all three rotation components.
    if (target) _rotationZ = target->getRotation3D().z;
}

void OrbitCamera::update(float t) {
    _radius = _radiusStart + _radiusDelta * t;
    _zenith = _zenithStart + _zenithDelta * t;
    _azimuth = _azimuthStart + _azimuthDelta * t;
    // The eye position above is still refreshed without a target, so the getters stay current.
    if (!_target) return;
    const float a = _azimuth * std::numbers::pi_v<float> / 180.f;
    // The sine and cosine only split the zenith, which stays in degrees: zenith 90 gives y = 90 at
    // azimuth 0, and x = -90 at azimuth 90.
    _target->setRotation3D(Vec3(-_zenith * std::sin(a), _zenith * std::cos(a), _rotationZ));
}

}  // namespace engine
