#pragma once

#include "engine/render/ClippingNode.h"

namespace engine {
class GLProgram;
}

namespace kx {

// The clipping node of the framework's skeleton nodes (one per slot that has
// a slot node): the engine's clipping node with a clipping switch, on from
// creation. Without a stencil, or with the switch off, it draws its children
// like a plain node (the engine's node would draw nothing).
class ClippingNode : public engine::ClippingNode {
public:
    static ClippingNode* create();
    static ClippingNode* create(engine::Node* stencil);
    ~ClippingNode() override;

    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    // Kept for the stencil (getStencilAlphaThreshold); it plays no part in
    // drawing the stencil, which always counts whole.
    void setAlphaThreshold(float alphaThreshold) override;
    float getStencilAlphaThreshold() const { return _stencilAlphaThreshold; }

    bool isClippingOn() const { return _clippingOn; }

    // Does nothing: the stencil keeps the program it has.
    static void setProgram(engine::Node* node, engine::GLProgram* program);

protected:
    ClippingNode();

private:
    bool _clippingOn = true;
    float _stencilAlphaThreshold = 1.f;
};

}  // namespace kx
