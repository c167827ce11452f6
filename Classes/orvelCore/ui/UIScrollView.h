#pragma once

#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/ui/ScrollView.h"
#include "orvelCore/core/CreateT.h"
#include "orvelCore/ui/UIBase.h"

namespace kx {

// A plain scroll container (no control type): the nodes added to it go into
// its inner toolkit scroll view and are laid out in lines along the scroll
// axis, a vertical container's from the bottom upward, a horizontal one's
// from the left rightward, as many children per line as `itemsPerLine`.
// Each line is as long as its longest child, half the spacing before the
// first line and between lines; across the axis a line's children are
// stacked with the spacing between them, placed by the alignment (0 start
// edge, 1 centred, 2 end edge). The inner container then takes the lines'
// length. Its anchor point is its centre.
class UIScrollView : public CreateT<UIScrollView, UIBase> {
public:
    using Direction = engine::ui::ScrollView::Direction;

    UIScrollView(const engine::Size& size, Direction direction);
    ~UIScrollView() override;
    bool init() override;

    void setDirection(Direction direction);
    Direction getDirection() const;
    void setInertiaScrollEnabled(bool enabled);
    bool isInertiaScrollEnabled() const;
    void setBounceEnabled(bool enabled);
    bool isBounceEnabled() const;
    void setScrollBarEnabled(bool enabled);
    bool isScrollBarEnabled() const;
    const engine::Size& getInnerContainerSize() const;
    void setInnerContainerSize(const engine::Size& size);
    const engine::Vec2& getInnerContainerPosition() const;
    void setInnerContainerPosition(const engine::Vec2& position);
    void setSwallowTouches(bool swallow) override;
    bool isSwallowTouches() const override;
    // The control's and the inner scroll view's.
    void setContentSize(const engine::Size& size) override;
    const engine::Size& getContentSize() const override;

    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int localZOrder) override;
    void addChild(engine::Node* child, int localZOrder, int tag) override;
    void addChild(engine::Node* child, int localZOrder, const std::string& name) override;
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void doLayout();

    engine::ui::ScrollView* getScrollView() const { return _scrollView; }
    const std::vector<engine::Node*>& getAddedChildren() const { return _children; }

    bool autoLayout = true;
    float spacing = 0.f;
    int itemsPerLine = 1;
    int alignment = 1;

private:
    // True when the child went into the inner scroll view.
    bool adopt(engine::Node* child);
    void afterAdding(engine::Node* child);

    engine::Size _initialSize;
    Direction _initialDirection = Direction::VERTICAL;
    engine::ui::ScrollView* _scrollView = nullptr;  // a child
    std::vector<engine::Node*> _children;           // retained
};

}  // namespace kx
