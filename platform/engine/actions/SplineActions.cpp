// The spline actions.

#include "engine/actions/ActionCatmullRom.h"

#include "engine/scene/Node.h"

namespace engine {

// ---------------------------------------------------------------- CardinalSplineTo

namespace {

// The points reversed and made relative to the old last point, so that a
// relative path played backwards returns to where it began.
PointArray* reverseRelative(const PointArray* p) {
    const auto& pts = p->getControlPoints();
    std::vector<Vec2> r;
    r.reserve(pts.size());
    // back() on an empty vector is undefined, so an empty path uses a default Vec2 instead.
    const Vec2 last = pts.empty() ? Vec2() : pts.back();
    // Points (0,0), (10,0), (10,5) become (0,0), (0,-5), (-10,-5): the old end turns into the zero
    // offset and the last offset undoes the whole forward move.
    for (auto it = pts.rbegin(); it != pts.rend(); ++it) r.push_back(*it - last);
    return PointArray::create(r);
}
}  // namespace

CardinalSplineTo* CardinalSplineTo::create(float duration, PointArray* points, float tension) {
    auto* a = new CardinalSplineTo();
    return autoreleaseIfInited(a, a->initWith(duration, points, tension));
}

CardinalSplineTo::~CardinalSplineTo() { safeRelease(_points); }

bool CardinalSplineTo::initWith(float duration, PointArray* points, float tension) {
    // Refusing an empty path here, before anything is retained, means an initialised action has at
    // least one control point to evaluate.
    if (!points || points->count() == 0) return false;
    ActionInterval::initWithDuration(duration);
    // This reference is balanced by the safeRelease in the destructor.
    points->retain();
    _points = points;
    _tension = tension;
    return true;
}

CardinalSplineTo* CardinalSplineTo::clone() const { return create(_duration, _points->clone(), _tension); }

// The points are absolute positions, so reversing their order is enough; the By variants must also
// shift them.
CardinalSplineTo* CardinalSplineTo::reverse() const { return create(_duration, _points->reverse(), _tension); }

void CardinalSplineTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _accumulated = Vec2();
    if (target) _previous = target->getPosition();
}

Vec2 CardinalSplineTo::positionAt(float t) const {
    return cardinalSplinePathAt(_points->getControlPoints(), _tension, t);
}

void CardinalSplineTo::update(float t) {
    if (!_target) return;
    // _previous is the position this action last wrote, so any difference now was made by
    // something else. If the node was left at (100,0) and is found at (105,0), (5,0) joins
    // _accumulated and shifts every later point of the run, letting other movement combine with
    // the spline.
    _accumulated += _target->getPosition() - _previous;
    const Vec2 p = positionAt(t) + _accumulated;
    _target->setPosition(p);
    // Stored with the offset included, otherwise the next update would count the same shift again.
    _previous = p;
}

// ---------------------------------------------------------------- CardinalSplineBy

CardinalSplineBy* CardinalSplineBy::create(float duration, PointArray* points, float tension) {
    auto* a = new CardinalSplineBy();
    return autoreleaseIfInited(a, a->initWith(duration, points, tension));
}

CardinalSplineBy* CardinalSplineBy::clone() const { return create(_duration, _points->clone(), _tension); }

CardinalSplineBy* CardinalSplineBy::reverse() const { return create(_duration, reverseRelative(_points), _tension); }

void CardinalSplineBy::startWithTarget(Node* target) {
    CardinalSplineTo::startWithTarget(target);
    // Read at each start, so a repeated run continues from where the node then stands.
    if (target) _start = target->getPosition();
}

// Control points are offsets here: with _start (100,50), a path value of (10,0) gives (110,50).
Vec2 CardinalSplineBy::positionAt(float t) const { return _start + CardinalSplineTo::positionAt(t); }

// ---------------------------------------------------------------- Catmull-Rom

CatmullRomTo* CatmullRomTo::create(float duration, PointArray* points) {
    auto* a = new CatmullRomTo();
    // A cardinal spline with tension 0 is a Catmull-Rom spline, so the inherited evaluation serves
    // unchanged.
    return autoreleaseIfInited(a, a->initWith(duration, points, 0.f));
}

CatmullRomTo* CatmullRomTo::clone() const { return create(_duration, _points->clone()); }

CatmullRomTo* CatmullRomTo::reverse() const { return create(_duration, _points->reverse()); }

CatmullRomBy* CatmullRomBy::create(float duration, PointArray* points) {
    auto* a = new CatmullRomBy();
    return autoreleaseIfInited(a, a->initWith(duration, points, 0.f));
}

// Overridden so that the copy is a CatmullRomBy and not the base type.
CatmullRomBy* CatmullRomBy::clone() const { return create(_duration, _points->clone()); }

CatmullRomBy* CatmullRomBy::reverse() const { return create(_duration, reverseRelative(_points)); }

}  // namespace engine
