#pragma once
// Orbiting the view around a node. Headless, the orbit shows on the node's
// 3-D rotation: the eye sits on a sphere around the node at a radius, a
// zenith angle (from the view axis) and an azimuth angle (around it, from the
// x axis), all animated from a start by a delta. The node turns by the zenith
// angle about the screen-plane axis at right angles to the azimuth direction:
// its x and y rotations become -zenith * sin(azimuth) and zenith * cos(azimuth)
// (so an azimuth of 0 turns it about the y axis, as a card flip); its z
// rotation is kept.

#include "engine/actions/ActionInterval.h"

namespace engine {

class OrbitCamera : public ActionInterval {
public:
    // Angles in degrees.
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);

    OrbitCamera* clone() const override;
    OrbitCamera* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    // The eye's spherical position at the last update.
    float getRadius() const { return _radius; }
    float getZenith() const { return _zenith; }
    float getAzimuth() const { return _azimuth; }

protected:
    OrbitCamera() = default;

    float _radiusStart = 0.f, _radiusDelta = 0.f;
    float _zenithStart = 0.f, _zenithDelta = 0.f;
    float _azimuthStart = 0.f, _azimuthDelta = 0.f;
    float _radius = 0.f, _zenith = 0.f, _azimuth = 0.f;
    float _rotationZ = 0.f;
};

}  // namespace engine
