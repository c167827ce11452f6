/*
 * Sets up the tutorial layer's touch listener and inverted clipping node, then passes touches and
 * frames on to TeachManager together with the layer itself. The layer holds the state of the
 * running step: a frame counter and a map of named values.
 */
#include "orvelCore/ui/UITeachLayerBase.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/ClippingNode.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/TeachManager.h"

namespace kx {

bool UITeachLayerBase::init() {
    if (!UIBase::init()) return false;
    setUIElementName(kElementName, kElementName);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    if (!listener) return false;
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    // Kept so that stopTouches() can find the listener and disable it.
    setTouchListener(listener);
    scheduleUpdate();

    _stencilNode = engine::Node::create();
    _clippingNode = engine::ClippingNode::create(_stencilNode);
    if (!_stencilNode || !_clippingNode) return false;
    _clippingNode->setInverted(true);
    // Stencil pixels with alpha above the threshold cut the hole, so the faint edges of a
    // spotlight image do not.
    _clippingNode->setAlphaThreshold(kDefaultAlphaThreshold);
    addChild(_clippingNode);
    return true;
}

// The manager's answer decides whether the layer claims the touch; after false, no move or end
// follows for it.
bool UITeachLayerBase::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    return SingletonT<TeachManager>::getInstance()->doTouchBegan(this, touch, event);
}

void UITeachLayerBase::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    SingletonT<TeachManager>::getInstance()->doTouchMoved(this, touch, event);
}

void UITeachLayerBase::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    SingletonT<TeachManager>::getInstance()->doTouchEnded(this, touch, event);
}

void UITeachLayerBase::update(float seconds) {
    SingletonT<TeachManager>::getInstance()->update(this, seconds);
    // Counted after the manager's update: if that resets the counter to 0, the next update sees 1.
    ++_stepFrames;
}

float UITeachLayerBase::getDataValueByName(const std::string& name) const {
    const auto it = _values.find(name);
    return it == _values.end() ? 0.f : it->second;
}

void UITeachLayerBase::setDataValueByName(const std::string& name, float value) { _values[name] = value; }

// A missing name is created at 0 first, so changing it by 2.5 stores 2.5.
void UITeachLayerBase::changeDataValueByName(const std::string& name, float delta) { _values[name] += delta; }

void UITeachLayerBase::stopTouches() {
    if (engine::EventListener* listener = getTouchListener()) listener->setEnabled(false);
    unscheduleUpdate();
    setVisible(false);
}

}  // namespace kx
