/*
 * Turns frame times into progress and spreads that progress over child actions. step() adds dt to
 * _elapsed and hands update() a fraction from 0 to 1; Sequence, Spawn and Repeat map it to each
 * child's own fraction, so a timed child is driven by update() and not by its own step(). A child
 * that repeats forever has no end to map to and gets the raw dt through step() instead.
 * startWithTarget() has to come before a run, because it resets the elapsed time and the per-run
 * child state.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Gives a cloned composite children of its own, since a child holds the state of its run. The list
// takes no references; the composite built from it retains the clones.
std::vector<FiniteTimeAction*> cloneAll(const std::vector<FiniteTimeAction*>& v) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(v.size());
    for (FiniteTimeAction* a : v) out.push_back(a->clone());
    return out;
}

// The reverse of a child, or a wait of its length when it has none, so that
// a reversed composite keeps its timing.
FiniteTimeAction* reverseOrWait(const FiniteTimeAction* a) {
    FiniteTimeAction* r = a->reverse();
    return r ? r : DelayTime::create(a->getDuration());
}

}  // namespace

// ---------------------------------------------------------------- ActionInterval

float bezierAt(float p0, float p1, float p2, float p3, float t) {
    // The four weights add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const float u = 1.f - t;
    return u * u * u * p0 + 3.f * t * u * u * p1 + 3.f * t * t * u * p2 + t * t * t * p3;
}


bool ActionInterval::initWithDuration(float duration) {
    setDuration(duration);
    _elapsed = 0.0;
    _firstTick = true;
    return true;
}

bool ActionInterval::reachedEnd() const {
    const double d = _duration;
    // For a duration of 10 the allowance is 0.0001 s. A duration of 0 counts as reached at once,
    // which keeps step() from dividing by it.
    return _elapsed + 1e-5 * std::max(1.0, d) >= d;
}

// Without the _firstTick test a zero-duration action would be done before it had applied
// update(1).
bool ActionInterval::isDone() const { return !_firstTick && reachedEnd(); }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
    _firstTick = true;
}

void ActionInterval::step(float dt) {
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0.0;
    } else if (dt > 0.f) {
        // _elapsed may run past the duration and is not cut back: Sequence and RepeatForever read
        // the excess as the time left over. NaN fails the test above, so it adds nothing.
        _elapsed += dt;
    }
    if (reachedEnd()) {
        update(1.f);
    } else {
        float t = static_cast<float>(_elapsed / _duration);
        update(std::clamp(t, 0.f, 1.f));
    }
}

// ---------------------------------------------------------------- Sequence

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    return autoreleaseIfInited(s, s->initWithActions(actions.data(), actions.size()));
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    auto* s = new Sequence();
    return autoreleaseIfInited(s, s->initWithActions(actions.begin(), actions.size()));
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

Sequence::~Sequence() {
    for (Child& c : _children) c.action->release();
}

std::vector<FiniteTimeAction*> Sequence::getActions() const {
    std::vector<FiniteTimeAction*> v;
    v.reserve(_children.size());
    for (const Child& c : _children) v.push_back(c.action);
    return v;
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    return initWithActions(actions.data(), actions.size());
}

// Each child's end is the running sum of durations: 0.5, 0 and 0.25 s give ends 0.5, 0.5 and 0.75.
// The sum stops at the first child that repeats forever, so the sequence's duration covers only
// the timed part before it.
bool Sequence::initWithActions(FiniteTimeAction* const* actions, std::size_t count) {
    double t = 0.0;
    _children.reserve(_children.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        FiniteTimeAction* a = actions[i];
        if (!a) continue;
        a->retain();
        // The index counts kept children, not entries of the input, because nulls are skipped.
        if (_foreverIndex < 0 && a->repeatsForever()) _foreverIndex = static_cast<int>(_children.size());
        if (_foreverIndex < 0) t += a->getDuration();
        _children.push_back(Child{a, t, 0});
    }
    return initWithDuration(static_cast<float>(t));
}

Sequence* Sequence::clone() const { return Sequence::create(cloneAll(getActions())); }

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> r;
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) r.push_back(reverseOrWait(it->action));
    return Sequence::create(r);
}

bool Sequence::isDone() const { return _foreverIndex < 0 && ActionInterval::isDone(); }

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = -1;
    _inForever = false;
    // Without this a call in the sequence would not run again when a Repeat plays the sequence a
    // second time.
    for (Child& c : _children) c.ran = 0;
}

void Sequence::stop() {
    // Only the current child is started and not yet stopped; a forever child that has taken over
    // is also the current one.
    if (_current >= 0) _children[_current].action->stop();
    _current = -1;
    _inForever = false;
    ActionInterval::stop();
}

void Sequence::startForeverChild(float leftover) {
    if (_current >= 0) _children[_current].action->stop();
    _current = _foreverIndex;
    _inForever = true;
    FiniteTimeAction* f = _children[_foreverIndex].action;
    f->startWithTarget(_target);
    // The first step of an interval ignores its dt, so step(0) uses it up and the leftover then
    // counts. With a timed part of 1 s and 1.05 s elapsed, the forever child is 0.05 s in within
    // the same frame.
    f->step(0.f);
    if (leftover > 0.f) f->step(leftover);
}

void Sequence::step(float dt) {
    if (_inForever) {
        _children[_foreverIndex].action->step(dt);
        return;
    }
    ActionInterval::step(dt);
    // Asks the base class on purpose: Sequence::isDone() is false whenever there is a forever
    // child, and this test is about the timed part only.
    if (_foreverIndex >= 0 && ActionInterval::isDone()) {
        startForeverChild(static_cast<float>(_elapsed - _duration));
    }
}

void Sequence::update(float t) {
    if (_inForever) return;
    // Children from the forever one onwards are left out here; step() starts that one.
    const int n = _foreverIndex >= 0 ? _foreverIndex : static_cast<int>(_children.size());
    if (n == 0) return;
    const double e = static_cast<double>(t) * _duration;
    // The child that time e falls in: the first that ends after e; past the
    // end (t >= 1, or an overshooting ease) the last one.
    // At the end the last child is reached whatever the rounding: the
    // duration is a float, the children's ends are summed in double, and an
    // end a hair above the duration must not keep the last calls from running.
    int k = n - 1;
    for (int i = 0; t < 1.f && i < n; ++i) {
        if (_children[i].end > e) {
            k = i;
            break;
        }
    }
    // Stepping a child may end up removing this action from its manager; the
    // manager keeps it alive until its pass ends, so the loop may go on.
    // Zero-duration children (calls) run once per start of the sequence, even
    // when an overshooting ease crosses them again.
    auto instantRan = [&](int i) { return _children[i].action->getDuration() <= 0.f && _children[i].ran; };
    // Taken before _current changes. An instant action reports isDone() from the outset, so
    // without this flag a call just entered would be skipped below.
    const bool entering = k != _current;
    if (k > _current) {
        if (_current >= 0) {
            // The frame may have jumped past this child's end, so it gets its exact final state
            // before it is stopped.
            if (!instantRan(_current)) _children[_current].action->update(1.f);
            _children[_current].ran = 1;
            _children[_current].action->stop();
        }
        // Children passed over within one frame are still played whole. With four children of 0.1
        // s, going from 0.05 s to 0.35 s plays the second and third here and enters the fourth
        // halfway.
        for (int i = _current + 1; i < k; ++i) {
            if (instantRan(i)) continue;
            _children[i].action->startWithTarget(_target);
            _children[i].action->update(1.f);
            _children[i].action->stop();
            _children[i].ran = 1;
        }
        _current = k;
        _children[k].action->startWithTarget(_target);
    } else if (k < _current) {
        // Going back (an ease that undershoots): rewind the child being
        // played and restart the earlier one.
        if (_children[_current].action->getDuration() > 0.f) _children[_current].action->update(0.f);
        _children[_current].action->stop();
        _current = k;
        _children[k].action->startWithTarget(_target);
    }
    FiniteTimeAction* child = _children[k].action;
    if (instantRan(k) || (!entering && child->isDone())) return;
    const double start = k > 0 ? _children[k - 1].end : 0.0;
    const double len = _children[k].end - start;
    // With two children of 0.25 s and t = 0.6, e is 0.3 and the second child gets 0.05 / 0.25 =
    // 0.2. The result is not clamped, so an ease's overshoot reaches the child. A zero length
    // gives 1 and avoids the division.
    const float local = len > 0.0 ? static_cast<float>((e - start) / len) : 1.f;
    child->update(local);
    // Timed children are marked when the sequence moves on from them.
    if (child->getDuration() <= 0.f) _children[k].ran = 1;
}

// ---------------------------------------------------------------- Spawn

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    return autoreleaseIfInited(s, s->initWithActions(actions));
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : _actions) a->release();
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    float d = 0.f;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        _actions.push_back(a);
        if (a->repeatsForever()) {
            _hasForever = true;
        } else {
            d = std::max(d, a->getDuration());
        }
    }
    // Sized after the nulls are dropped, so that _finished[i] belongs to _actions[i].
    _finished.assign(_actions.size(), 0);
    return initWithDuration(d);
}

Spawn* Spawn::clone() const { return Spawn::create(cloneAll(_actions)); }

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> r;
    for (FiniteTimeAction* a : _actions) r.push_back(reverseOrWait(a));
    return Spawn::create(r);
}

bool Spawn::repeatsForever() const { return _hasForever; }

bool Spawn::isDone() const { return !_hasForever && ActionInterval::isDone(); }

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(_finished.begin(), _finished.end(), 0);
    for (FiniteTimeAction* a : _actions) a->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        // Children that ended early were stopped in update(); the flag keeps them from being
        // stopped twice.
        if (!_finished[i]) _actions[i]->stop();
        _finished[i] = 1;
    }
    ActionInterval::stop();
}

void Spawn::step(float dt) {
    // The timed part stops updating once it has ended, while the forever children below go on with
    // each frame's dt.
    if (!ActionInterval::isDone()) ActionInterval::step(dt);
    if (!_hasForever) return;
    for (FiniteTimeAction* a : _actions)
        if (a->repeatsForever()) a->step(dt);
}

void Spawn::update(float t) {
    const float d = _duration;
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        FiniteTimeAction* a = _actions[i];
        if (a->repeatsForever()) continue;
        const float di = a->getDuration();
        if (di > 0.f && di == d) {
            // The longest children follow the spawn's own progress, overshoot included.
            a->update(t);
            // These children are not marked finished here, so it is stop() that ends them.
            continue;
        }
        // In a spawn of 2 s, a child of 0.5 s gets 0.4 at t = 0.1 and reaches its end at t = 0.25.
        // A zero-duration child gets 1 at the first update and runs once per start.
        const float local = di > 0.f ? static_cast<float>(static_cast<double>(t) * d / di) : 1.f;
        if (local < 1.f) {
            // Progress has fallen back below this child's end, as an ease can make it, so the
            // stopped child is started again before it is updated.
            if (_finished[i]) {
                a->startWithTarget(_target);
                _finished[i] = 0;
            }
            a->update(local);
        } else if (!_finished[i]) {
            a->update(1.f);
            a->stop();
            _finished[i] = 1;
        }
    }
}

// ---------------------------------------------------------------- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    auto* r = new Repeat();
    return autoreleaseIfInited(r, r->initWithAction(action, times));
}

Repeat::~Repeat() { safeRelease(_inner); }

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times) {
    if (!action) return false;
    action->retain();
    _inner = action;
    _times = times;
    // An inner action of 0.5 s played 3 times lasts 1.5 s. With times 0 the duration is 0 and the
    // repeat ends at its first step.
    const double d = static_cast<double>(action->getDuration()) * times;
    return initWithDuration(static_cast<float>(d));
}

Repeat* Repeat::clone() const { return Repeat::create(_inner->clone(), _times); }

Repeat* Repeat::reverse() const { return Repeat::create(reverseOrWait(_inner), _times); }

bool Repeat::isDone() const { return !repeatsForever() && ActionInterval::isDone(); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    // _innerRunning is true while the inner action has been started without a matching stop.
    _innerRunning = _times > 0;
    if (_innerRunning) _inner->startWithTarget(target);
}

void Repeat::stop() {
    if (_innerRunning) _inner->stop();
    _innerRunning = false;
    ActionInterval::stop();
}

void Repeat::step(float dt) {
    // Such an inner action never ends a loop, so it takes the raw dt and _completed stays 0.
    if (repeatsForever()) {
        _inner->step(dt);
        return;
    }
    ActionInterval::step(dt);
}

void Repeat::update(float t) {
    if (_times == 0) return;
    // Progress measured in loops: 3 times at t = 0.5 gives 1.5, which is one whole loop and half
    // of the next. Values of 0 or less leave whole at 0, as a negative number must not be
    // converted to unsigned.
    const double pos = static_cast<double>(t) * _times;
    unsigned int whole = 0;
    if (pos >= _times) {
        whole = _times;
    } else if (pos > 0.0) {
        whole = static_cast<unsigned int>(std::floor(pos));
    }
    // Each loop crossed in this frame is finished and the next one started in turn. Going from 0.5
    // to 2.25 ends two loops and leaves the third at 0.25.
    while (_completed < whole) {
        if (!_innerRunning) _inner->startWithTarget(_target);
        _inner->update(1.f);
        _inner->stop();
        _innerRunning = false;
        ++_completed;
        if (_completed < _times) {
            _inner->startWithTarget(_target);
            _innerRunning = true;
        }
    }
    if (_completed < _times) {
        if (!_innerRunning) {
            _inner->startWithTarget(_target);
            _innerRunning = true;
        }
        _inner->update(static_cast<float>(pos - _completed));
    }
}

// ---------------------------------------------------------------- RepeatForever

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    auto* r = new RepeatForever();
    return autoreleaseIfInited(r, r->initWithAction(action));
}

RepeatForever::~RepeatForever() { safeRelease(_inner); }

bool RepeatForever::initWithAction(FiniteTimeAction* action) {
    if (!action) return false;
    action->retain();
    _inner = action;
    // Null for an instant action, which has no elapsed time and so leaves nothing over.
    _innerInterval = dynamic_cast<ActionInterval*>(action);
    return initWithDuration(action->getDuration());
}

RepeatForever* RepeatForever::clone() const { return RepeatForever::create(_inner->clone()); }

RepeatForever* RepeatForever::reverse() const {
    FiniteTimeAction* r = _inner->reverse();
    // Returns null where Repeat would use a wait; a composite being reversed then puts in a wait
    // of one loop's length.
    return r ? RepeatForever::create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    // The base step() is not called here, so the flag behind isStarted() is cleared by hand.
    _firstTick = false;
    _inner->step(dt);
    if (!_inner->isDone()) return;
    float leftover = 0.f;
    // Read before the restart, which sets the inner elapsed time to 0. An inner action of 0.5 s at
    // 0.53 s leaves 0.03 s; the rounding allowance can make this slightly negative, hence the test
    // for > 0 below.
    if (_innerInterval) leftover = _innerInterval->getElapsed() - _innerInterval->getDuration();
    _inner->stop();
    ++_completed;
    _inner->startWithTarget(_target);
    // A zero-duration inner action waits for the next frame, or it would run twice in this one.
    // For others step(0) uses up the starting step, and a leftover longer than a loop stays in the
    // inner elapsed time for the next frame.
    if (_inner->getDuration() > 0.f) {
        _inner->step(0.f);
        if (leftover > 0.f) _inner->step(leftover);
    }
}

void RepeatForever::update(float t) { _inner->update(t); }

// ---------------------------------------------------------------- DelayTime

DelayTime* DelayTime::create(float duration) {
    auto* d = new DelayTime();
    return autoreleaseIfInited(d, d->initWithDuration(duration));
}

DelayTime* DelayTime::clone() const { return DelayTime::create(_duration); }

// Waiting has no direction, so the reverse is an equal wait and not the null that ActionInterval
// returns.
DelayTime* DelayTime::reverse() const { return DelayTime::create(_duration); }

}  // namespace engine
