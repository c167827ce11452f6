/*
 * Clips by queueing commands: visit opens a render group and queues the clip start, the stencil's
 * draws, the switch to content, the children's draws and the clip end, in that order. The stencil
 * is retained but has no parent, so enter, exit and cleanup events are passed on to it by hand.
 */
#include "engine/render/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* n = new ClippingNode();
    if (n->init(stencil)) {
        n->autorelease();
        return n;
    }
    n->release();
    return nullptr;
}

ClippingNode::ClippingNode() = default;

ClippingNode::~ClippingNode() {
    if (_stencil) {
        _stencil->setParent(nullptr);
        _stencil->release();
    }
}

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    _alphaThreshold = 1.f;
    _inverted = false;
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    // Setting the same stencil again must stop here: the release below could otherwise free the
    // node before it is retained.
    if (stencil == _stencil) return;
    if (_stencil) {
        // While this node runs its stencil has been entered too, so the old one needs its exit
        // calls before it is let go.
        if (_running) {
            _stencil->onExitTransitionDidStart();
            _stencil->onExit();
        }
        _stencil->setParent(nullptr);
        _stencil->release();
    }
    _stencil = stencil;
    if (_stencil) {
        _stencil->retain();
        // The stencil takes the clipping node's transform but is not one of its children.
        _stencil->setParent(nullptr);
        if (_running) {
            _stencil->onEnter();
            if (_isTransitionFinished) _stencil->onEnterTransitionDidFinish();
        }
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencil) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (_stencil) _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (_stencil) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    Node::cleanup();
    if (_stencil) _stencil->cleanup();
}

void ClippingNode::visitChildren(Renderer* renderer, uint32_t flags) {
    sortAllChildren();
    size_t i = 0;
    // The index carries over to the second loop: with z orders -2, 0 and 3 the first child is
    // visited, then the node draws, then the other two. This relies on the sort above.
    for (; i < _children.size() && _children[i]->getLocalZOrder() < 0; ++i)
        _children[i]->visit(renderer, _modelViewTransform, flags);
    if (isVisitableByVisitingCamera()) draw(renderer, _modelViewTransform, flags);
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, _modelViewTransform, flags);
}

void ClippingNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible || !hasContent() || !renderer) return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    // An invisible stencil counts as a missing one.
    if (!_stencil || !_stencil->isVisible()) {
        if (_inverted) visitChildren(renderer, flags);
        return;
    }
    // The commands are members because the renderer is handed their addresses; a second visit
    // initialises the same objects again.
    _groupCommand.init(_globalZOrder);
    _groupCommand.setOwner(this);
    renderer->addCommand(&_groupCommand);
    renderer->pushGroup(_groupCommand.getRenderQueueID());

    _beforeVisitCmd.init(_globalZOrder);
    // Inversion and threshold are read when the function runs, not when it is queued.
    _beforeVisitCmd.func = [renderer, this] { renderer->beginClip(this, _inverted, _alphaThreshold); };
    renderer->addCommand(&_beforeVisitCmd);
    _stencil->visit(renderer, _modelViewTransform, flags);
    _afterDrawStencilCmd.init(_globalZOrder);
    _afterDrawStencilCmd.func = [renderer, this] { renderer->beginClipContent(this); };
    renderer->addCommand(&_afterDrawStencilCmd);

    visitChildren(renderer, flags);

    _afterVisitCmd.init(_globalZOrder);
    _afterVisitCmd.func = [renderer, this] { renderer->endClip(this); };
    renderer->addCommand(&_afterVisitCmd);
    renderer->popGroup();
}

}  // namespace engine
