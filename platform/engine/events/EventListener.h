#pragma once
// Base of the event listeners.
//
// A listener is registered with the EventDispatcher either with scene-graph
// priority (tied to a node: it is called in the node's draw order, front-most
// first, is paused while the node is paused or out of the running scene, and
// is removed when the node is cleaned up) or with a fixed priority (negative:
// before all scene-graph listeners, positive: after them; lower first, equal
// ones in the order added). A disabled or paused listener receives nothing.

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Type { UNKNOWN, TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, MOUSE, ACCELERATION, FOCUS,
                      GAME_CONTROLLER, CUSTOM };
    using ListenerID = std::string;

    // Whether the listener has what it needs to be registered (its callbacks).
    virtual bool checkAvailable() = 0;
    virtual EventListener* clone() = 0;

    void setEnabled(bool enabled) { _isEnabled = enabled; }
    bool isEnabled() const { return _isEnabled; }
    bool isPaused() const { return _paused; }
    bool isRegistered() const { return _isRegistered; }
    Type getType() const { return _type; }
    const ListenerID& getListenerID() const { return _listenerID; }
    Node* getAssociatedNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }

protected:
    EventListener(Type type, const ListenerID& id) : _type(type), _listenerID(id) {}

    friend class EventDispatcher;
    void setPaused(bool paused) { _paused = paused; }
    void setRegistered(bool registered) { _isRegistered = registered; }
    void setAssociatedNode(Node* node) { _node = node; }
    void setFixedPriority(int priority) { _fixedPriority = priority; }

    Type _type;
    ListenerID _listenerID;
    bool _isEnabled = true;
    bool _paused = true;
    bool _isRegistered = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    unsigned long _addOrder = 0;
    bool _awaitingAdd = false;  // added during a dispatch that has not ended
};

}  // namespace engine
