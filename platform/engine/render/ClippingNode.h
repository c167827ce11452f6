#pragma once
#include "engine/render/CustomCommand.h"
#include "engine/render/GroupCommand.h"
#include "engine/scene/Node.h"

namespace engine {

// Draws its children only where its stencil node draws (or, inverted, everywhere else). The
// stencil is not a child: it is drawn first, with the clipping node's transform, and then the
// children. Without a stencil nothing is drawn, unless inverted (then everything is).
// Headless, the frame's record marks the stencil draws and the clipped draws.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    virtual bool init(Node* stencil);
    bool init() override { return init(nullptr); }

    Node* getStencil() const { return _stencil; }
    virtual void setStencil(Node* stencil);
    bool hasContent() const { return !_children.empty(); }
    // Pixels of the stencil whose alpha is not above the threshold do not count (1: all do).
    float getAlphaThreshold() const { return _alphaThreshold; }
    virtual void setAlphaThreshold(float alphaThreshold) { _alphaThreshold = alphaThreshold; }
    bool isInverted() const { return _inverted; }
    virtual void setInverted(bool inverted) { _inverted = inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    // Also stops the stencil's actions and schedules (it is not a child).
    void cleanup() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    ClippingNode();
    // Visits the children (negative z first), drawing the node itself in between.
    void visitChildren(Renderer* renderer, uint32_t flags);

    Node* _stencil = nullptr;
    float _alphaThreshold = 1.f;
    bool _inverted = false;
    GroupCommand _groupCommand;
    CustomCommand _beforeVisitCmd;
    CustomCommand _afterDrawStencilCmd;
    CustomCommand _afterVisitCmd;
};

}  // namespace engine
