#pragma once
// Dispatches touch, keyboard and custom events to listeners.
//
// Order for one event: fixed-priority listeners below 0 (ascending), then the
// scene-graph listeners in draw order, front-most first (higher global z
// first; within a global z, the later a node is drawn in the walk by local z
// the earlier it is called), then fixed priorities above 0 (ascending).
// Equal fixed priorities keep the order in which they were added.
//
// Touches: for each touch of the event, the one-by-one listeners in that
// order (see EventListenerTouchOneByOne; a swallowing claimer ends that
// touch's way); then the all-at-once listeners get the touches that were not
// swallowed. stopPropagation() ends the whole dispatch at once.
//
// During a dispatch, added listeners take effect after it ends (they see
// nothing of the current event, nor of a dispatch nested in it); removed
// listeners receive nothing more at once. A listener removed and added again
// during a dispatch is one listener again when it ends. A dispatch from inside a listener (a custom event, say) is allowed.
// While the dispatcher is disabled (during scene transitions) nothing is
// dispatched.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"

namespace engine {

class Event;
class EventCustom;
class EventListenerCustom;
class EventTouch;
class EventKeyboard;
class Node;
class Touch;

class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // The listener is retained. A listener already registered, a listener
    // that fails checkAvailable(), or a null node is refused (logged).
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Fixed priority 0 is reserved for scene-graph listeners and is refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A custom listener with fixed priority 1.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForType(EventListener::Type type);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    // Changes a fixed-priority listener's priority (not 0).
    void setPriority(EventListener* listener, int fixedPriority);

    void setEnabled(bool enabled) { _isEnabled = enabled; }
    bool isEnabled() const { return _isEnabled; }

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    bool hasEventListener(const EventListener::ListenerID& listenerID) const;
    // Registered listeners (pending additions included), for tests and tools.
    std::size_t getListenerCount() const;

private:
    void addListener(EventListener* listener);
    // Registered, not waiting for the end of a dispatch, enabled, not paused.
    static bool callable(const EventListener* l);
    void forceAddListener(EventListener* listener);
    void purgeRemoved();
    // The listeners of one type and id, in dispatch order.
    std::vector<EventListener*> orderedListeners(EventListener::Type type, const std::string& id);
    void computeNodeOrder();
    void dispatchTouchEvent(EventTouch* event);
    void dispatchKeyboardEvent(EventKeyboard* event);
    void dispatchCustom(EventCustom* event);
    // Drops the touches from every one-by-one listener's claims.
    void forgetTouches(const std::vector<Touch*>& touches);
    void collectSubtree(Node* target, bool recursive, std::vector<Node*>* out) const;
    // The listeners (added or waiting to be) whose node is the target or,
    // with `recursive`, below it.
    std::vector<EventListener*> listenersForTarget(Node* target, bool recursive) const;
    void setPausedForTarget(Node* target, bool recursive, bool paused);
    // A listener (added or waiting to be) has the target as its node.
    bool hasListenerOf(const Node* target) const;

    std::vector<EventListener*> _listeners;  // retained, in order added
    std::vector<EventListener*> _toAdd;      // retained, added during dispatch
    int _inDispatch = 0;
    bool _isEnabled = true;
    bool _needsPurge = false;
    unsigned long _nextAddOrder = 0;
    std::unordered_map<const Node*, long> _nodeOrder;
};

}  // namespace engine
