// The interval actions that change a node's properties.

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

Vec2 xy(const Vec3& v) { return Vec2(v.x, v.y); }

// Converting a float outside the byte range is undefined, so the limits are handled before the
// cast. Values in between are rounded: 127.5 becomes 128.
uint8_t toByte(float v) {
    if (!(v > 0.f)) return 0;  // NaN too
    if (v >= 255.f) return 255;
    return static_cast<uint8_t>(std::lround(v));
}

// Does not clamp t: an easing that overshoots gives values beyond a or b, which toByte then limits
// for colors and opacity.
float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// ---------------------------------------------------------------- MoveBy / MoveTo

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    // The false flag makes update() leave the node's z alone; the 0 here is only a filler.
    auto* a = new MoveBy();
    return autoreleaseIfInited(a, a->initWithDuration(duration, Vec3(delta.x, delta.y, 0.f), false));
}

MoveBy* MoveBy::create(float duration, const Vec3& delta) {
    auto* a = new MoveBy();
    return autoreleaseIfInited(a, a->initWithDuration(duration, delta, true));
}

// MoveTo uses this too, with a zero delta that it fills in when it starts.
bool MoveBy::initWithDuration(float duration, const Vec3& delta, bool is3D) {
    ActionInterval::initWithDuration(duration);
    _delta = delta;
    _is3D = is3D;
    return true;
}

MoveBy* MoveBy::clone() const {
    auto* a = new MoveBy();
    return autoreleaseIfInited(a, a->initWithDuration(_duration, _delta, _is3D));
}

MoveBy* MoveBy::reverse() const {
    auto* a = new MoveBy();
    return autoreleaseIfInited(a, a->initWithDuration(_duration, -_delta, _is3D));
}

// Both fields begin equal, so the first update() sees no outside movement.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _start = _previous = target->getPosition3D();
}

// Works from the difference between where the node is and where the last step left it. With start
// 0 and delta 100, t = 0.5 puts the node at 50; if other code moves it to 60, the start becomes 10
// and t = 0.6 gives 70. Several moves can therefore run on one node and add up.
void MoveBy::update(float t) {
    if (!_target) return;
    const Vec3 current = _target->getPosition3D();
    _start += current - _previous;  // keep what others changed meanwhile
    Vec3 p = _start + _delta * t;
    if (_is3D) {
        _target->setPosition3D(p);
    } else {
        // setPosition gets only x and y, so the remembered z must be the node's own or the next
        // step would count a false shift.
        p.z = current.z;
        _target->setPosition(xy(p));
    }
    // Must be what was just applied, or the action would take its own step for an outside change.
    _previous = p;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    a->_end = Vec3(position.x, position.y, 0.f);
    return autoreleaseIfInited(a, a->initWithDuration(duration, Vec3(), false));
}

MoveTo* MoveTo::create(float duration, const Vec3& position) {
    auto* a = new MoveTo();
    a->_end = position;
    return autoreleaseIfInited(a, a->initWithDuration(duration, Vec3(), true));
}

// Copies the destination, not the delta, so a clone taken while this action runs still heads for
// the same point from wherever its own target starts.
MoveTo* MoveTo::clone() const {
    auto* a = new MoveTo();
    a->_end = _end;
    return autoreleaseIfInited(a, a->initWithDuration(_duration, Vec3(), _is3D));
}

// The delta depends on _start, which the base call records, so that call comes first. Going from
// 30 to 100 gives 70. Outside movement during the run still shifts the point where the node ends.
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    if (!target) return;
    _delta = _end - _start;
    if (!_is3D) _delta.z = 0.f;
}

// ---------------------------------------------------------------- ScaleTo / ScaleBy

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

// Without a z argument the stored 1 is a filler and the node's z scale is left untouched; the
// single-scale form comes through here as well.
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    return autoreleaseIfInited(a, a->initWithDuration(duration, scaleX, scaleY, 1.f, false));
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY, float scaleZ) {
    auto* a = new ScaleTo();
    return autoreleaseIfInited(a, a->initWithDuration(duration, scaleX, scaleY, scaleZ, true));
}

bool ScaleTo::initWithDuration(float duration, float sx, float sy, float sz, bool hasZ) {
    ActionInterval::initWithDuration(duration);
    _end = Vec3(sx, sy, sz);
    _hasZ = hasZ;
    return true;
}

ScaleTo* ScaleTo::clone() const {
    auto* a = new ScaleTo();
    return autoreleaseIfInited(a, a->initWithDuration(_duration, _end.x, _end.y, _end.z, _hasZ));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    _start = Vec3(target->getScaleX(), target->getScaleY(), target->getScaleZ());
    _delta = _end - _start;
}

// Writes values computed from the scale at the start, so unlike a move it overwrites scale changes
// made by others during the run.
void ScaleTo::update(float t) {
    if (!_target) return;
    _target->setScaleX(_start.x + _delta.x * t);
    _target->setScaleY(_start.y + _delta.y * t);
    if (_hasZ) _target->setScaleZ(_start.z + _delta.z * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleBy();
    return autoreleaseIfInited(a, a->initWithDuration(duration, scaleX, scaleY, 1.f, false));
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY, float scaleZ) {
    auto* a = new ScaleBy();
    return autoreleaseIfInited(a, a->initWithDuration(duration, scaleX, scaleY, scaleZ, true));
}

// In this class _end holds the factors, not a final scale, so they can be passed on unchanged.
ScaleBy* ScaleBy::clone() const {
    auto* a = new ScaleBy();
    return autoreleaseIfInited(a, a->initWithDuration(_duration, _end.x, _end.y, _end.z, _hasZ));
}

// A zero factor cannot be undone: no reverse.
ScaleBy* ScaleBy::reverse() const {
    if (_end.x == 0.f || _end.y == 0.f || (_hasZ && _end.z == 0.f)) return nullptr;
    // The reverse scales by the reciprocals: a factor of 2 becomes 0.5. An unused z stays 1.
    auto* a = new ScaleBy();
    return autoreleaseIfInited(
        a, a->initWithDuration(_duration, 1.f / _end.x, 1.f / _end.y, _hasZ ? 1.f / _end.z : 1.f, _hasZ));
}

// Replaces the base delta, which treated the factors as a final scale. A start of 2 with factor 3
// gives a delta of 4 and ends at 6.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    if (!target) return;
    _delta = Vec3(_start.x * _end.x - _start.x, _start.y * _end.y - _start.y, _start.z * _end.z - _start.z);
}

// ---------------------------------------------------------------- RotateTo / RotateBy

namespace {
// end - start brought into [-180, 180].
float shorterWay(float start, float end) { return std::remainder(end - start, 360.f); }
}  // namespace

// The mode decides which components count and which node properties are read and written; here
// only x is used.
RotateTo* RotateTo::create(float duration, float angle) {
    auto* a = new RotateTo();
    return autoreleaseIfInited(a, a->initWith(duration, Vec3(angle, 0.f, 0.f), Mode::Angle));
}

RotateTo* RotateTo::create(float duration, float angleX, float angleY) {
    auto* a = new RotateTo();
    return autoreleaseIfInited(a, a->initWith(duration, Vec3(angleX, angleY, 0.f), Mode::Skew));
}

RotateTo* RotateTo::create(float duration, const Vec3& angles) {
    auto* a = new RotateTo();
    return autoreleaseIfInited(a, a->initWith(duration, angles, Mode::ThreeD));
}

bool RotateTo::initWith(float duration, const Vec3& angles, Mode mode) {
    ActionInterval::initWithDuration(duration);
    _end = angles;
    _mode = mode;
    return true;
}

RotateTo* RotateTo::clone() const {
    auto* a = new RotateTo();
    return autoreleaseIfInited(a, a->initWith(_duration, _end, _mode));
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    switch (_mode) {
        case Mode::Angle:
            _start = Vec3(target->getRotation(), 0.f, 0.f);
            // From 350 to 10 the delta is 20, not -340, so the node turns on through 360 and
            // finishes at 370, the same direction as 10.
            _delta = Vec3(shorterWay(_start.x, _end.x), 0.f, 0.f);
            break;
        case Mode::Skew:
            _start = Vec3(target->getRotationSkewX(), target->getRotationSkewY(), 0.f);
            // The two axes are shortened separately and may turn in opposite directions.
            _delta = Vec3(shorterWay(_start.x, _end.x), shorterWay(_start.y, _end.y), 0.f);
            break;
        case Mode::ThreeD:
            _start = target->getRotation3D();
            // The 3D angles take the plain difference: from 350 to 10 the node turns back by 340.
            _delta = _end - _start;
            break;
    }
}

void RotateTo::update(float t) {
    if (!_target) return;
    const Vec3 r = _start + _delta * t;
    switch (_mode) {
        case Mode::Angle:
            _target->setRotation(r.x);
            break;
        case Mode::Skew:
            _target->setRotationSkewX(r.x);
            _target->setRotationSkewY(r.y);
            break;
        case Mode::ThreeD:
            _target->setRotation3D(r);
            break;
    }
}

RotateBy* RotateBy::create(float duration, float angle) {
    auto* a = new RotateBy();
    return autoreleaseIfInited(a, a->initWith(duration, Vec3(angle, 0.f, 0.f), Mode::Angle));
}

RotateBy* RotateBy::create(float duration, float angleX, float angleY) {
    auto* a = new RotateBy();
    return autoreleaseIfInited(a, a->initWith(duration, Vec3(angleX, angleY, 0.f), Mode::Skew));
}

RotateBy* RotateBy::create(float duration, const Vec3& angles) {
    auto* a = new RotateBy();
    return autoreleaseIfInited(a, a->initWith(duration, angles, Mode::ThreeD));
}

RotateBy* RotateBy::clone() const {
    auto* a = new RotateBy();
    return autoreleaseIfInited(a, a->initWith(_duration, _end, _mode));
}

RotateBy* RotateBy::reverse() const {
    auto* a = new RotateBy();
    return autoreleaseIfInited(a, a->initWith(_duration, -_end, _mode));
}

// The base call is needed for _start, but its shortened delta is replaced by the full angle, so a
// turn by 720 makes two whole rounds.
void RotateBy::startWithTarget(Node* target) {
    RotateTo::startWithTarget(target);
    _delta = _end;
}

// ---------------------------------------------------------------- SkewTo / SkewBy

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
    auto* a = new SkewTo();
    return autoreleaseIfInited(a, a->initWith(duration, skewX, skewY));
}

bool SkewTo::initWith(float duration, float sx, float sy) {
    ActionInterval::initWithDuration(duration);
    _end = Vec2(sx, sy);
    return true;
}

SkewTo* SkewTo::clone() const { return SkewTo::create(_duration, _end.x, _end.y); }

// Skew angles are not brought to the shorter way; the plain difference is used.
void SkewTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    _start = Vec2(target->getSkewX(), target->getSkewY());
    _delta = _end - _start;
}

void SkewTo::update(float t) {
    if (!_target) return;
    _target->setSkewX(_start.x + _delta.x * t);
    _target->setSkewY(_start.y + _delta.y * t);
}

SkewBy* SkewBy::create(float duration, float deltaX, float deltaY) {
    auto* a = new SkewBy();
    return autoreleaseIfInited(a, a->initWith(duration, deltaX, deltaY));
}

SkewBy* SkewBy::clone() const { return SkewBy::create(_duration, _end.x, _end.y); }

SkewBy* SkewBy::reverse() const { return SkewBy::create(_duration, -_end.x, -_end.y); }

// Here _end holds the change itself, so it replaces the difference that the base call computed.
void SkewBy::startWithTarget(Node* target) {
    SkewTo::startWithTarget(target);
    _delta = _end;
}

// ---------------------------------------------------------------- JumpBy / JumpTo

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* a = new JumpBy();
    return autoreleaseIfInited(a, a->initWith(duration, delta, height, jumps));
}

bool JumpBy::initWith(float duration, const Vec2& delta, float height, int jumps) {
    ActionInterval::initWithDuration(duration);
    _delta = delta;
    _height = height;
    _jumps = jumps;
    return true;
}

JumpBy* JumpBy::clone() const { return JumpBy::create(_duration, _delta, _height, _jumps); }

// Only the travel is negated. The height keeps its sign, so the way back arcs to the same side.
JumpBy* JumpBy::reverse() const { return JumpBy::create(_duration, -_delta, _height, _jumps); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _start = _previous = target->getPosition();
}

void JumpBy::update(float t) {
    if (!_target) return;
    float lift = 0.f;
    // With no jumps the node just slides along a straight line.
    if (_jumps > 0) {
        // f is the progress within the current jump, and 4f(1 - f) is a parabola that is 0 at both
        // ends and 1 in the middle. With height 50 and 2 jumps, t = 0.25 lifts by 50 and t = 0.5
        // by 0. At t = 1 f wraps to 0, so the node lands exactly on its end.
        const float f = std::fmod(t * static_cast<float>(_jumps), 1.f);
        lift = _height * 4.f * f * (1.f - f);
    }
    const Vec2 current = _target->getPosition();
    _start += current - _previous;
    const Vec2 p = _start + Vec2(_delta.x * t, _delta.y * t + lift);
    _target->setPosition(p);
    // Includes the lift, so the next step does not mistake the jump itself for outside movement.
    _previous = p;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* a = new JumpTo();
    a->_end = position;
    return autoreleaseIfInited(a, a->initWith(duration, Vec2(), height, jumps));
}

JumpTo* JumpTo::clone() const { return JumpTo::create(_duration, _end, _height, _jumps); }

// The travel can only be worked out once the base has read the start position.
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    if (target) _delta = _end - _start;
}

// ---------------------------------------------------------------- BezierBy / BezierTo

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* a = new BezierBy();
    return autoreleaseIfInited(a, a->initWith(duration, config));
}

bool BezierBy::initWith(float duration, const BezierConfig& config) {
    ActionInterval::initWithDuration(duration);
    _config = config;
    return true;
}

BezierBy* BezierBy::clone() const { return BezierBy::create(_duration, _config); }

// Walks the same curve from its far end: the control points swap places and are measured from the
// old end. On one axis, points 10 and 30 with end 40 become -10 and -30 with end -40.
BezierBy* BezierBy::reverse() const {
    BezierConfig r;
    r.controlPoint_1 = _config.controlPoint_2 - _config.endPosition;
    r.controlPoint_2 = _config.controlPoint_1 - _config.endPosition;
    r.endPosition = -_config.endPosition;
    return BezierBy::create(_duration, r);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _start = _previous = target->getPosition();
}

void BezierBy::update(float t) {
    if (!_target) return;
    const BezierConfig& c = _config;
    // The curve begins at 0 because the points are offsets from the start position, which is added
    // below.
    const Vec2 offset(bezierAt(0.f, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, t),
                      bezierAt(0.f, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, t));
    const Vec2 current = _target->getPosition();
    _start += current - _previous;
    const Vec2 p = _start + offset;
    _target->setPosition(p);
    _previous = p;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* a = new BezierTo();
    // Kept apart from _config, which startWithTarget() overwrites with offsets. Clones and later
    // starts need the absolute points.
    a->_absolute = config;
    return autoreleaseIfInited(a, a->initWith(duration, config));
}

BezierTo* BezierTo::clone() const { return BezierTo::create(_duration, _absolute); }

// Recomputes the offsets from _absolute at every start, so running the action again from another
// position still ends at the given point.
void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    if (!target) return;
    _config.controlPoint_1 = _absolute.controlPoint_1 - _start;
    _config.controlPoint_2 = _absolute.controlPoint_2 - _start;
    _config.endPosition = _absolute.endPosition - _start;
}

// ---------------------------------------------------------------- fades

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    return autoreleaseIfInited(a, a->initWith(duration, opacity));
}

bool FadeTo::initWith(float duration, uint8_t opacity) {
    ActionInterval::initWithDuration(duration);
    _to = opacity;
    return true;
}

FadeTo* FadeTo::clone() const { return FadeTo::create(_duration, _to); }

// The fade begins at the node's current opacity, so a fade to 255 changes nothing on a node that
// is already opaque.
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (_target) _target->setOpacity(toByte(lerp(_from, _to, t)));
}

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    return autoreleaseIfInited(a, a->initWith(duration, 255));
}

FadeIn* FadeIn::clone() const { return FadeIn::create(_duration); }

// Fades to 0, whatever opacity the node had before this action ran.
FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    return autoreleaseIfInited(a, a->initWith(duration, 0));
}

FadeOut* FadeOut::clone() const { return FadeOut::create(_duration); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

// ---------------------------------------------------------------- tints

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* a = new TintTo();
    a->_to = color;
    return autoreleaseIfInited(a, a->initWithDuration(duration));
}

TintTo* TintTo::clone() const { return TintTo::create(_duration, _to); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _from = target->getColor();
}

// Channels are blended and rounded separately; an overshooting t stays within 0 to 255 through
// toByte.
void TintTo::update(float t) {
    if (!_target) return;
    _target->setColor(Color3B(toByte(lerp(_from.r, _to.r, t)), toByte(lerp(_from.g, _to.g, t)),
                              toByte(lerp(_from.b, _to.b, t))));
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    auto* a = new TintBy();
    a->_dr = deltaRed;
    a->_dg = deltaGreen;
    a->_db = deltaBlue;
    return autoreleaseIfInited(a, a->initWithDuration(duration));
}

TintBy* TintBy::clone() const { return TintBy::create(_duration, _dr, _dg, _db); }

TintBy* TintBy::reverse() const {
    // Negating -32768 gives 32768, which does not fit in int16_t, so it is cut to 32767. The sum
    // is done in int to avoid overflow.
    auto neg = [](int16_t v) { return static_cast<int16_t>(std::min(32767, -static_cast<int>(v))); };
    return TintBy::create(_duration, neg(_dr), neg(_dg), neg(_db));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _from = target->getColor();
}

// Limits the result, not the delta: 200 + 100 ends at 255. A reverse by -100 from there gives 155,
// so a tint that hit a limit is not fully undone.
void TintBy::update(float t) {
    if (!_target) return;
    _target->setColor(Color3B(toByte(_from.r + _dr * t), toByte(_from.g + _dg * t), toByte(_from.b + _db * t)));
}

// ---------------------------------------------------------------- Blink

Blink* Blink::create(float duration, int blinks) {
    auto* a = new Blink();
    a->_times = blinks;
    return autoreleaseIfInited(a, a->initWithDuration(duration));
}

Blink* Blink::clone() const { return Blink::create(_duration, _times); }

// Blinking has no direction, so the reverse is just a copy.
Blink* Blink::reverse() const { return Blink::create(_duration, _times); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _originalVisible = target->isVisible();
}

// The restore uses _target, so it runs before the base stop(). ActionManager does not call stop()
// when an action is removed early; the node then keeps the visibility of its last step.
void Blink::stop() {
    if (_target) _target->setVisible(_originalVisible);
    ActionInterval::stop();
}

void Blink::update(float t) {
    // Written as a negation so that NaN is skipped along with negative progress; the count check
    // keeps the division below from dividing by 0.
    if (!_target || _times <= 0 || !(t >= 0.f)) return;
    // Ends in the state found at the start, so a node that was hidden is hidden again.
    if (t >= 1.f) {
        _target->setVisible(_originalVisible);
        return;
    }
    const float slice = 1.f / static_cast<float>(_times);
    const float m = std::fmod(t, slice);
    // Each blink hides the node for the first half of its slice and shows it for the second. With
    // 2 blinks a slice is 0.5: t = 0.1 is hidden, t = 0.3 is shown.
    _target->setVisible(m >= slice / 2.f);
}

// ---------------------------------------------------------------- ActionFloat

ActionFloat* ActionFloat::create(float duration, float from, float to, ActionFloatCallback callback) {
    auto* a = new ActionFloat();
    a->_from = from;
    a->_to = to;
    a->_callback = std::move(callback);
    return autoreleaseIfInited(a, a->initWithDuration(duration));
}

ActionFloat* ActionFloat::clone() const { return ActionFloat::create(_duration, _from, _to, _callback); }

// Swaps the two ends and keeps the callback, so the same receiver sees the values run backwards.
ActionFloat* ActionFloat::reverse() const { return ActionFloat::create(_duration, _to, _from, _callback); }

// Needs no target, only a callback; an empty one is skipped. From 10 to 20, t = 0.25 reports 12.5.
void ActionFloat::update(float t) {
    if (_callback) _callback(lerp(_from, _to, t));
}

}  // namespace engine
