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

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    ActionInterval() = default;
    bool initWithDuration(float duration);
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

    const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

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
    void startForeverChild(float leftover);

    std::vector<FiniteTimeAction*> _actions;  // retained
    std::vector<double> _ends;                // end time of each child, seconds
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

}  // namespace engine
