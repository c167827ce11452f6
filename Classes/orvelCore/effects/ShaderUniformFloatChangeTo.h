#pragma once

#include <string>

#include "engine/actions/ActionInterval.h"

namespace engine {
class GLProgramState;
}

// Tweens a float uniform of the target's program state from one value to
// another over the duration. The program state of a kx::UIBase target is
// its element's own (getBaseGLProgramState), of any other node the node's;
// a target without one is left alone.
class ShaderUniformFloatChangeTo : public engine::ActionInterval {
public:
    static ShaderUniformFloatChangeTo* create(float duration, float from, float to, const std::string& uniformName);

    // The program state the uniform actions set on: the element's base state
    // for a kx::UIBase, the node's own otherwise; null for a null node.
    static engine::GLProgramState* programStateOf(engine::Node* target);

    ShaderUniformFloatChangeTo* clone() const override;
    // From and to exchanged.
    ShaderUniformFloatChangeTo* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

    float getCurrentValue() const { return _current; }

protected:
    ShaderUniformFloatChangeTo() = default;

private:
    float _from = 0.f;
    float _to = 0.f;
    float _current = 0.f;
    std::string _name;
};
