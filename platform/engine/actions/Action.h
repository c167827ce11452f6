#pragma once
// Actions: time-driven changes applied to a node.
//
// An action is bound to its target by startWithTarget(), advanced by step(dt)
// once per frame by the ActionManager, and asked isDone() after every step; a
// finished action gets stop() and is dropped by the manager. update(t) applies
// the action's state at progress t (0 = start, 1 = end); composite actions and
// ease wrappers drive their inner actions through update(t) directly, so t may
// leave [0, 1] under overshooting eases.
//
// clone() returns a fresh, unstarted copy and reverse() the action played
// backwards (null for actions without a meaningful reverse, such as the "to"
// actions); both results are autoreleased, like create().

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    virtual Action* reverse() const { return nullptr; }

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    // Unbinds the target; the original target stays known.
    virtual void stop();
    virtual void step(float dt);
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    void setOriginalTarget(Node* target) { _originalTarget = target; }

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    Node* _originalTarget = nullptr;
    Node* _target = nullptr;
    int _tag = INVALID_TAG;
};

// An action with a known duration in seconds.
class FiniteTimeAction : public Action {
public:
    // Longest duration kept (about 31 years); longer ones, infinity included,
    // are cut to it so that progress arithmetic stays finite.
    static constexpr float kMaxDuration = 1e9f;

    float getDuration() const { return _duration; }
    // Negative and NaN durations count as 0.
    void setDuration(float duration) {
        _duration = duration > 0.f ? (duration < kMaxDuration ? duration : kMaxDuration) : 0.f;
    }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

    // True for actions that never finish when stepped (a repeat-forever, or a
    // composite holding one). Their duration covers their finite part only:
    // one loop for a repeat-forever, the children before the endless one for
    // a sequence, the finite children for a spawn.
    virtual bool repeatsForever() const { return false; }

protected:
    FiniteTimeAction() = default;

    float _duration = 0.f;
};

class ActionInterval;

// Plays an interval action at a changed rate (2 = twice as fast). The rate
// multiplies each frame's dt; a negative or NaN rate counts as 0 (paused).
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);
    ~Speed() override;

    float getSpeed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed > 0.f ? speed : 0.f; }
    ActionInterval* getInnerAction() const { return _inner; }

    Speed* clone() const override;
    Speed* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

protected:
    Speed() = default;
    bool initWithAction(ActionInterval* action, float speed);

    ActionInterval* _inner = nullptr;
    float _speed = 1.f;
};

}  // namespace engine
