/*
 * Moves a node to random offsets around its starting position. update receives progress from 0 to
 * 1 and not seconds, so initWithDuration turns the frequency into a share of the whole run, and
 * update adds up progress until that share is reached. startWithTarget has to run first, as it
 * records the position that update offsets from and stop restores.
 */
#include "orvelCore/effects/Shake.h"

#include <cmath>

#include "engine/base/RandomHelper.h"
#include "engine/scene/Node.h"

Shake::Shake(float duration, float strength) : Shake(duration, strength, strength) {}

Shake::Shake(float duration, float strengthX, float strengthY) {
    engine::ActionInterval::initWithDuration(duration);
    setStrengths(strengthX, strengthY);
}

Shake::Shake(float duration, float strengthX, float strengthY, float frequency) {
    initWithDuration(duration, strengthX, strengthY, frequency);
}

void Shake::setStrengths(float strengthX, float strengthY) {
    _strengthX = std::fabs(strengthX);
    _strengthY = strengthY;
}

bool Shake::initWithDuration(float duration, float strengthX, float strengthY, float frequency) {
    engine::ActionInterval::initWithDuration(duration);
    setStrengths(strengthX, strengthY);
    _frequency = frequency;
    // For example, 2 s at 10 shakes a second gives (1 / 2) / 10 = 0.05, so a shake falls due every
    // twentieth of the run.
    if (frequency <= 0)
        _interval = frequency;
    else if (duration <= 0)
        _interval = -1;  // no time between shakes: every update
    else
        _interval = (1.f / duration) / frequency;
    return true;
}

Shake* Shake::clone() const { return create(getDuration(), _strengthX, _strengthY, _frequency); }

Shake* Shake::reverse() const { return create(getDuration(), -_strengthX, -_strengthY, _frequency); }

void Shake::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    _start = target ? target->getPosition() : engine::Vec2();
    _accumulated = 0;
    // A restarted shake (a repeat's next run) counts from its own start.
    _lastTime = 0;
}

void Shake::stop() {
    if (_target) _target->setPosition(_start);
    engine::ActionInterval::stop();
}

void Shake::update(float t) {
    _accumulated += t - _lastTime;
    _lastTime = t;
    // A sum of exactly 0, as on a first update at t = 0, skips the wait.
    if (_interval > 0 && _accumulated != 0) {
        if (_accumulated < _interval) return;
        // Only one interval is taken off, so the rest carries over: with 0.05, a step of 0.07
        // shakes and leaves 0.02.
        _accumulated -= _interval;
    }
    if (!_target) return;
    const float u1 = engine::RandomHelper::rand_0_1();
    const float u2 = engine::RandomHelper::rand_0_1();
    _target->setPosition(_start.x + u1 * 2 * _strengthX - _strengthX, _start.y + u2 * 2 * _strengthY - _strengthY);
}
