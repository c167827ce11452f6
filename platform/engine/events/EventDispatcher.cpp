/*
 * Keeps retained listeners in two lists, picks and sorts those that match an event, and calls them
 * until one stops it. dispatchEvent counts its nesting depth in _inDispatch; while that is above
 * zero, additions wait in _toAdd and removals only clear the registered flag, so _listeners keeps
 * its shape under running loops. When the outermost dispatch ends, pending listeners move over and
 * removed ones are released. Scene-graph order is worked out anew from the running scene for each
 * ordering that involves such listeners. Touches carry state between events: a one-by-one listener
 * claims a touch at BEGAN and gets its later phases.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Keeps listeners alive while they are called.
struct RetainAll {
    // Held by reference, so the list must outlive this object and keep the same elements, or
    // retains and releases would not pair up.
    std::vector<EventListener*>& v;
    explicit RetainAll(std::vector<EventListener*>& list) : v(list) {
        for (auto* l : v) l->retain();
    }
    ~RetainAll() {
        for (auto* l : v) l->release();
    }
};

// A listener may be added once, and only with a callback set; a refusal is logged.
bool canRegister(EventListener* listener) {
    // The flag is cleared on removal, so a removed listener can be added again, even within the
    // same dispatch.
    if (listener->isRegistered()) {
        log("EventDispatcher: listener already registered");
        return false;
    }
    if (!listener->checkAvailable()) {
        log("EventDispatcher: listener has no callback");
        return false;
    }
    return true;
}

}  // namespace

bool EventDispatcher::callable(const EventListener* l) {
    // The _awaitingAdd test matters for a listener removed and added again mid-dispatch: its old
    // entry in _listeners counts as registered once more, yet it must stay silent until the
    // dispatch ends.
    return l->isRegistered() && !l->_awaitingAdd && l->isEnabled() && !l->isPaused();
}

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    for (auto* l : _listeners) {
        // Clearing the flag lets a listener that others still hold be registered again elsewhere.
        // One that sits in both lists holds a reference for each entry, so both loops release.
        l->setRegistered(false);
        l->release();
    }
    for (auto* l : _toAdd) {
        l->setRegistered(false);
        l->release();
    }
}

void EventDispatcher::addListener(EventListener* listener) {
    listener->retain();
    listener->setRegistered(true);
    // A rising number that breaks ties between listeners of equal rank; adding a removed listener
    // again gives it a new, later place.
    listener->_addOrder = _nextAddOrder++;
    // Set on each add, so a flag left from an earlier registration cannot linger.
    listener->_awaitingAdd = _inDispatch > 0;
    if (_inDispatch > 0)
        _toAdd.push_back(listener);
    else
        _listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher: null listener or node");
        return;
    }
    if (!canRegister(listener)) return;
    listener->setAssociatedNode(node);
    listener->setFixedPriority(0);
    // A node outside the running scene starts with its listener paused;
    // resumeEventListenersForTarget lifts that.
    listener->setPaused(!node->isInRunningScene());
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener) {
        log("EventDispatcher: null listener");
        return;
    }
    if (fixedPriority == 0) {
        log("EventDispatcher: fixed priority 0 is reserved for scene-graph listeners");
        return;
    }
    if (!canRegister(listener)) return;
    listener->setAssociatedNode(nullptr);
    listener->setFixedPriority(fixedPriority);
    // There is no node to resume it later, so a pause left from an earlier scene-graph
    // registration is cleared here.
    listener->setPaused(false);
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* l = EventListenerCustom::create(eventName, callback);
    addEventListenerWithFixedPriority(l, 1);
    // Registration can be refused, for instance when the callback is empty; the caller then gets
    // null instead of a listener that would never be called.
    return l->isRegistered() ? l : nullptr;
}

void EventDispatcher::purgeRemoved() {
    // Does nothing while any dispatch runs; the flag stays set, so the end of the outermost
    // dispatch does the work.
    if (_inDispatch > 0 || !_needsPurge) return;
    _needsPurge = false;
    std::vector<EventListener*> dead;
    auto it = std::remove_if(_listeners.begin(), _listeners.end(), [&](EventListener* l) {
        if (l->isRegistered()) return false;
        // Gathered here because std::remove_if leaves unspecified values in the tail, which could
        // not be used for the releases.
        dead.push_back(l);
        return true;
    });
    _listeners.erase(it, _listeners.end());
    // Released only after the erase, so anything that a listener's destruction sets off finds a
    // list without these pointers.
    for (auto* l : dead) l->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    for (auto* list : {&_listeners, &_toAdd}) {
        for (auto* l : *list) {
            if (l == listener && l->isRegistered()) {
                // Takes effect at once, even in a running dispatch, because callable tests this
                // flag before each call.
                l->setRegistered(false);
                // The entry may stay in _listeners until the purge, so the node pointer is dropped
                // now and lookups by node no longer match it.
                l->setAssociatedNode(nullptr);
                _needsPurge = true;
            }
        }
    }
    // Pending additions are only moved in after a dispatch; drop removed ones.
    auto it = std::remove_if(_toAdd.begin(), _toAdd.end(), [](EventListener* l) {
        // Pending entries can go even mid-dispatch, since orderedListeners draws only from
        // _listeners.
        if (l->isRegistered()) return false;
        l->release();
        return true;
    });
    _toAdd.erase(it, _toAdd.end());
    purgeRemoved();
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    // Matches are copied first because removeEventListener erases from the very lists being
    // searched.
    std::vector<EventListener*> matches;
    for (auto* list : {&_listeners, &_toAdd})
        for (auto* l : *list)
            if (l->getType() == type) matches.push_back(l);
    for (auto* l : matches) removeEventListener(l);
}

void EventDispatcher::collectSubtree(Node* target, bool recursive, std::vector<Node*>* out) const {
    // The target itself comes first, then the whole tree below it, through ordinary and protected
    // children alike.
    out->push_back(target);
    if (!recursive) return;
    for (Node* c : target->getChildren()) collectSubtree(c, true, out);
    for (Node* c : target->getProtectedChildren()) collectSubtree(c, true, out);
}

std::vector<EventListener*> EventDispatcher::listenersForTarget(Node* target, bool recursive) const {
    std::vector<Node*> nodes;
    collectSubtree(target, recursive, &nodes);
    std::vector<EventListener*> matches;
    // A listener that was removed and added again during a dispatch can turn up twice here, once
    // from each list.
    for (auto* list : {&_listeners, &_toAdd})
        for (auto* l : *list)
            if (l->getAssociatedNode() && std::find(nodes.begin(), nodes.end(), l->getAssociatedNode()) != nodes.end())
                matches.push_back(l);
    return matches;
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    // Every node asks when it is cleaned up or goes; most have no listener.
    if (!recursive && !hasListenerOf(target)) return;
    for (auto* l : listenersForTarget(target, recursive)) removeEventListener(l);
}

bool EventDispatcher::hasListenerOf(const Node* target) const {
    for (auto* list : {&_listeners, &_toAdd})
        for (auto* l : *list)
            if (l->getAssociatedNode() == target) return true;
    return false;
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    std::vector<EventListener*> matches;
    for (auto* list : {&_listeners, &_toAdd})
        for (auto* l : *list)
            if (l->getType() == EventListener::Type::CUSTOM && l->getListenerID() == eventName) matches.push_back(l);
    for (auto* l : matches) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    // Works on a copy, as each removal may shrink both lists.
    std::vector<EventListener*> all(_listeners);
    all.insert(all.end(), _toAdd.begin(), _toAdd.end());
    for (auto* l : all) removeEventListener(l);
}

void EventDispatcher::setPausedForTarget(Node* target, bool recursive, bool paused) {
    if (!target) return;
    if (recursive) {
        for (auto* l : listenersForTarget(target, true)) l->setPaused(paused);
        return;
    }
    // One node (what every node entering or leaving the scene asks): nothing
    // to gather, as most nodes have no listener of their own.
    for (auto* list : {&_listeners, &_toAdd})
        for (auto* l : *list)
            if (l->getAssociatedNode() == target) l->setPaused(paused);
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, false);
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    // Scene-graph listeners are left alone, since their order comes from the node. A change made
    // during a dispatch does not reorder the list already built for it.
    if (!listener || fixedPriority == 0 || listener->getAssociatedNode() || !listener->isRegistered()) return;
    listener->setFixedPriority(fixedPriority);
}

bool EventDispatcher::hasEventListener(const EventListener::ListenerID& id) const {
    for (auto* list : {&_listeners, &_toAdd})
        for (auto* l : *list)
            if (l->isRegistered() && l->getListenerID() == id) return true;
    return false;
}

std::size_t EventDispatcher::getListenerCount() const {
    std::size_t n = 0;
    for (auto* l : _listeners)
        if (l->isRegistered()) ++n;
    // A listener present in both lists shares one registered flag, so it is counted only through
    // its entry in _listeners.
    for (auto* l : _toAdd)
        if (l->isRegistered() && std::find(_listeners.begin(), _listeners.end(), l) == _listeners.end()) ++n;
    return n;
}

void EventDispatcher::computeNodeOrder() {
    // Cleared before the scene test, so without a running scene no positions from an earlier one
    // remain.
    _nodeOrder.clear();
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    struct Entry {
        Node* node;
        float globalZ;
    };
    std::vector<Entry> walk;
    // The draw walk: children of negative local z, the node, the others.
    std::vector<std::pair<Node*, bool>> stack;  // (node, expanded)
    // An explicit stack replaces recursion. A node is popped twice: first to push its children and
    // itself, then, marked expanded, to be recorded at its place among them.
    stack.push_back({scene, false});
    while (!stack.empty()) {
        auto [node, expanded] = stack.back();
        stack.pop_back();
        if (expanded) {
            walk.push_back({node, node->getGlobalZOrder()});
            continue;
        }
        node->sortAllChildren();
        const auto& ch = node->getChildren();
        const auto& pr = node->getProtectedChildren();
        // The counts stop at the first z that is not negative, so they rely on the children being
        // sorted. For z values -2, -1, 0, 3 the split is 2.
        std::size_t split = 0, psplit = 0;
        while (split < ch.size() && ch[split]->getLocalZOrder() < 0) ++split;
        while (psplit < pr.size() && pr[psplit]->getLocalZOrder() < 0) ++psplit;
        // Walk order: protected nodes of negative z, children of negative z, the node, the other
        // protected nodes, the other children. Pushed in reverse so they pop in walk order.
        for (std::size_t i = ch.size(); i > split; --i) stack.push_back({ch[i - 1], false});
        for (std::size_t i = pr.size(); i > psplit; --i) stack.push_back({pr[i - 1], false});
        // For a scene S with children A (z -1) and B (z 0), the pushes are B, S, A; they pop as A,
        // S, B.
        stack.push_back({node, true});
        for (std::size_t i = split; i > 0; --i) stack.push_back({ch[i - 1], false});
        for (std::size_t i = psplit; i > 0; --i) stack.push_back({pr[i - 1], false});
    }
    // Stability keeps the walk order within one global z. If A in that example has global z 1 and
    // the others 0, the result is S, B, A.
    std::stable_sort(walk.begin(), walk.end(), [](const Entry& a, const Entry& b) { return a.globalZ < b.globalZ; });
    // A higher index means drawn later; orderedListeners sorts on it in descending order so the
    // front-most node is asked first.
    for (std::size_t i = 0; i < walk.size(); ++i) _nodeOrder[walk[i].node] = long(i);
}

std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type, const std::string& id) {
    std::vector<EventListener*> neg, graph, pos;
    for (auto* l : _listeners) {
        if (l->getType() != type || l->getListenerID() != id || !l->isRegistered()) continue;
        // The node decides the group, not the priority value: listeners with a node go to the
        // middle group.
        if (l->getAssociatedNode())
            graph.push_back(l);
        else if (l->getFixedPriority() < 0)
            neg.push_back(l);
        else
            pos.push_back(l);
    }
    // The add order is compared explicitly because std::sort does not keep equal elements in
    // place. Priorities 5, 1, 1 come out as the earlier 1, the later 1, then 5.
    auto byFixed = [](const EventListener* a, const EventListener* b) {
        if (a->getFixedPriority() != b->getFixedPriority()) return a->getFixedPriority() < b->getFixedPriority();
        return a->_addOrder < b->_addOrder;
    };
    std::sort(neg.begin(), neg.end(), byFixed);
    std::sort(pos.begin(), pos.end(), byFixed);
    if (!graph.empty()) {
        computeNodeOrder();
        auto orderOf = [this](const EventListener* l) {
            auto it = _nodeOrder.find(l->getAssociatedNode());
            // Nodes that are not in the running scene get -1, below the lowest real index 0, so
            // their listeners come last in this group.
            return it == _nodeOrder.end() ? -1L : it->second;
        };
        std::stable_sort(graph.begin(), graph.end(), [&](const EventListener* a, const EventListener* b) {
            long oa = orderOf(a), ob = orderOf(b);
            if (oa != ob) return oa > ob;
            return a->_addOrder < b->_addOrder;
        });
    }
    // The negative group doubles as the result: the scene-graph group and then the positive one
    // are appended to it.
    neg.insert(neg.end(), graph.begin(), graph.end());
    neg.insert(neg.end(), pos.begin(), pos.end());
    return neg;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) return;
    if (!_isEnabled) {
        // Nothing is delivered, but a finished touch is nobody's any more.
        if (event->getType() == Event::Type::TOUCH) {
            // Claims made before the dispatcher was disabled would otherwise outlive their touch,
            // as no listener sees its end.
            auto* te = static_cast<EventTouch*>(event);
            if (te->getEventCode() == EventTouch::EventCode::ENDED ||
                te->getEventCode() == EventTouch::EventCode::CANCELLED)
                forgetTouches(te->getTouches());
        }
        return;
    }
    // Keeps the event alive until the last line, even if a callback gives up the owner's
    // reference.
    event->retain();
    // Must come before any listener list is built or called; from here on additions are deferred
    // and purges wait.
    ++_inDispatch;
    switch (event->getType()) {
        case Event::Type::TOUCH: dispatchTouchEvent(static_cast<EventTouch*>(event)); break;
        case Event::Type::KEYBOARD: dispatchKeyboardEvent(static_cast<EventKeyboard*>(event)); break;
        case Event::Type::CUSTOM: dispatchCustom(static_cast<EventCustom*>(event)); break;
        // Other event types reach no listener, but they still pass through the closing steps
        // below.
        default: break;
    }
    event->setCurrentTarget(nullptr);
    // Only the outermost dispatch tidies up. A custom event sent from a touch callback takes the
    // depth from 1 to 2 and back to 1, leaving the lists alone.
    if (--_inDispatch == 0) {
        for (auto* l : _toAdd) {
            l->_awaitingAdd = false;
            // Removed and added again during the dispatch: its old entry is
            // registered once more and stays; this entry's reference goes.
            if (std::find(_listeners.begin(), _listeners.end(), l) != _listeners.end())
                l->release();
            else
                _listeners.push_back(l);
        }
        _toAdd.clear();
        _needsPurge = true;
        // The depth is 0 by now, as purgeRemoved requires, so listeners removed during the
        // dispatch are released here.
        purgeRemoved();
    }
    event->release();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    auto* ev = new EventCustom(eventName);
    ev->setUserData(userData);
    dispatchEvent(ev);
    // Gives up the reference that came with new; a listener that retained the event keeps it alive
    // beyond this call.
    ev->release();
}

void EventDispatcher::dispatchCustom(EventCustom* event) {
    // For custom events the event name serves as the listener ID.
    auto listeners = orderedListeners(EventListener::Type::CUSTOM, event->getEventName());
    RetainAll keep(listeners);
    for (auto* l : listeners) {
        // Tested again right before the call, because an earlier callback may have removed, paused
        // or disabled this listener.
        if (!callable(l)) continue;
        event->setCurrentTarget(l->getAssociatedNode());
        auto* c = static_cast<EventListenerCustom*>(l);
        if (c->_onCustomEvent) c->_onCustomEvent(event);
        // The early return still releases the listeners through the destructor of keep.
        if (event->isStopped()) return;
    }
}

void EventDispatcher::dispatchKeyboardEvent(EventKeyboard* event) {
    auto listeners = orderedListeners(EventListener::Type::KEYBOARD, EventListenerKeyboard::LISTENER_ID);
    RetainAll keep(listeners);
    for (auto* l : listeners) {
        if (!callable(l)) continue;
        event->setCurrentTarget(l->getAssociatedNode());
        // The cast relies on orderedListeners having matched the KEYBOARD type.
        auto* k = static_cast<EventListenerKeyboard*>(l);
        if (event->isPressed()) {
            if (k->onKeyPressed) k->onKeyPressed(event->getKeyCode(), event);
        } else {
            if (k->onKeyReleased) k->onKeyReleased(event->getKeyCode(), event);
        }
        if (event->isStopped()) return;
    }
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    // Both lists are fixed before the first callback, so a reordering of nodes during this event
    // shows only in the next one.
    auto oneByOne = orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE, EventListenerTouchOneByOne::LISTENER_ID);
    auto allAtOnce = orderedListeners(EventListener::Type::TOUCH_ALL_AT_ONCE, EventListenerTouchAllAtOnce::LISTENER_ID);
    RetainAll keep1(oneByOne);
    RetainAll keep2(allAtOnce);
    const auto code = event->getEventCode();
    const bool finishing = code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;

    // A copy with its own references, so neither a change to the event's list nor a released touch
    // disturbs the loops or the final cleanup.
    std::vector<Touch*> touches = event->getTouches();
    for (Touch* t : touches) t->retain();
    // Starts with all touches and loses the swallowed ones: if touches 1 and 2 arrive and 1 is
    // swallowed, the all-at-once listeners get only 2.
    std::vector<Touch*> remaining = touches;
    bool stopped = false;

    for (Touch* touch : touches) {
        if (stopped) break;
        for (auto* l : oneByOne) {
            auto* lis = static_cast<EventListenerTouchOneByOne*>(l);
            if (!callable(lis)) continue;
            event->setCurrentTarget(lis->getAssociatedNode());
            bool claimed = false;
            if (code == EventTouch::EventCode::BEGAN) {
                if (lis->onTouchBegan) {
                    claimed = lis->onTouchBegan(touch, event);
                    // The callback may have removed its own listener, in which case no claim is
                    // recorded and the touch is not swallowed either.
                    if (claimed && lis->isRegistered()) lis->claim(touch);
                }
            } else if (lis->hasClaimed(touch)) {
                // Only a listener that claimed the touch at BEGAN gets here. Without swallowing,
                // several listeners can hold a claim on the same touch.
                claimed = true;
                if (code == EventTouch::EventCode::MOVED) {
                    if (lis->onTouchMoved) lis->onTouchMoved(touch, event);
                } else if (code == EventTouch::EventCode::ENDED) {
                    // The claim goes before the callback runs, so a nested dispatch of the same
                    // touch cannot deliver its end to this listener twice.
                    lis->unclaim(touch);
                    if (lis->onTouchEnded) lis->onTouchEnded(touch, event);
                } else {
                    lis->unclaim(touch);
                    if (lis->onTouchCancelled) lis->onTouchCancelled(touch, event);
                }
            }
            if (event->isStopped()) {
                // Ends the outer loop too: touches not yet handled are offered to nobody, and the
                // all-at-once pass is skipped.
                stopped = true;
                break;
            }
            // The swallow flag is read now, after the callback.
            if (claimed && lis->isRegistered() && lis->isSwallowTouches()) {
                // Leaves the list for the all-at-once pass, and the break keeps the touch from
                // later one-by-one listeners. This repeats for each phase while the claim lasts.
                remaining.erase(std::remove(remaining.begin(), remaining.end(), touch), remaining.end());
                break;
            }
        }
    }

    // When every touch was swallowed, the all-at-once listeners are not called with an empty list.
    if (!stopped && !remaining.empty()) {
        for (auto* l : allAtOnce) {
            auto* lis = static_cast<EventListenerTouchAllAtOnce*>(l);
            if (!callable(lis)) continue;
            event->setCurrentTarget(lis->getAssociatedNode());
            switch (code) {
                case EventTouch::EventCode::BEGAN:
                    if (lis->onTouchesBegan) lis->onTouchesBegan(remaining, event);
                    break;
                case EventTouch::EventCode::MOVED:
                    if (lis->onTouchesMoved) lis->onTouchesMoved(remaining, event);
                    break;
                case EventTouch::EventCode::ENDED:
                    if (lis->onTouchesEnded) lis->onTouchesEnded(remaining, event);
                    break;
                case EventTouch::EventCode::CANCELLED:
                    if (lis->onTouchesCancelled) lis->onTouchesCancelled(remaining, event);
                    break;
            }
            // Leaves the loop but not the function, since claims must still be cleared and touches
            // released below.
            if (event->isStopped()) break;
        }
    }

    // A finished touch is claimed by nobody any more, whatever happened above
    // (a stopped event, a paused claimer).
    if (finishing) forgetTouches(touches);
    // Comes after forgetTouches, which still uses these pointers, and pairs with the retain made
    // on the copied list.
    for (Touch* t : touches) t->release();
}

void EventDispatcher::forgetTouches(const std::vector<Touch*>& touches) {
    // The registered flag is not tested, so removed listeners still waiting for the purge lose
    // their claims as well, and unclaim is also called for touches a listener never claimed.
    for (auto* list : {&_listeners, &_toAdd})
        for (auto* l : *list)
            if (l->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
                for (Touch* t : touches) static_cast<EventListenerTouchOneByOne*>(l)->unclaim(t);
}

}  // namespace engine
