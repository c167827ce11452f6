#pragma once
// A piece of behaviour attached to a node: it has a name (unique among the
// node's components), knows its owner, and hears when it is added to or
// removed from the owner and when the owner enters or leaves the running
// scene. The owner retains its components and lets them go when it is
// destroyed (each hears onRemove first).

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Component : public Ref {
public:
    static Component* create();
    ~Component() override;

    virtual bool init();

    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    // The node the component is attached to; null while it is not attached.
    Node* getOwner() const { return _owner; }
    // Set by the node when the component is added and removed.
    virtual void setOwner(Node* owner) { _owner = owner; }
    bool isEnabled() const { return _enabled; }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }

    // The owner entered / left the running scene (also on adding to a
    // running owner and on removing from one).
    virtual void onEnter() {}
    virtual void onExit() {}
    // Right after the component was attached / before it is detached.
    virtual void onAdd() {}
    virtual void onRemove() {}

protected:
    Component();

private:
    std::string _name;
    Node* _owner = nullptr;
    bool _enabled = true;
};

}  // namespace engine
