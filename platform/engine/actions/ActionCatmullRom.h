#pragma once
// Spline paths through control points.
//
// A cardinal spline passes through every control point; between points i and
// i+1 it is shaped by points i-1 and i+2 (the end points repeat at the ends).
// The tension (0 = Catmull-Rom, 1 = straight lines between the points) scales
// the tangents by (1 - tension) / 2. Progress t runs over the whole path, one
// equal share of t per segment.

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace engine {

// A list of control points.
class PointArray : public Ref {
public:
    static PointArray* create(const std::vector<Vec2>& points = {});

    void addControlPoint(const Vec2& point) { _points.push_back(point); }
    const Vec2& getControlPointAtIndex(std::size_t index) const;  // clamped to the last
    std::size_t count() const { return _points.size(); }
    const std::vector<Vec2>& getControlPoints() const { return _points; }
    PointArray* clone() const;
    // The points in reverse order.
    PointArray* reverse() const;

private:
    PointArray() = default;

    std::vector<Vec2> _points;
};

// The point at local progress t of the segment from p1 to p2.
Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t);

// The point at progress t (0..1) of the whole path through the points; the
// zero point for no points.
Vec2 cardinalSplinePathAt(const std::vector<Vec2>& points, float tension, float t);

// Moves through absolute control points (the first is where it starts).
class CardinalSplineTo : public ActionInterval {
public:
    // Null when the point list is null or empty.
    static CardinalSplineTo* create(float duration, PointArray* points, float tension);
    ~CardinalSplineTo() override;

    PointArray* getPoints() const { return _points; }
    float getTension() const { return _tension; }

    CardinalSplineTo* clone() const override;
    CardinalSplineTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    CardinalSplineTo() = default;
    bool initWith(float duration, PointArray* points, float tension);
    // Where the path puts the node at t (absolute).
    virtual Vec2 positionAt(float t) const;

    PointArray* _points = nullptr;  // retained
    float _tension = 0.f;
    Vec2 _previous;
    Vec2 _accumulated;  // moves made by others while it runs
};

// Moves through control points relative to the start position.
class CardinalSplineBy : public CardinalSplineTo {
public:
    static CardinalSplineBy* create(float duration, PointArray* points, float tension);

    CardinalSplineBy* clone() const override;
    CardinalSplineBy* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    CardinalSplineBy() = default;
    Vec2 positionAt(float t) const override;

    Vec2 _start;
};

// Catmull-Rom: a cardinal spline of tension 0.
class CatmullRomTo : public CardinalSplineTo {
public:
    static CatmullRomTo* create(float duration, PointArray* points);

    CatmullRomTo* clone() const override;
    CatmullRomTo* reverse() const override;

protected:
    CatmullRomTo() = default;
};

class CatmullRomBy : public CardinalSplineBy {
public:
    static CatmullRomBy* create(float duration, PointArray* points);

    CatmullRomBy* clone() const override;
    CatmullRomBy* reverse() const override;

protected:
    CatmullRomBy() = default;
};

}  // namespace engine
