// Touch, listeners.
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace engine {

// The touch stores view coordinates and converts them on each call, so the result follows the
// Director's conversion at the time of asking.
Vec2 Touch::getLocation() const { return Director::getInstance()->convertToGL(_point); }
Vec2 Touch::getPreviousLocation() const { return Director::getInstance()->convertToGL(_prevPoint); }
Vec2 Touch::getStartLocation() const { return Director::getInstance()->convertToGL(_startPoint); }
// Both ends are converted before subtracting, so the sign of y is that of GL space: a finger
// sliding down the screen gives a negative y.
Vec2 Touch::getDelta() const { return getLocation() - getPreviousLocation(); }

// The old location must be saved before the new one overwrites it. A first call with (10, 10) sets
// start, previous and current alike, so the delta is zero; a second with (15, 12) leaves start and
// previous at (10, 10). The start is captured once per object, so a new finger needs a new Touch.
void Touch::setTouchInfo(int id, float x, float y) {
    _id = id;
    _prevPoint = _point;
    _point.set(x, y);
    if (!_startPointCaptured) {
        _startPoint = _point;
        _prevPoint = _point;
        _startPointCaptured = true;
    }
}

// These ids are strings built during static initialisation and copied by the constructors below,
// so no listener of these kinds should be created from another source file's static initialisers,
// whose order is not fixed.
const EventListener::ListenerID EventListenerTouchOneByOne::LISTENER_ID = "__engine_touch_one_by_one";
const EventListener::ListenerID EventListenerTouchAllAtOnce::LISTENER_ID = "__engine_touch_all_at_once";
const EventListener::ListenerID EventListenerKeyboard::LISTENER_ID = "__engine_keyboard";

EventListenerTouchOneByOne::EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE, LISTENER_ID) {}

// Gives back the references taken by claim() for touches still in progress when the listener dies.
EventListenerTouchOneByOne::~EventListenerTouchOneByOne() {
    for (Touch* t : _claimedTouches) t->release();
}

// The new listener belongs to the autorelease pool; whoever keeps it for longer must retain it.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

bool EventListenerTouchOneByOne::checkAvailable() { return static_cast<bool>(onTouchBegan); }

// Copies the callbacks and the swallow flag only. The clone starts enabled, paused, unregistered
// and without claimed touches, whatever the state of the source.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() {
    auto* l = create();
    l->onTouchBegan = onTouchBegan;
    l->onTouchMoved = onTouchMoved;
    l->onTouchEnded = onTouchEnded;
    l->onTouchCancelled = onTouchCancelled;
    l->_needSwallow = _needSwallow;
    return l;
}

void EventListenerTouchOneByOne::claim(Touch* touch) {
    // A repeated claim is ignored, which keeps exactly one retain per list entry to match the
    // single release in unclaim().
    if (hasClaimed(touch)) return;
    touch->retain();
    _claimedTouches.push_back(touch);
}

bool EventListenerTouchOneByOne::unclaim(Touch* touch) {
    auto it = std::find(_claimedTouches.begin(), _claimedTouches.end(), touch);
    if (it == _claimedTouches.end()) return false;
    // The entry goes before the release, because that release may destroy the touch and the list
    // must not keep a dangling pointer.
    _claimedTouches.erase(it);
    touch->release();
    return true;
}

// Matches by object, not by touch id, since an id is a slot that a later finger can reuse.
bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::find(_claimedTouches.begin(), _claimedTouches.end(), touch) != _claimedTouches.end();
}

EventListenerTouchAllAtOnce::EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE, LISTENER_ID) {}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* l = new EventListenerTouchAllAtOnce();
    l->autorelease();
    return l;
}

bool EventListenerTouchAllAtOnce::checkAvailable() {
    return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() {
    auto* l = create();
    l->onTouchesBegan = onTouchesBegan;
    l->onTouchesMoved = onTouchesMoved;
    l->onTouchesEnded = onTouchesEnded;
    l->onTouchesCancelled = onTouchesCancelled;
    return l;
}

EventListenerKeyboard::EventListenerKeyboard() : EventListener(Type::KEYBOARD, LISTENER_ID) {}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

bool EventListenerKeyboard::checkAvailable() { return onKeyPressed || onKeyReleased; }

EventListenerKeyboard* EventListenerKeyboard::clone() {
    auto* l = create();
    l->onKeyPressed = onKeyPressed;
    l->onKeyReleased = onKeyReleased;
    return l;
}

// The event name takes the place of the fixed LISTENER_ID that the other kinds pass to the base.
EventListenerCustom::EventListenerCustom(const std::string& eventName, const std::function<void(EventCustom*)>& callback)
    : EventListener(Type::CUSTOM, eventName), _onCustomEvent(callback) {}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback) {
    auto* l = new EventListenerCustom(eventName, callback);
    l->autorelease();
    return l;
}

bool EventListenerCustom::checkAvailable() { return static_cast<bool>(_onCustomEvent); }

// The base's id is the event name, so passing it to create() gives a listener for the same event;
// an enabled flag that was changed is not carried over.
EventListenerCustom* EventListenerCustom::clone() { return create(_listenerID, _onCustomEvent); }

}  // namespace engine
