#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"

namespace kx {

// An engine container node of class Base that tells its owner about every
// child leaving it, by whichever path (removeFromParent, removeChild, a
// clearing): the element that keeps such children in its child element
// list (a list's cells, a clip box's clipping node) forgets them before
// they can be released.
template <class Base>
class ChildRemovalNotifier : public Base {
public:
    using Callback = std::function<void(engine::Node*)>;

    static ChildRemovalNotifier* create(Callback onRemoved) {
        auto* node = new ChildRemovalNotifier(std::move(onRemoved));
        if (!node->init()) {
            node->release();
            return nullptr;
        }
        node->autorelease();
        return node;
    }

    void removeChild(engine::Node* child, bool cleanup = true) override {
        if (_onRemoved && child && child->getParent() == this) _onRemoved(child);
        Base::removeChild(child, cleanup);
    }
    void removeAllChildrenWithCleanup(bool cleanup) override {
        if (_onRemoved) {
            const std::vector<engine::Node*> children = this->getChildren();
            for (engine::Node* child : children) _onRemoved(child);
        }
        Base::removeAllChildrenWithCleanup(cleanup);
    }

private:
    explicit ChildRemovalNotifier(Callback onRemoved) : _onRemoved(std::move(onRemoved)) {}

    Callback _onRemoved;
};

}  // namespace kx
