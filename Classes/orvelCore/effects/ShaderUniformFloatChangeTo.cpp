/*
 * Moves a float uniform linearly between two values and writes it to the target's program state at
 * each update.
 */
#include "orvelCore/effects/ShaderUniformFloatChangeTo.h"

#include "engine/render/GLProgramState.h"
#include "orvelCore/ui/UIBase.h"

ShaderUniformFloatChangeTo* ShaderUniformFloatChangeTo::create(float duration, float from, float to,
                                                               const std::string& uniformName) {
    auto* action = new ShaderUniformFloatChangeTo();
    action->initWithDuration(duration);
    action->_from = from;
    action->_to = to;
    action->_current = from;
    action->_name = uniformName;
    action->autorelease();
    return action;
}

engine::GLProgramState* ShaderUniformFloatChangeTo::programStateOf(engine::Node* target) {
    if (!target) return nullptr;
    // The element's answer is final: when its base state is null, the node's own state is not
    // tried.
    if (auto* element = dynamic_cast<kx::UIBase*>(target)) return element->getBaseGLProgramState();
    return target->getGLProgramState();
}

ShaderUniformFloatChangeTo* ShaderUniformFloatChangeTo::clone() const {
    return create(getDuration(), _from, _to, _name);
}

ShaderUniformFloatChangeTo* ShaderUniformFloatChangeTo::reverse() const {
    return create(getDuration(), _to, _from, _name);
}

void ShaderUniformFloatChangeTo::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    _current = _from;
}

void ShaderUniformFloatChangeTo::update(float t) {
    // With from 0.2, to 1.0 and t 0.5 this gives 0.2 + 0.8 * 0.5 = 0.6. A zero duration goes
    // straight to `_to` whatever t is. `_current` changes even when there is no state to write to.
    _current = getDuration() > 0 ? _from + (_to - _from) * t : _to;
    if (engine::GLProgramState* state = programStateOf(_target)) state->setUniformFloat(_name, _current);
}
