/*
 * Draws a target node as if it sat among this node's own children. The target is held by a counted
 * reference, separate from the child list. Cleanup and visits are passed on only while it has no
 * parent, since a parent would make those calls itself.
 */
#include "engine/render/NodeGrid.h"

namespace engine {

NodeGrid* NodeGrid::create() { return create(Rect::ZERO); }

NodeGrid* NodeGrid::create(const Rect& rect) {
    auto* g = new NodeGrid();
    if (g->init()) {
        g->_gridRect = rect;
        g->autorelease();
        return g;
    }
    g->release();
    return nullptr;
}

NodeGrid::~NodeGrid() { safeRelease(_gridTarget); }

void NodeGrid::setTarget(Node* target) {
    if (target == _gridTarget) return;
    // The old target must leave before safeAssign swaps the pointer and gives up the reference.
    if (_gridTarget && _running) _gridTarget->onExit();
    safeAssign(_gridTarget, target);
    if (_gridTarget && _running) _gridTarget->onEnter();
}

void NodeGrid::onEnter() {
    Node::onEnter();
    // A target already running is skipped, so it is not entered twice.
    if (_gridTarget && !_gridTarget->isInRunningScene()) _gridTarget->onEnter();
}

void NodeGrid::onExit() {
    if (_gridTarget && _gridTarget->isInRunningScene() && !_gridTarget->getParent()) _gridTarget->onExit();
    Node::onExit();
}

void NodeGrid::cleanup() {
    Node::cleanup();
    if (_gridTarget && !_gridTarget->getParent()) _gridTarget->cleanup();
}

void NodeGrid::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible || !renderer) return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    sortAllChildren();
    size_t i = 0;
    // Relies on the sort above: the loop stops at the first order of zero or more, and the target
    // is visited there.
    for (; i < _children.size() && _children[i]->getLocalZOrder() < 0; ++i)
        _children[i]->visit(renderer, _modelViewTransform, flags);
    if (_gridTarget && !_gridTarget->getParent()) _gridTarget->visit(renderer, _modelViewTransform, flags);
    if (isVisitableByVisitingCamera()) draw(renderer, _modelViewTransform, flags);
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, _modelViewTransform, flags);
}

}  // namespace engine
