/*
 * Turns the layer's touch and keyboard switches into listeners registered with the event
 * dispatcher, which forward events to the layer's virtual handlers. The setters store their flag
 * first and then add, replace or remove the listener, so registration always reads the current
 * settings. The layer holds its own reference to each listener, and the callbacks hold a bare
 * pointer to the layer. Each listener therefore has to be removed before the layer is gone.
 */
#include "engine/scene/Layer.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"

namespace engine {

Layer::Layer() {
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

// Removal has to happen here because the callbacks capture `this` without retaining it, and a
// listener left registered would call into a destroyed layer.
Layer::~Layer() {
    unregisterTouchListener();
    if (_keyboardListener) {
        getEventDispatcher()->removeEventListener(_keyboardListener);
        safeRelease(_keyboardListener);
    }
}

Layer* Layer::create() {
    auto* l = new Layer();
    return autoreleaseIfInited(l, l->init());
}

bool Layer::init() {
    // The window size is read once, at init; nothing here resizes the layer when the window size
    // changes later.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::unregisterTouchListener() {
    if (!_touchListener) return;
    // Removed before the layer's reference is dropped, so the dispatcher is given a listener that
    // is still alive.
    getEventDispatcher()->removeEventListener(_touchListener);
    safeRelease(_touchListener);
}

void Layer::registerTouchListener() {
    // Dropping the old listener first keeps a mode or swallow change from leaving two listeners
    // that both deliver the same touch.
    unregisterTouchListener();
    if (_touchMode == Touch::DispatchMode::ALL_AT_ONCE) {
        auto* l = EventListenerTouchAllAtOnce::create();
        l->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
        l->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
        l->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
        l->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) { onTouchesCancelled(t, e); };
        _touchListener = l;
    } else {
        auto* l = EventListenerTouchOneByOne::create();
        // The swallow flag is applied only in this branch; the all-at-once listener does not use
        // it.
        l->setSwallowTouches(_swallowsTouches);
        // The call is virtual, so a subclass override runs, and its return value goes back to the
        // dispatcher as the claim on the touch.
        l->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        l->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        l->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        l->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        _touchListener = l;
    }
    // This reference is the one that unregisterTouchListener releases.
    _touchListener->retain();
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void Layer::setTouchEnabled(bool enabled) {
    // Setting the same value again leaves the registered listener in place.
    if (_touchEnabled == enabled) return;
    _touchEnabled = enabled;
    if (enabled)
        registerTouchListener();
    else
        unregisterTouchListener();
}

void Layer::setTouchMode(Touch::DispatchMode mode) {
    if (_touchMode == mode) return;
    _touchMode = mode;
    // While touch is disabled the new mode is only stored, and the next setTouchEnabled(true)
    // picks it up.
    if (_touchEnabled) registerTouchListener();
}

void Layer::setSwallowsTouches(bool swallow) {
    if (_swallowsTouches == swallow) return;
    _swallowsTouches = swallow;
    if (_touchEnabled) registerTouchListener();
}

void Layer::setKeyboardEnabled(bool enabled) {
    if (_keyboardEnabled == enabled) return;
    _keyboardEnabled = enabled;
    // Turning the keyboard off ends with this removal. Turning it on goes further and makes a new
    // listener.
    if (_keyboardListener) {
        getEventDispatcher()->removeEventListener(_keyboardListener);
        safeRelease(_keyboardListener);
    }
    if (!enabled) return;
    _keyboardListener = EventListenerKeyboard::create();
    _keyboardListener->retain();
    _keyboardListener->onKeyPressed = [this](EventKeyboard::KeyCode k, Event* e) { onKeyPressed(k, e); };
    _keyboardListener->onKeyReleased = [this](EventKeyboard::KeyCode k, Event* e) { onKeyReleased(k, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keyboardListener, this);
}

// The base handlers do nothing, so a subclass overrides only those that its touch mode or keyboard
// switch calls.
bool Layer::onTouchBegan(Touch*, Event*) { return false; }
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}
void Layer::onKeyPressed(EventKeyboard::KeyCode, Event*) {}
void Layer::onKeyReleased(EventKeyboard::KeyCode, Event*) {}

}  // namespace engine
