#pragma once
// A full-window node (anchor (0.5, 0.5) ignored for position; init() sizes it
// to the window) with the classic touch and keyboard switches: with touch
// enabled, the layer registers a scene-graph touch listener (one-by-one by
// default, swallowing when asked) that calls the onTouch* virtuals; with the
// keyboard enabled, one that calls onKeyPressed/onKeyReleased. Changing the
// mode or the swallow flag while enabled re-registers the listener.

#include <vector>

#include "engine/events/EventKeyboard.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListener;
class EventListenerKeyboard;

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    virtual void setTouchEnabled(bool enabled);
    virtual bool isTouchEnabled() const { return _touchEnabled; }
    virtual void setTouchMode(Touch::DispatchMode mode);
    virtual Touch::DispatchMode getTouchMode() const { return _touchMode; }
    virtual void setSwallowsTouches(bool swallow);
    virtual bool isSwallowsTouches() const { return _swallowsTouches; }

    virtual void setKeyboardEnabled(bool enabled);
    virtual bool isKeyboardEnabled() const { return _keyboardEnabled; }

    // One-by-one mode; onTouchBegan claims the touch (the base claims nothing).
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // All-at-once mode.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);

    virtual void onKeyPressed(EventKeyboard::KeyCode keyCode, Event* event);
    virtual void onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event);

protected:
    Layer();
    ~Layer() override;

    void registerTouchListener();
    void unregisterTouchListener();

    bool _touchEnabled = false;
    Touch::DispatchMode _touchMode = Touch::DispatchMode::ONE_BY_ONE;
    bool _swallowsTouches = true;
    bool _keyboardEnabled = false;
    EventListener* _touchListener = nullptr;           // retained
    EventListenerKeyboard* _keyboardListener = nullptr;  // retained
};

}  // namespace engine
