#pragma once
// Actions that happen at once. An instant action has duration 0, applies its
// effect in its first step (or when a composite reaches it) and is then done.

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return clone(); }

    bool isDone() const override { return true; }
    void step(float dt) override;

protected:
    ActionInstant() = default;
};

// Calls a function once.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> func);

    CallFunc* clone() const override;
    void update(float t) override;
    // Calls the function (nothing when it is empty).
    virtual void execute();

protected:
    CallFunc() = default;

    std::function<void()> _func;
};

// Calls a function once with the node that runs the action.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(std::function<void(Node*)> func);

    CallFuncN* clone() const override;
    void execute() override;

protected:
    CallFuncN() = default;

    std::function<void(Node*)> _funcN;
};

}  // namespace engine
