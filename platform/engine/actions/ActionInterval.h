#pragma once
// Actions that take time, and the composites built from them.
//
// Timing, kept exact because game timings are given in seconds:
// - The first step() of an interval action only starts it: elapsed is 0 and it
//   applies update(0). Every later step adds its dt to elapsed.
// - The action completes in the step where elapsed reaches its duration; that
//   step applies update(1) exactly (not elapsed / duration). Elapsed time is
//   summed in double precision and counts as reaching the duration when it is
//   within 10 microseconds of it (relative for durations over a second), so
//   that float frame times such as 0.1 or 1/60 that add up to the duration
//   finish in that frame and not one frame later.
// - A zero-duration interval completes at its first step, with update(1).
// - Sequence, Spawn and Repeat map their own progress onto their children, so
//   time left over when one child finishes goes to the next one in the same
//   frame (a sequence of 0.25 s and 0.25 s stepped with dt 0.3 has run 0.05 s
//   of its second child).
// - Negative and NaN dt count as 0.
// - Actions added to the manager while it steps start at its next pass (see
//   ActionManager).

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    // Seconds since the first step (0 before it).
    float getElapsed() const { return static_cast<float>(_elapsed); }
    // Whether the first step has happened since the last start.
    bool isStarted() const { return !_firstTick; }
    // Sets the duration (see FiniteTimeAction::setDuration) and unstarts.
    bool initWithDuration(float duration);

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    ActionInterval() = default;
    // Whether elapsed has reached the duration (within the rounding allowance).
    bool reachedEnd() const;

    double _elapsed = 0.0;
    bool _firstTick = true;
};

// The given actions one after another. Null entries are skipped; an empty
// sequence is a zero-duration no-op. A child that repeats forever takes over
// when it is reached, and the children after it never run.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Sequence() override;

    std::vector<FiniteTimeAction*> getActions() const;

    Sequence* clone() const override;
    Sequence* reverse() const override;
    bool repeatsForever() const override { return _foreverIndex >= 0; }
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;

protected:
    Sequence() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    bool initWithActions(FiniteTimeAction* const* actions, std::size_t count);
    void startForeverChild(float leftover);

    struct Child {
        FiniteTimeAction* action;  // retained
        double end;                // end time, seconds from the start
        unsigned char ran;         // played to its end since the start
    };
    std::vector<Child> _children;
    int _foreverIndex = -1;                   // first child that repeats forever
    int _current = -1;                        // child being played, -1 before the first
    bool _inForever = false;                  // the forever child has taken over
};

// The given actions at the same time; the duration is the longest child's.
// Null entries are skipped. Children that repeat forever are stepped with every
// frame's dt, which makes the spawn itself repeat forever.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Spawn() override;

    const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

    Spawn* clone() const override;
    Spawn* reverse() const override;
    bool repeatsForever() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;

protected:
    Spawn() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> _actions;  // retained
    std::vector<unsigned char> _finished;     // child played to its end
    bool _hasForever = false;
};

// The inner action played `times` times (0 plays nothing). An inner action that
// repeats forever makes the repeat one that does too.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    FiniteTimeAction* getInnerAction() const { return _inner; }
    unsigned int getTimes() const { return _times; }
    // Loops played to their end since the start.
    unsigned int getCompletedLoops() const { return _completed; }

    Repeat* clone() const override;
    Repeat* reverse() const override;
    bool repeatsForever() const override { return _inner && _inner->repeatsForever() && _times > 0; }
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;

protected:
    Repeat() = default;
    bool initWithAction(FiniteTimeAction* action, unsigned int times);

    FiniteTimeAction* _inner = nullptr;  // retained
    unsigned int _times = 0;
    unsigned int _completed = 0;
    bool _innerRunning = false;
};

// The inner action restarted without end. When the inner action finishes
// within a frame, the time left over starts its next loop in that frame (at
// most one restart per frame, so a zero-duration inner action runs once per
// frame). Its duration is the inner action's, so it fits where a finite-time
// action is expected; driven through update(t) it plays one loop.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;

    FiniteTimeAction* getInnerAction() const { return _inner; }
    // Loops finished since the start.
    unsigned int getCompletedLoops() const { return _completed; }

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool repeatsForever() const override { return true; }
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;

protected:
    RepeatForever() = default;
    bool initWithAction(FiniteTimeAction* action);

    FiniteTimeAction* _inner = nullptr;  // retained
    ActionInterval* _innerInterval = nullptr;  // _inner when it is an interval
    unsigned int _completed = 0;
};

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float) override {}

protected:
    DelayTime() = default;
};

// ---------------------------------------------------------------- node changes
//
// The "by" actions change a property by a delta relative to its value at the
// start, and stack: when other actions or code move the node while one runs,
// the change made since its last update is kept (two MoveBy at once add up).
// The "to" actions go from the value at the start to the given value; their
// reverse() is null.

// Moves by a 2-D or 3-D delta.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    static MoveBy* create(float duration, const Vec3& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy() = default;
    bool initWithDuration(float duration, const Vec3& delta, bool is3D);

    Vec3 _delta;
    Vec3 _start;
    Vec3 _previous;
    bool _is3D = false;
};

// Moves to a 2-D or 3-D position.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    static MoveTo* create(float duration, const Vec3& position);

    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    MoveTo() = default;

    Vec3 _end;
};

// Scales to the given x, y and z scale.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    static ScaleTo* create(float duration, float scaleX, float scaleY, float scaleZ);

    ScaleTo* clone() const override;
    ScaleTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;
    bool initWithDuration(float duration, float sx, float sy, float sz, bool hasZ);

    Vec3 _end;    // final scale ("to"), or factors ("by")
    Vec3 _start;
    Vec3 _delta;
    bool _hasZ = false;  // z scale is driven too
};

// Multiplies the scale by the given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    static ScaleBy* create(float duration, float scaleX, float scaleY, float scaleZ);

    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    ScaleBy() = default;
};

// Rotates to an angle in degrees: one angle (rotation), two (rotation skew x
// and y) or three (3-D rotation). One and two angles take the shorter way
// round (the start angle is brought within 180 degrees of the end); 3-D
// angles go straight.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    static RotateTo* create(float duration, float angleX, float angleY);
    static RotateTo* create(float duration, const Vec3& angles);

    RotateTo* clone() const override;
    RotateTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    enum class Mode { Angle, Skew, ThreeD };
    RotateTo() = default;
    bool initWith(float duration, const Vec3& angles, Mode mode);

    Vec3 _end;
    Vec3 _start;
    Vec3 _delta;
    Mode _mode = Mode::Angle;
};

// Rotates by an angle in degrees (one, two or three, as RotateTo).
class RotateBy : public RotateTo {
public:
    static RotateBy* create(float duration, float angle);
    static RotateBy* create(float duration, float angleX, float angleY);
    static RotateBy* create(float duration, const Vec3& angles);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    RotateBy() = default;
};

// Skews to the given x and y skew angles in degrees.
class SkewTo : public ActionInterval {
public:
    static SkewTo* create(float duration, float skewX, float skewY);

    SkewTo* clone() const override;
    SkewTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    SkewTo() = default;
    bool initWith(float duration, float sx, float sy);

    Vec2 _end;
    Vec2 _start;
    Vec2 _delta;
};

// Skews by the given angles.
class SkewBy : public SkewTo {
public:
    static SkewBy* create(float duration, float deltaX, float deltaY);

    SkewBy* clone() const override;
    SkewBy* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    SkewBy() = default;
};

// Jumps along a straight line by a delta: `jumps` arcs of the given height.
// At progress t the position is start + delta * t, raised by
// height * 4 * f * (1 - f) where f is the fraction within the current jump.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy() = default;
    bool initWith(float duration, const Vec2& delta, float height, int jumps);

    Vec2 _delta;
    float _height = 0.f;
    int _jumps = 0;  // 0 or less: no arcs, a straight move
    Vec2 _start;
    Vec2 _previous;
};

// Jumps to a position.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);

    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    JumpTo() = default;

    Vec2 _end;
};

// Control points of a cubic Bezier curve.
struct BezierConfig {
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
    Vec2 endPosition;
};

// The point at t of the cubic Bezier curve p0, p1, p2, p3 (one coordinate):
// (1-t)^3 p0 + 3t(1-t)^2 p1 + 3t^2(1-t) p2 + t^3 p3.
float bezierAt(float p0, float p1, float p2, float p3, float t);

// Moves along a cubic Bezier curve whose control points are relative to the
// start position.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);

    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierBy() = default;
    bool initWith(float duration, const BezierConfig& config);

    BezierConfig _config;
    Vec2 _start;
    Vec2 _previous;
};

// Moves along a cubic Bezier curve through absolute control points.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);

    BezierTo* clone() const override;
    BezierTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    BezierTo() = default;

    BezierConfig _absolute;
};

// Fades the opacity to a value (0-255), rounding to the nearest step.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    FadeTo* clone() const override;
    FadeTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;
    bool initWith(float duration, uint8_t opacity);

    uint8_t _to = 255;
    uint8_t _from = 255;
};

// Fades to full opacity; its reverse fades out.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeIn() = default;
};

// Fades to zero opacity; its reverse fades in.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeOut() = default;
};

// Tints the colour to the given bytes.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);

    TintTo* clone() const override;
    TintTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintTo() = default;

    Color3B _to;
    Color3B _from;
};

// Tints the colour by signed deltas; each channel is clamped to 0-255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintBy() = default;

    int16_t _dr = 0, _dg = 0, _db = 0;
    Color3B _from;
};

// Blinks `blinks` times: the node is hidden during the first half of each
// blink period and shown during the second; it ends as visible as it began.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);

    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Blink() = default;

    int _times = 0;
    bool _originalVisible = true;
};

// Tweens a float from one value to another and hands each value to a function.
class ActionFloat : public ActionInterval {
public:
    using ActionFloatCallback = std::function<void(float value)>;
    static ActionFloat* create(float duration, float from, float to, ActionFloatCallback callback);

    ActionFloat* clone() const override;
    ActionFloat* reverse() const override;
    void update(float t) override;

protected:
    ActionFloat() = default;

    float _from = 0.f;
    float _to = 0.f;
    ActionFloatCallback _callback;
};

}  // namespace engine
