// The action types that are actions of the engine's library: composites,
// moves, scales, rotations, skews, jumps, Bezier paths, fades, tints, blink,
// delay, camera orbit, splines, eases and remove-self.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/actions/ActionCamera.h"
#include "engine/actions/ActionCatmullRom.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Easing.h"
#include "orvelCore/effects/ActionFactories.h"

namespace kx::actionfactories {

namespace {

// A count of the data (repeats, jumps, blinks); below 0 means none.
unsigned int count(int value) { return value > 0 ? static_cast<unsigned int>(value) : 0u; }
// Limits before narrowing: 300 becomes 255 and -5 becomes 0, where a bare cast would wrap 300 to
// 44.
uint8_t byte(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }
// Same limiting for signed differences: 40000 becomes 32767 instead of wrapping to a negative
// number.
int16_t delta16(int value) { return static_cast<int16_t>(std::clamp<int>(value, INT16_MIN, INT16_MAX)); }

// The control points at positions first..last, leaving out every point whose
// x or y is -1; null when none is left.
engine::PointArray* controlPoints(const ActionFactoryArgs& a, int first, int last) {
    // A gap does not end the list: (0, 0), (-1, -1), (50, 20) gives two points in their order. One
    // -1 is enough to drop a point, so (-1, 30) goes too, and a path cannot use -1 as a
    // coordinate.
    std::vector<engine::Vec2> points;
    for (int p = first; p <= last; ++p) {
        const engine::Vec2& v = a.point(p);
        if (v.x != -1.f && v.y != -1.f) points.push_back(v);
    }
    return points.empty() ? nullptr : engine::PointArray::create(points);
}

// Position 0 is left for the duration. The points pass through unchanged; whether they are
// absolute or relative depends on the action built from them.
engine::BezierConfig bezier(const ActionFactoryArgs& a) {
    engine::BezierConfig c;
    c.controlPoint_1 = a.point(1);
    c.controlPoint_2 = a.point(2);
    c.endPosition = a.point(3);
    return c;
}

// An ease of the first child (further children are ignored).
template <class Ease>
engine::FiniteTimeAction* eased(const ActionFactoryArgs& a) {
    // Without a child there is nothing to ease, so the result is null and create is not called.
    engine::FiniteTimeAction* inner = a.firstChild();
    return inner ? Ease::create(inner) : nullptr;
}

// Like eased, but for eases that also take a period. The period is the engine's constant, so the
// data cannot set it.
template <class Ease>
engine::FiniteTimeAction* elastic(const ActionFactoryArgs& a) {
    engine::FiniteTimeAction* inner = a.firstChild();
    return inner ? Ease::create(inner, engine::easing::kDefaultElasticPeriod) : nullptr;
}

}  // namespace

// Children run one after the other in data order. An empty list gives null, which the caller has
// to expect.
engine::FiniteTimeAction* sequence(const ActionFactoryArgs& a) {
    return a.children.empty() ? nullptr : engine::Sequence::create(a.children);
}

// Children run at the same time, so the action lasts as long as its longest child.
engine::FiniteTimeAction* spawn(const ActionFactoryArgs& a) {
    return a.children.empty() ? nullptr : engine::Spawn::create(a.children);
}

// Uses the first child only; to repeat several actions, the data has to wrap them in one
// composite.
engine::FiniteTimeAction* repeatForever(const ActionFactoryArgs& a) {
    engine::FiniteTimeAction* inner = a.firstChild();
    return inner ? engine::RepeatForever::create(inner) : nullptr;
}

// The number of runs is at position 0, which holds the duration in the timed actions below. A
// negative number becomes 0.
engine::FiniteTimeAction* repeat(const ActionFactoryArgs& a) {
    engine::FiniteTimeAction* inner = a.firstChild();
    return inner ? engine::Repeat::create(inner, count(a.integer(0))) : nullptr;
}

// Duration at position 0, point at 1. The To form ends at that point, the By form moves by it from
// wherever the node is.
engine::FiniteTimeAction* moveTo(const ActionFactoryArgs& a) { return engine::MoveTo::create(a.fraction(0), a.point(1)); }
engine::FiniteTimeAction* moveBy(const ActionFactoryArgs& a) { return engine::MoveBy::create(a.fraction(0), a.point(1)); }

engine::FiniteTimeAction* scaleTo(const ActionFactoryArgs& a) {
    return engine::ScaleTo::create(a.fraction(0), a.fraction(1), a.fraction(2));
}
// The factors multiply the current scale: a node at 2 with factor 1.5 ends at 3, while scaleTo
// would end at 1.5.
engine::FiniteTimeAction* scaleBy(const ActionFactoryArgs& a) {
    return engine::ScaleBy::create(a.fraction(0), a.fraction(1), a.fraction(2));
}

// All three angles come from the single position 1.
engine::FiniteTimeAction* rotateTo(const ActionFactoryArgs& a) {
    return engine::RotateTo::create(a.fraction(0), a.vector3(1));
}
engine::FiniteTimeAction* rotateBy(const ActionFactoryArgs& a) {
    return engine::RotateBy::create(a.fraction(0), a.vector3(1));
}

engine::FiniteTimeAction* skewTo(const ActionFactoryArgs& a) {
    return engine::SkewTo::create(a.fraction(0), a.fraction(1), a.fraction(2));
}
engine::FiniteTimeAction* skewBy(const ActionFactoryArgs& a) {
    return engine::SkewBy::create(a.fraction(0), a.fraction(1), a.fraction(2));
}

// Target at 1, height at 2, number of jumps at 3. Passing through count turns a negative number
// into 0 before it becomes an int again.
engine::FiniteTimeAction* jumpTo(const ActionFactoryArgs& a) {
    return engine::JumpTo::create(a.fraction(0), a.point(1), a.fraction(2), static_cast<int>(count(a.integer(3))));
}
engine::FiniteTimeAction* jumpBy(const ActionFactoryArgs& a) {
    return engine::JumpBy::create(a.fraction(0), a.point(1), a.fraction(2), static_cast<int>(count(a.integer(3))));
}

engine::FiniteTimeAction* bezierTo(const ActionFactoryArgs& a) { return engine::BezierTo::create(a.fraction(0), bezier(a)); }
engine::FiniteTimeAction* bezierBy(const ActionFactoryArgs& a) { return engine::BezierBy::create(a.fraction(0), bezier(a)); }

engine::FiniteTimeAction* fadeIn(const ActionFactoryArgs& a) { return engine::FadeIn::create(a.fraction(0)); }
engine::FiniteTimeAction* fadeOut(const ActionFactoryArgs& a) { return engine::FadeOut::create(a.fraction(0)); }
engine::FiniteTimeAction* fadeTo(const ActionFactoryArgs& a) {
    // Opacity is limited to 0 to 255.
    return engine::FadeTo::create(a.fraction(0), byte(a.integer(1)));
}

engine::FiniteTimeAction* tintTo(const ActionFactoryArgs& a) {
    return engine::TintTo::create(a.fraction(0), byte(a.integer(1)), byte(a.integer(2)), byte(a.integer(3)));
}
// Differences may be negative, to darken a channel, so they go through delta16; byte would turn
// -40 into 0.
engine::FiniteTimeAction* tintBy(const ActionFactoryArgs& a) {
    return engine::TintBy::create(a.fraction(0), delta16(a.integer(1)), delta16(a.integer(2)), delta16(a.integer(3)));
}

// The number of blinks is at position 1, with negative values taken as 0.
engine::FiniteTimeAction* blink(const ActionFactoryArgs& a) {
    return engine::Blink::create(a.fraction(0), static_cast<int>(count(a.integer(1))));
}

engine::FiniteTimeAction* delay(const ActionFactoryArgs& a) { return engine::DelayTime::create(a.fraction(0)); }

// Seven plain fractions are handed over in data order, so the data must follow the parameter order
// of OrbitCamera::create.
engine::FiniteTimeAction* orbitCamera(const ActionFactoryArgs& a) {
    return engine::OrbitCamera::create(a.fraction(0), a.fraction(1), a.fraction(2), a.fraction(3), a.fraction(4),
                                       a.fraction(5), a.fraction(6));
}

// Cardinal splines: tension at 1, control points at 2 to 11.
engine::FiniteTimeAction* cardinalSplineTo(const ActionFactoryArgs& a) {
    // Points start at 2 because the tension takes position 1, which leaves room for up to ten.
    // With no usable point the result is null.
    engine::PointArray* points = controlPoints(a, 2, 11);
    return points ? engine::CardinalSplineTo::create(a.fraction(0), points, a.fraction(1)) : nullptr;
}
engine::FiniteTimeAction* cardinalSplineBy(const ActionFactoryArgs& a) {
    engine::PointArray* points = controlPoints(a, 2, 11);
    return points ? engine::CardinalSplineBy::create(a.fraction(0), points, a.fraction(1)) : nullptr;
}

// Catmull-Rom splines: control points at 1 to 10.
engine::FiniteTimeAction* catmullRomTo(const ActionFactoryArgs& a) {
    // This spline takes no tension from the data, so its points start one position earlier, again
    // up to ten.
    engine::PointArray* points = controlPoints(a, 1, 10);
    return points ? engine::CatmullRomTo::create(a.fraction(0), points) : nullptr;
}
engine::FiniteTimeAction* catmullRomBy(const ActionFactoryArgs& a) {
    engine::PointArray* points = controlPoints(a, 1, 10);
    return points ? engine::CatmullRomBy::create(a.fraction(0), points) : nullptr;
}

// The ease reads no values of its own: the duration is that of the child it wraps.
engine::FiniteTimeAction* bounceIn(const ActionFactoryArgs& a) { return eased<engine::EaseBounceIn>(a); }
engine::FiniteTimeAction* bounceOut(const ActionFactoryArgs& a) { return eased<engine::EaseBounceOut>(a); }
engine::FiniteTimeAction* bounceInOut(const ActionFactoryArgs& a) { return eased<engine::EaseBounceInOut>(a); }
engine::FiniteTimeAction* backIn(const ActionFactoryArgs& a) { return eased<engine::EaseBackIn>(a); }
engine::FiniteTimeAction* backOut(const ActionFactoryArgs& a) { return eased<engine::EaseBackOut>(a); }
engine::FiniteTimeAction* backInOut(const ActionFactoryArgs& a) { return eased<engine::EaseBackInOut>(a); }
engine::FiniteTimeAction* elasticIn(const ActionFactoryArgs& a) { return elastic<engine::EaseElasticIn>(a); }
engine::FiniteTimeAction* elasticOut(const ActionFactoryArgs& a) { return elastic<engine::EaseElasticOut>(a); }
engine::FiniteTimeAction* elasticInOut(const ActionFactoryArgs& a) { return elastic<engine::EaseElasticInOut>(a); }
engine::FiniteTimeAction* exponentialIn(const ActionFactoryArgs& a) { return eased<engine::EaseExponentialIn>(a); }
engine::FiniteTimeAction* exponentialOut(const ActionFactoryArgs& a) { return eased<engine::EaseExponentialOut>(a); }
engine::FiniteTimeAction* exponentialInOut(const ActionFactoryArgs& a) {
    return eased<engine::EaseExponentialInOut>(a);
}
engine::FiniteTimeAction* sineIn(const ActionFactoryArgs& a) { return eased<engine::EaseSineIn>(a); }
engine::FiniteTimeAction* sineOut(const ActionFactoryArgs& a) { return eased<engine::EaseSineOut>(a); }
engine::FiniteTimeAction* sineInOut(const ActionFactoryArgs& a) { return eased<engine::EaseSineInOut>(a); }

// Reads nothing from the data. The true asks for cleanup, which also stops the node's other
// actions, so in a sequence this belongs at the end.
engine::FiniteTimeAction* removeSelf(const ActionFactoryArgs&) { return engine::RemoveSelf::create(true); }

}  // namespace kx::actionfactories
