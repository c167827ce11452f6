#pragma once
// Ease wrappers: play an inner action with its progress remapped by an easing
// curve (see Easing.h). The wrapper has the inner action's duration and
// timing; only the progress handed to the inner action's update() changes.
// reverse() eases the reversed inner action with the mirrored curve (in and
// out swap; in-out stays); it is null when the inner action has no reverse.

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Easing.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;

    FiniteTimeAction* getInnerAction() const { return _inner; }
    // The eased progress for t.
    virtual float ease(float t) const = 0;

    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override = 0;
    // An inner action that repeats forever is stepped as it is; the curve
    // only applies to progress.
    bool repeatsForever() const override { return _inner && _inner->repeatsForever(); }
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;

protected:
    ActionEase() = default;
    bool initWithAction(FiniteTimeAction* action);

    FiniteTimeAction* _inner = nullptr;  // retained
};

// Base of the eases with a rate (EaseIn, EaseOut, EaseInOut).
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return _rate; }
    void setRate(float rate) { _rate = rate; }

protected:
    EaseRateAction() = default;

    float _rate = 2.f;
};

// Base of the elastic eases; the period defaults to 0.3 (0 or less: 0.3).
class EaseElastic : public ActionEase {
public:
    float getPeriod() const { return _period; }
    void setPeriod(float period) { _period = period > 0.f ? period : easing::kDefaultElasticPeriod; }

protected:
    EaseElastic() = default;

    float _period = easing::kDefaultElasticPeriod;
};

#define ENGINE_DECLARE_EASE(Name)                          \
    class Name : public ActionEase {                       \
    public:                                                \
        static Name* create(FiniteTimeAction* action);     \
        Name* clone() const override;                      \
        ActionEase* reverse() const override;              \
        float ease(float t) const override;                \
                                                           \
    protected:                                             \
        Name() = default;                                  \
    };

ENGINE_DECLARE_EASE(EaseBackIn)
ENGINE_DECLARE_EASE(EaseBackOut)
ENGINE_DECLARE_EASE(EaseBackInOut)
ENGINE_DECLARE_EASE(EaseBounceIn)
ENGINE_DECLARE_EASE(EaseBounceOut)
ENGINE_DECLARE_EASE(EaseBounceInOut)
ENGINE_DECLARE_EASE(EaseCircleActionIn)
ENGINE_DECLARE_EASE(EaseCircleActionOut)
ENGINE_DECLARE_EASE(EaseCircleActionInOut)
ENGINE_DECLARE_EASE(EaseCubicActionIn)
ENGINE_DECLARE_EASE(EaseCubicActionOut)
ENGINE_DECLARE_EASE(EaseCubicActionInOut)
ENGINE_DECLARE_EASE(EaseExponentialIn)
ENGINE_DECLARE_EASE(EaseExponentialOut)
ENGINE_DECLARE_EASE(EaseExponentialInOut)
ENGINE_DECLARE_EASE(EaseQuadraticActionIn)
ENGINE_DECLARE_EASE(EaseQuadraticActionOut)
ENGINE_DECLARE_EASE(EaseQuadraticActionInOut)
ENGINE_DECLARE_EASE(EaseQuarticActionIn)
ENGINE_DECLARE_EASE(EaseQuarticActionOut)
ENGINE_DECLARE_EASE(EaseQuarticActionInOut)
ENGINE_DECLARE_EASE(EaseQuinticActionIn)
ENGINE_DECLARE_EASE(EaseQuinticActionOut)
ENGINE_DECLARE_EASE(EaseQuinticActionInOut)
ENGINE_DECLARE_EASE(EaseSineIn)
ENGINE_DECLARE_EASE(EaseSineOut)
ENGINE_DECLARE_EASE(EaseSineInOut)

#undef ENGINE_DECLARE_EASE

#define ENGINE_DECLARE_PARAM_EASE(Name, Base, param, def)               \
    class Name : public Base {                                          \
    public:                                                             \
        static Name* create(FiniteTimeAction* action, float param = def); \
        Name* clone() const override;                                   \
        ActionEase* reverse() const override;                           \
        float ease(float t) const override;                             \
                                                                        \
    protected:                                                          \
        Name() = default;                                               \
    };

// t^rate.
ENGINE_DECLARE_PARAM_EASE(EaseIn, EaseRateAction, rate, 2.f)
// t^(1/rate).
ENGINE_DECLARE_PARAM_EASE(EaseOut, EaseRateAction, rate, 2.f)
ENGINE_DECLARE_PARAM_EASE(EaseInOut, EaseRateAction, rate, 2.f)
ENGINE_DECLARE_PARAM_EASE(EaseElasticIn, EaseElastic, period, easing::kDefaultElasticPeriod)
ENGINE_DECLARE_PARAM_EASE(EaseElasticOut, EaseElastic, period, easing::kDefaultElasticPeriod)
ENGINE_DECLARE_PARAM_EASE(EaseElasticInOut, EaseElastic, period, easing::kDefaultElasticPeriod)

#undef ENGINE_DECLARE_PARAM_EASE

}  // namespace engine
