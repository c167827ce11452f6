/*
 * Writes one fixed vec4 to a uniform of the target's program state, ignoring the progress value,
 * so each update repeats the same write.
 */
#include "orvelCore/effects/ShaderUniformVec4Change.h"

#include "engine/render/GLProgramState.h"
#include "orvelCore/effects/ShaderUniformFloatChangeTo.h"

ShaderUniformVec4Change* ShaderUniformVec4Change::create(const std::string& uniformName, const engine::Vec4& value) {
    auto* action = new ShaderUniformVec4Change();
    action->initWithDuration(0);
    action->_value = value;
    action->_name = uniformName;
    action->autorelease();
    return action;
}

ShaderUniformVec4Change* ShaderUniformVec4Change::clone() const { return create(_name, _value); }

// The uniform's earlier value is not stored, so reversing cannot restore it and sets `_value`
// again.
ShaderUniformVec4Change* ShaderUniformVec4Change::reverse() const { return create(_name, _value); }

void ShaderUniformVec4Change::update(float) {
    if (engine::GLProgramState* state = ShaderUniformFloatChangeTo::programStateOf(_target))
        state->setUniformVec4(_name, _value);
}
