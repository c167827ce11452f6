/*
 * Runs callbacks as actions: a step of any dt becomes update(1), which CallFunc forwards to the
 * virtual execute(), so CallFuncN changes only which function is called and with what.
 */
#include "engine/actions/ActionInstant.h"

#include <utility>

namespace engine {

void ActionInstant::step(float) { update(1.f); }

CallFunc* CallFunc::create(std::function<void()> func) {
    auto* a = new CallFunc();
    a->_func = std::move(func);
    a->autorelease();
    return a;
}

CallFunc* CallFunc::clone() const {
    return CallFunc::create(_func);
}

void CallFunc::update(float) { execute(); }

void CallFunc::execute() {
    if (!_func) return;
    // A copy: the function may drop the last reference to this action.
    auto func = _func;
    func();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> func) {
    auto* a = new CallFuncN();
    a->_funcN = std::move(func);
    a->autorelease();
    return a;
}

CallFuncN* CallFuncN::clone() const {
    return CallFuncN::create(_funcN);
}

void CallFuncN::execute() {
    if (!_funcN) return;
    // Copied for the same reason as in CallFunc::execute().
    auto func = _funcN;
    func(_target);
}

}  // namespace engine
