#pragma once

#include <vector>

#include "engine/base/Vec2.h"
#include "orvelCore/core/CreateT.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIJoyStickTracker.h"

namespace engine {
class Event;
class EventListenerTouchAllAtOnce;
class Touch;
}  // namespace engine

namespace kx {

// What the two on-screen sticks (UIJoyStick, UIJoyStickWithFourButton) share
// over CreateT<X, UIBase>: the circle and the finger (UIJoyStickTracker), the
// touch listener of their touch mode, activity, and the touch operations.
//
// Touch modes: all at once (TouchMode_AllAtOnce, the default: the first
// touch beginning in the node-space rectangle (0, 0, width, height) is
// followed; the touch-end callback reads the push before the stick lets go)
// or one by one (any other mode: a touch beginning in the circle, in GL
// coordinates, is claimed and swallowed; the stick lets go before the
// touch-end callback). A cancelled touch is let go as an ended one. A
// claimed touch also counts towards a double tap within the stick's limit.
template <class X>
class UIJoyStickBase : public CreateT<X, UIBase> {
public:
    using TouchMode = UIBase::TouchMode;

    ~UIJoyStickBase() override = default;

    // Takes touches again (listener made and registered, nothing followed,
    // frame count 0); nothing while active.
    void Active();
    // Stops the updates and drops the listeners; nothing while inactive.
    void InActive();
    bool isActive() const { return _active; }

    float getDegree() const { return _tracker.getDegree(); }
    engine::Vec2 getDirection() const { return _tracker.getDirection(); }
    int getStrength() const { return _tracker.getStrength(); }

    // ---- Touches (one by one, then the lists of all-at-once mode) ----------------
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);

    const UIJoyStickTracker& getTracker() const { return _tracker; }
    int getJoyIndex() const { return _joyIndex; }
    int getTouchMode() const { return _touchMode; }
    bool isPressed() const { return _tracker.isPressed(); }

protected:
    UIJoyStickBase() = default;

    // The most frames between two claimed touches of a double tap, by mode.
    virtual int doubleTapFrames(bool allAtOnce) const = 0;
    // Whether all-at-once touches wait for bit 0 of the form system's
    // touch-group mask.
    virtual bool waitsForTouchGroup() const = 0;

    // The circle, activity, the per-frame update and the content size (the
    // circle's box).
    void setUpCircle(const engine::Vec2& centre, float radius);
    // With an index of 0 or more the touches are written into the control
    // manager's joystick of that index.
    void setJoyIndex(int index);

    UIJoyStickTracker _tracker;
    int _touchMode = UIBase::TouchMode_AllAtOnce;

private:
    void onClaimed();

    bool _active = false;
    engine::EventListenerTouchAllAtOnce* _allAtOnceListener = nullptr;
    int _joyIndex = -1;
};

}  // namespace kx
