// The instant actions that change a node.

#include "engine/actions/ActionInstant.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Hands the new action to the autorelease pool, so a caller that wants to keep it must retain it;
// ActionManager does so in addAction.
template <class T>
T* make(T* a) {
    a->autorelease();
    return a;
}
}  // namespace

Show* Show::create() { return make(new Show()); }
Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::update(float) {
    if (_target) _target->setVisible(true);
}

Hide* Hide::create() { return make(new Hide()); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::update(float) {
    if (_target) _target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return make(new ToggleVisibility()); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
// Reads the visibility at the moment it runs, so two runs in a row cancel out.
void ToggleVisibility::update(float) {
    if (_target) _target->setVisible(!_target->isVisible());
}

Place* Place::create(const Vec2& position) {
    auto* a = new Place();
    a->_position = position;
    return make(a);
}
Place* Place::clone() const { return create(_position); }
// Sets an absolute position, whatever the node's position was before.
void Place::update(float) {
    if (_target) _target->setPosition(_position);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->_cleanup = cleanup;
    return make(a);
}
RemoveSelf* RemoveSelf::clone() const { return create(_cleanup); }
// Detaching can drop the parent's reference to the node. Under ActionManager the target stays
// alive, since the manager holds its own reference until the action is removed and the pass ends.
void RemoveSelf::update(float) {
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}

}  // namespace engine
