/*
 * Wraps a finite action so that its progress passes through a curve before it is applied. The
 * interval base keeps the time, update() bends the progress with the virtual ease(), and the
 * result goes straight to the inner action's update(). Endless inner actions bypass the curve and
 * are stepped directly. Two macros generate the concrete eases, which differ only in curve, mirror
 * class and an optional rate or period that clones and reverses carry along.
 */
#include "engine/actions/ActionEase.h"

namespace engine {

// Gives back the reference taken in initWithAction().
ActionEase::~ActionEase() { safeRelease(_inner); }

// Rejects a null action before anything is retained. The duration is read once here, so changing
// the inner action's duration later does not reach the wrapper's own timing.
bool ActionEase::initWithAction(FiniteTimeAction* action) {
    if (!action) return false;
    action->retain();
    _inner = action;
    return initWithDuration(action->getDuration());
}

// An endless inner action reports only its finite part as duration, for example one loop of a
// repeat-forever, so elapsed time must not be allowed to end the wrapper.
bool ActionEase::isDone() const { return !repeatsForever() && ActionInterval::isDone(); }

// The inner action has to be started as well, with the same target, because update() and step()
// drive it without any further set-up.
void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

// Undoes the start in the opposite order: the inner action is stopped while the wrapper is still
// bound.
void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

// There are two ways to drive the inner action, and one call uses only one of them. An endless one
// receives the raw dt and keeps its own time. Otherwise the interval base advances the wrapper's
// clock and the inner action's step() is not called from here, which would apply the time a second
// time without the curve.
void ActionEase::step(float dt) {
    if (repeatsForever()) {
        _inner->step(dt);
        return;
    }
    ActionInterval::step(dt);
}

// The eased value is not clamped, so the inner action must accept progress outside 0 to 1 from
// curves that overshoot. As an example of the remapping, EaseIn with its default rate of 2 turns t
// = 0.5 into 0.25, so the inner action is a quarter done at half time.
void ActionEase::update(float t) { _inner->update(ease(t)); }

// Each ease: create, clone, reverse (the mirrored ease of the reversed inner
// action) and its curve.
#define ENGINE_DEFINE_EASE(Name, Mirror, curve)                                  \
    Name* Name::create(FiniteTimeAction* action) {                               \
        auto* a = new Name();                                                    \
        return autoreleaseIfInited(a, a->initWithAction(action));                \
    }                                                                            \
    Name* Name::clone() const { return Name::create(_inner->clone()); }          \
    ActionEase* Name::reverse() const {                                          \
        FiniteTimeAction* r = _inner->reverse();                                 \
        return r ? Mirror::create(r) : nullptr;                                  \
    }                                                                            \
    float Name::ease(float t) const { return easing::curve(t); }

// The second argument is the class that reverse() builds around the reversed inner action. In and
// out variants must name each other and in-out variants themselves, so that reversing twice leads
// back to the same curve. A clone wraps a clone of the inner action, so the two wrappers do not
// drive the same one. When the inner action has no reverse, the result is null and no wrapper is
// made.
ENGINE_DEFINE_EASE(EaseBackIn, EaseBackOut, backIn)
ENGINE_DEFINE_EASE(EaseBackOut, EaseBackIn, backOut)
ENGINE_DEFINE_EASE(EaseBackInOut, EaseBackInOut, backInOut)
ENGINE_DEFINE_EASE(EaseBounceIn, EaseBounceOut, bounceIn)
ENGINE_DEFINE_EASE(EaseBounceOut, EaseBounceIn, bounceOut)
ENGINE_DEFINE_EASE(EaseBounceInOut, EaseBounceInOut, bounceInOut)
ENGINE_DEFINE_EASE(EaseCircleActionIn, EaseCircleActionOut, circleIn)
ENGINE_DEFINE_EASE(EaseCircleActionOut, EaseCircleActionIn, circleOut)
ENGINE_DEFINE_EASE(EaseCircleActionInOut, EaseCircleActionInOut, circleInOut)
ENGINE_DEFINE_EASE(EaseCubicActionIn, EaseCubicActionOut, cubicIn)
ENGINE_DEFINE_EASE(EaseCubicActionOut, EaseCubicActionIn, cubicOut)
ENGINE_DEFINE_EASE(EaseCubicActionInOut, EaseCubicActionInOut, cubicInOut)
ENGINE_DEFINE_EASE(EaseExponentialIn, EaseExponentialOut, exponentialIn)
ENGINE_DEFINE_EASE(EaseExponentialOut, EaseExponentialIn, exponentialOut)
ENGINE_DEFINE_EASE(EaseExponentialInOut, EaseExponentialInOut, exponentialInOut)
ENGINE_DEFINE_EASE(EaseQuadraticActionIn, EaseQuadraticActionOut, quadraticIn)
ENGINE_DEFINE_EASE(EaseQuadraticActionOut, EaseQuadraticActionIn, quadraticOut)
ENGINE_DEFINE_EASE(EaseQuadraticActionInOut, EaseQuadraticActionInOut, quadraticInOut)
ENGINE_DEFINE_EASE(EaseQuarticActionIn, EaseQuarticActionOut, quarticIn)
ENGINE_DEFINE_EASE(EaseQuarticActionOut, EaseQuarticActionIn, quarticOut)
ENGINE_DEFINE_EASE(EaseQuarticActionInOut, EaseQuarticActionInOut, quarticInOut)
ENGINE_DEFINE_EASE(EaseQuinticActionIn, EaseQuinticActionOut, quinticIn)
ENGINE_DEFINE_EASE(EaseQuinticActionOut, EaseQuinticActionIn, quinticOut)
ENGINE_DEFINE_EASE(EaseQuinticActionInOut, EaseQuinticActionInOut, quinticInOut)
ENGINE_DEFINE_EASE(EaseSineIn, EaseSineOut, sineIn)
ENGINE_DEFINE_EASE(EaseSineOut, EaseSineIn, sineOut)
ENGINE_DEFINE_EASE(EaseSineInOut, EaseSineInOut, sineInOut)

#undef ENGINE_DEFINE_EASE

#define ENGINE_DEFINE_PARAM_EASE(Name, Mirror, setter, getter, curve)            \
    Name* Name::create(FiniteTimeAction* action, float value) {                  \
        auto* a = new Name();                                                    \
        const bool inited = a->initWithAction(action);                           \
        if (inited) a->setter(value);                                            \
        return autoreleaseIfInited(a, inited);                                   \
    }                                                                            \
    Name* Name::clone() const { return Name::create(_inner->clone(), getter()); } \
    ActionEase* Name::reverse() const {                                          \
        FiniteTimeAction* r = _inner->reverse();                                 \
        return r ? Mirror::create(r, getter()) : nullptr;                        \
    }                                                                            \
    float Name::ease(float t) const { return easing::curve(t, getter()); }

ENGINE_DEFINE_PARAM_EASE(EaseIn, EaseOut, setRate, getRate, rateIn)
ENGINE_DEFINE_PARAM_EASE(EaseOut, EaseIn, setRate, getRate, rateOut)
ENGINE_DEFINE_PARAM_EASE(EaseInOut, EaseInOut, setRate, getRate, rateInOut)
ENGINE_DEFINE_PARAM_EASE(EaseElasticIn, EaseElasticOut, setPeriod, getPeriod, elasticIn)
ENGINE_DEFINE_PARAM_EASE(EaseElasticOut, EaseElasticIn, setPeriod, getPeriod, elasticOut)
ENGINE_DEFINE_PARAM_EASE(EaseElasticInOut, EaseElasticInOut, setPeriod, getPeriod, elasticInOut)

#undef ENGINE_DEFINE_PARAM_EASE

}  // namespace engine
