#pragma once
#include "engine/base/Rect.h"
#include "engine/scene/Node.h"

namespace engine {

// A container for grid effects. No grid effect is drawn here: it visits its target and its
// children like a plain node.
class NodeGrid : public Node {
public:
    static NodeGrid* create();
    static NodeGrid* create(const Rect& rect);
    ~NodeGrid() override;

    void setTarget(Node* target);
    Node* getTarget() const { return _gridTarget; }
    void setGridRect(const Rect& rect) { _gridRect = rect; }
    const Rect& getGridRect() const { return _gridRect; }

    void onEnter() override;
    void onExit() override;
    // Also cleans up the target when it has no parent of its own.
    void cleanup() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    NodeGrid() = default;

private:
    Node* _gridTarget = nullptr;
    Rect _gridRect;
};

}  // namespace engine
