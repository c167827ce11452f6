#pragma once
// Runs the actions of every node. The director owns one manager and calls
// update(dt) once per frame from its scheduler.
//
// - Each target keeps its actions in the order they were added and is visited
//   in the order it first got one. The manager retains every running action
//   and its target; both stay alive until the action is removed (a target
//   removed from its parent by its own action lives until the pass ends).
// - update(dt) steps every action of every unpaused target once and drops the
//   actions that are done (after stop()). An action added while update() runs
//   (by a call action, say) does not step in that pass: it gets its first step,
//   which only starts it, in the next pass.
// - Removing actions or targets while update() runs is safe: removed actions
//   are not stepped again (nor stopped; removal never calls stop()) and are
//   released when the pass ends.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Starts the action on the target (startWithTarget) and keeps it. Null
    // arguments and an action already running on that target are ignored.
    // `paused` applies when the target has no running action yet.
    void addAction(Action* action, Node* target, bool paused);

    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // Removes the first action of the target with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);

    // The first running action of the target with the tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // Pauses every target that has running actions and returns them.
    std::vector<Node*> pauseAllRunningActions();
    void resumeTargets(const std::vector<Node*>& targets);

    void update(float dt);

private:
    struct Entry {
        Action* action;      // retained; null once removed during a pass
        std::uint64_t pass;  // pass in which it was added
    };
    struct Element {
        Node* target = nullptr;  // retained; null once the element is dead
        std::vector<Entry> actions;
        std::size_t live = 0;  // non-null entries
        bool paused = false;
    };

    Element* find(const Node* target);
    const Element* find(const Node* target) const;
    void removeEntry(Element& element, std::size_t index);
    void dropElementIfEmpty(Element& element);
    void killElement(Element& element);
    void flushRemovals(bool sweep);
    static void eraseRemoved(std::vector<Entry>& entries);

    std::unordered_map<const Node*, std::size_t> _byTarget;  // index in _elements
    std::vector<Element> _elements;  // in order of arrival
    std::vector<Ref*> _deferred;     // released when the pass ends
    std::uint64_t _pass = 0;
    bool _updating = false;
    bool _needsCompaction = false;  // entries were removed during a pass
    bool _deadElements = false;     // dead elements wait in _elements
};

}  // namespace engine
