#pragma once
// Base of the dispatched events. stopPropagation() stops the dispatch: no
// later listener receives the event.

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Event : public Ref {
public:
    enum class Type { TOUCH, KEYBOARD, ACCELERATION, MOUSE, FOCUS, GAME_CONTROLLER, CUSTOM };

    explicit Event(Type type) : _type(type) {}
    ~Event() override = default;

    Type getType() const { return _type; }
    void stopPropagation() { _isStopped = true; }
    bool isStopped() const { return _isStopped; }
    // The node of the scene-graph listener being called (null for fixed ones).
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* target) { _currentTarget = target; }
    // Makes a stopped event dispatchable again.
    void resetStopped() { _isStopped = false; }

protected:
    Type _type;
    bool _isStopped = false;
    Node* _currentTarget = nullptr;
};

}  // namespace engine
