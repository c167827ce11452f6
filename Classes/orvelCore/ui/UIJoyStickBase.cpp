/*
 * Turns the platform's touches into presses, moves and releases of the tracker and runs the
 * control's touch callbacks around them. Active registers one listener, chosen by the touch mode,
 * and InActive removes it. Both modes share the tracker and onClaimed but differ in hit area and
 * in the order of release and end callback.
 */
#include "orvelCore/ui/UIJoyStickBase.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "orvelCore/ui/UIJoyStick.h"
#include "orvelCore/ui/UIJoyStickWithFourButton.h"
#include "orvelCore/ui/UIManager.h"

namespace kx {

namespace {

// Takes the pointer by reference so that it is null afterwards and a second drop does nothing.
template <class Listener>
void drop(engine::EventDispatcher* dispatcher, Listener*& listener) {
    if (listener) dispatcher->removeEventListener(listener);
    listener = nullptr;
}

}  // namespace

template <class X>
void UIJoyStickBase<X>::setUpCircle(const engine::Vec2& centre, float radius) {
    _tracker.setCircle(centre, radius);
    Active();
    this->scheduleUpdate();
    // This box is also the hit area of all-at-once mode: a radius of 60 gives 120 by 120.
    this->setContentSize(engine::Size(2 * radius, 2 * radius));
}

template <class X>
void UIJoyStickBase<X>::setJoyIndex(int index) {
    _joyIndex = index;
    if (index >= 0) UIJoyStickTracker::reportToControlManager(*this, index, _tracker);
}

// ---- Activity ------------------------------------------------------------------------------

template <class X>
void UIJoyStickBase<X>::Active() {
    // Without this check a second call would register another listener and lose the pointer to the
    // first.
    if (_active) return;
    _active = true;
    // A touch ID left from before would make firstTouchInContent refuse every new touch.
    _tracker.setFollowedTouch(UIJoyStickTracker::kNoTouch);
    _tracker.resetFrames();
    engine::EventDispatcher* dispatcher = this->getEventDispatcher();
    if (_touchMode == UIBase::TouchMode_AllAtOnce) {
        using Touches = std::vector<engine::Touch*>;
        auto* listener = engine::EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = [this](const Touches& t, engine::Event* e) { onTouchesBegan(t, e); };
        listener->onTouchesMoved = [this](const Touches& t, engine::Event* e) { onTouchesMoved(t, e); };
        listener->onTouchesEnded = [this](const Touches& t, engine::Event* e) { onTouchesEnded(t, e); };
        listener->onTouchesCancelled = listener->onTouchesEnded;
        dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
        _allAtOnceListener = listener;
        return;
    }
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = listener->onTouchEnded;
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    this->setTouchListener(listener);
}

template <class X>
void UIJoyStickBase<X>::InActive() {
    if (!_active) return;
    _active = false;
    this->unscheduleUpdate();
    engine::EventDispatcher* dispatcher = this->getEventDispatcher();
    // Active fills one of the two pointers, by mode; drop passes over a null one.
    drop(dispatcher, _allAtOnceListener);
    // drop needs a variable it can set to null, so the pointer goes through a local and is stored
    // back.
    engine::EventListener* own = this->getTouchListener();
    drop(dispatcher, own);
    this->setTouchListener(own);
}

// ---- Touches -------------------------------------------------------------------------------

template <class X>
void UIJoyStickBase<X>::onClaimed() {
    this->callTouchCallback(this->getTouchEnterCallback());
    // Without a double-tap callback the taps are not counted, so a callback set later starts with
    // a fresh pair or with the last tap counted before.
    if (!this->getTouchDoubleCallback()) return;
    if (_tracker.tapMakesDouble(doubleTapFrames(_touchMode == UIBase::TouchMode_AllAtOnce)))
        this->callTouchCallback(this->getTouchDoubleCallback());
}

template <class X>
bool UIJoyStickBase<X>::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!_active) return false;
    const engine::Vec2 point = touch->getLocation();
    if (!_tracker.isInCircle(point)) return false;
    _tracker.press(point);
    // After the press, so that the callbacks read the new angle and strength.
    onClaimed();
    return true;
}

template <class X>
void UIJoyStickBase<X>::onTouchMoved(engine::Touch* touch, engine::Event*) {
    _tracker.follow(touch->getLocation());
}

template <class X>
void UIJoyStickBase<X>::onTouchEnded(engine::Touch*, engine::Event*) {
    // The end callback therefore reads angle 0 and strength 0.
    _tracker.release();
    this->callTouchCallback(this->getTouchEndCallback());
}

template <class X>
void UIJoyStickBase<X>::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (!_active) return;
    if (waitsForTouchGroup() && (SingletonT<UIManager>::getInstance()->touchGroupMask & 1) == 0) return;
    engine::Touch* touch = _tracker.firstTouchInContent(*this, touches);
    if (!touch) return;
    // The ID is what later move and end lists are searched for; other fingers are ignored.
    _tracker.setFollowedTouch(touch->getID());
    _tracker.press(this->convertToNodeSpace(touch->getLocation()));
    this->setVisible(true);
    onClaimed();
}

template <class X>
void UIJoyStickBase<X>::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (engine::Touch* touch = _tracker.followedTouch(touches); touch && _tracker.isPressed())
        _tracker.follow(this->convertToNodeSpace(touch->getLocation()));
}

template <class X>
void UIJoyStickBase<X>::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (!_tracker.followedTouch(touches)) return;
    // Called before the release, so a joystick index gets its Released state with the last angle
    // and strength, where one-by-one mode reports zeros.
    this->callTouchCallback(this->getTouchEndCallback());
    _tracker.setFollowedTouch(UIJoyStickTracker::kNoTouch);
    _tracker.release();
}

// The member templates are defined in this source file, so each stick type needs its instantiation
// here to link. A further stick type needs a line of its own.
template class UIJoyStickBase<UIJoyStick>;
template class UIJoyStickBase<UIJoyStickWithFourButton>;

}  // namespace kx
