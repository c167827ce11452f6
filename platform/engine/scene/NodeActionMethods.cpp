// Node's action methods: all forward to the director's action manager.
#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine {

// Returns the same pointer it was given, so a caller can start an action and keep it in one
// expression. The last argument is true while this node is not running. A null action yields null
// and never reaches the manager.
Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    getActionManager()->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    if (action) getActionManager()->removeAction(action);
}

// The tag is looked up with this node as target, so other nodes may use the same tag.
void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { getActionManager()->removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) { return getActionManager()->getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::pauseActions() { getActionManager()->pauseTarget(this); }

void Node::resumeActions() { getActionManager()->resumeTarget(this); }

}  // namespace engine
