#pragma once

#include <string>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec4.h"

// Sets a vec4 uniform of the target's program state (see
// ShaderUniformFloatChangeTo::programStateOf) at every update; an action of
// no duration. A target without a program state is left alone.
class ShaderUniformVec4Change : public engine::ActionInterval {
public:
    static ShaderUniformVec4Change* create(const std::string& uniformName, const engine::Vec4& value);

    ShaderUniformVec4Change* clone() const override;
    // The same action.
    ShaderUniformVec4Change* reverse() const override;
    void update(float t) override;

    const engine::Vec4& getValue() const { return _value; }

protected:
    ShaderUniformVec4Change() = default;

private:
    engine::Vec4 _value;
    std::string _name;
};
