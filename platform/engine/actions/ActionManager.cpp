#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

void ActionManager::eraseRemoved(std::vector<Entry>& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](const Entry& x) { return x.action == nullptr; }), v.end());
}

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : &_elements[it->second];
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : &_elements[it->second];
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* e = find(target);
    if (!e) {
        target->retain();
        _byTarget.emplace(target, _elements.size());
        e = &_elements.emplace_back();
        e->target = target;
        e->paused = paused;
    } else {
        for (const Entry& entry : e->actions)
            if (entry.action == action) return;
    }
    action->retain();
    e->actions.push_back(Entry{action, _pass});
    ++e->live;
    action->startWithTarget(target);
}

void ActionManager::removeEntry(Element& e, std::size_t index) {
    Action* a = e.actions[index].action;
    if (!a) return;
    e.actions[index].action = nullptr;
    --e.live;
    _deferred.push_back(a);
    if (_updating) _needsCompaction = true;
}

// Outside a pass: drops the removed entries of the element, and the element
// itself when it has none left, then releases what was removed. During a
// pass all of that waits for the pass to end.
void ActionManager::dropElementIfEmpty(Element& e) {
    if (_updating) return;
    eraseRemoved(e.actions);
    if (e.live == 0 && e.target) killElement(e);
    flushRemovals(false);  // may add elements: `e` is not used after this
}

void ActionManager::killElement(Element& e) {
    _byTarget.erase(e.target);
    _deferred.push_back(e.target);
    e.target = nullptr;  // swept from _elements at the end of the next pass
    _deadElements = true;
}

// After a pass: compacts the elements and, with `sweep`, drops dead ones.
// Then releases the deferred references, once the structures are consistent:
// a release may delete a node whose destructor calls back into the manager.
void ActionManager::flushRemovals(bool sweep) {
    if (_updating) return;
    if (_needsCompaction) {
        _needsCompaction = false;
        for (Element& e : _elements) {
            if (!e.target) continue;
            eraseRemoved(e.actions);
            if (e.live == 0) killElement(e);
        }
    }
    if (sweep && _deadElements) {
        _deadElements = false;
        std::size_t out = 0;
        for (std::size_t i = 0; i < _elements.size(); ++i) {
            if (!_elements[i].target) continue;
            if (out != i) {
                _elements[out] = std::move(_elements[i]);
                _byTarget[_elements[out].target] = out;
            }
            ++out;
        }
        _elements.resize(out);
    }
    while (!_deferred.empty()) {
        std::vector<Ref*> releasing;
        releasing.swap(_deferred);
        for (Ref* r : releasing) r->release();
    }
}

void ActionManager::removeAllActions() {
    // Everything is unlinked first and released at the end, so releases that
    // call back into the manager see it consistent.
    for (Element& e : _elements) {
        if (!e.target) continue;
        for (std::size_t i = 0; i < e.actions.size(); ++i) removeEntry(e, i);
        if (!_updating) {
            e.actions.clear();
            killElement(e);
        }
    }
    flushRemovals(true);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i) removeEntry(*e, i);
    dropElementIfEmpty(*e);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* e = find(action->getOriginalTarget());
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i].action == action) {
            removeEntry(*e, i);
            dropElementIfEmpty(*e);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i) {
        Action* a = e->actions[i].action;
        if (a && a->getTag() == tag) {
            removeEntry(*e, i);
            dropElementIfEmpty(*e);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    bool any = false;
    for (std::size_t i = 0; i < e->actions.size(); ++i) {
        Action* a = e->actions[i].action;
        if (a && a->getTag() == tag) {
            removeEntry(*e, i);
            any = true;
        }
    }
    if (any) dropElementIfEmpty(*e);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* e = find(target);
    if (!e) return nullptr;
    for (const Entry& entry : e->actions)
        if (entry.action && entry.action->getTag() == tag) return entry.action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* e = find(target);
    return e ? e->live : 0;
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t n = 0;
    for (const Element& e : _elements)
        if (e.target) n += e.live;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Element* e = find(target);
    return e && e->paused;
}

std::vector<Node*> ActionManager::pauseAllRunningActions() {
    std::vector<Node*> paused;
    for (Element& e : _elements) {
        if (e.target && e.live > 0 && !e.paused) {
            e.paused = true;
            paused.push_back(e.target);
        }
    }
    return paused;
}

void ActionManager::resumeTargets(const std::vector<Node*>& targets) {
    for (Node* t : targets) resumeTarget(t);
}

void ActionManager::update(float dt) {
    if (_updating) return;
    _updating = true;
    ++_pass;
    // Elements and entries added during the pass are appended (the element
    // vector may move, so elements are fetched by index after every step);
    // nothing is erased until the pass ends, so indices stay valid.
    for (std::size_t ei = 0; ei < _elements.size(); ++ei) {
        for (std::size_t i = 0; i < _elements[ei].actions.size(); ++i) {
            Element& e = _elements[ei];
            if (!e.target || e.paused) break;
            Action* a = e.actions[i].action;
            if (!a || e.actions[i].pass == _pass) continue;
            a->step(dt);
            Element& after = _elements[ei];
            if (after.actions[i].action != a) continue;  // removed while stepping
            if (a->isDone()) {
                a->stop();
                if (_elements[ei].actions[i].action == a) removeEntry(_elements[ei], i);
            }
        }
    }
    _updating = false;
    flushRemovals(true);
}

}  // namespace engine
