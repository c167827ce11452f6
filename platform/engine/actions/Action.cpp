/*
 * Supplies the base target binding and the Speed wrapper, which forwards start, step and stop to a
 * retained inner action and scales only the time passed to it.
 */
#include "engine/actions/Action.h"

#include "engine/actions/ActionInterval.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

void Action::stop() { _target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

Speed* Speed::create(ActionInterval* action, float speed) {
    auto* s = new Speed();
    return autoreleaseIfInited(s, s->initWithAction(action, speed));
}

Speed::~Speed() { safeRelease(_inner); }

bool Speed::initWithAction(ActionInterval* action, float speed) {
    // Fails before retaining anything, so _inner stays null.
    if (!action) return false;
    action->retain();
    _inner = action;
    setSpeed(speed);
    return true;
}

Speed* Speed::clone() const { return Speed::create(_inner->clone(), _speed); }

// Keeps the rate and reverses only the inner action; null when that has no reverse.
Speed* Speed::reverse() const {
    ActionInterval* r = _inner->reverse();
    return r ? Speed::create(r, _speed) : nullptr;
}

bool Speed::isDone() const { return _inner->isDone(); }

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void Speed::stop() {
    _inner->stop();
    Action::stop();
}

void Speed::step(float dt) {
    // Written as a negated test so that NaN also becomes 0. At speed 2, a dt of 0.5 steps the
    // inner action by 1.
    if (!(dt > 0.f)) dt = 0.f;
    _inner->step(dt * _speed);
}

}  // namespace engine
