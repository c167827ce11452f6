/*
 * Adds a switch to the engine's clipping node and chooses on each visit between clipped and plain
 * drawing.
 */
#include "orvelCore/component/cache/ClippingNode.h"

namespace kx {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(engine::Node* stencil) {
    // The new node holds one reference; a failed init gives it back, and a good one leaves it to
    // the autorelease pool.
    auto* node = new ClippingNode();
    if (!node->init(stencil)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

ClippingNode::ClippingNode() = default;
ClippingNode::~ClippingNode() = default;

void ClippingNode::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    if (!_clippingOn || !_stencil) {
        // Named in full to step over the engine clipping node's own visit.
        engine::Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    engine::ClippingNode::visit(renderer, parentTransform, parentFlags);
}

void ClippingNode::setAlphaThreshold(float alphaThreshold) { _stencilAlphaThreshold = alphaThreshold; }

void ClippingNode::setProgram(engine::Node*, engine::GLProgram*) {}

}  // namespace kx
