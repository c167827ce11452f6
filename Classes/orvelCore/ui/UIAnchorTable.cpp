/*
 * Converts editor rectangles, whose y grows downward from the top, into engine positions, whose y
 * grows upward. placementRect first makes an element's rectangle relative to its parent, position
 * then picks the anchor point of that rectangle, and the two offset functions lead from that point
 * to the box's centre or lower-left corner.
 */
#include "orvelCore/ui/UIAnchorTable.h"

#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/ui/UIBase.h"

namespace kx {

namespace {

float designHeight() { return SingletonT<GlobleConfig>::getInstance()->designSize.height; }

}  // namespace

engine::Rect UIAnchorTable::placementRect(const UIBase& element) {
    engine::Rect rect = element.getEditorRect();
    if (const auto* parent = dynamic_cast<const UIBase*>(element.getParent())) {
        const engine::Rect& outer = parent->getEditorRect();
        // A parent with an all-zero rectangle has no place of its own, so the element's rectangle
        // stays absolute.
        if (!outer.equals(engine::Rect::ZERO)) {
            rect.origin.x -= outer.getMidX();
            // The design height is added back because position subtracts y from it. With height
            // 640, parent middle 200 and y 150, this gives 590, and position returns 50: that far
            // above the parent's centre.
            rect.origin.y -= outer.getMidY() - designHeight();
        }
    }
    return rect;
}

engine::Vec2 UIAnchorTable::position(int type, const engine::Rect& rect) {
    // With H 640, y 100 and h 40, the top edge lands at 540, the middle at 520 and the bottom at
    // 500.
    const float H = designHeight();
    const float x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    switch (type) {
        case UIBase::Anchor_TopLeft: return {x, H - y};
        case UIBase::Anchor_BottomLeft: return {x, H - (y + h)};
        case UIBase::Anchor_TopRight: return {x + w, H - y};
        case UIBase::Anchor_BottomRight: return {x + w, H - (y + h)};
        case UIBase::Anchor_TopCenter: return {x + w / 2, H - y};
        case UIBase::Anchor_BottomCenter: return {x + w / 2, H - (y + h)};
        case UIBase::Anchor_LeftCenter: return {x, H - (y + h / 2)};
        case UIBase::Anchor_RightCenter: return {x + w, H - (y + h / 2)};
        default: return {x + w / 2, H - (y + h / 2)};
    }
}

// A 100x40 box anchored top left has its centre at (50, -20) from the anchor.
engine::Vec2 UIAnchorTable::playerOffset(int type, const engine::Size& size) {
    const float w = size.width, h = size.height;
    switch (type) {
        case UIBase::Anchor_TopLeft: return {w / 2, -h / 2};
        case UIBase::Anchor_BottomLeft: return {w / 2, h / 2};
        case UIBase::Anchor_TopRight: return {-w / 2, -h / 2};
        case UIBase::Anchor_BottomRight: return {-w / 2, h / 2};
        case UIBase::Anchor_TopCenter: return {0, -h / 2};
        case UIBase::Anchor_BottomCenter: return {0, h / 2};
        case UIBase::Anchor_LeftCenter: return {w / 2, 0};
        case UIBase::Anchor_RightCenter: return {-w / 2, 0};
        default: return {0, 0};
    }
}

// The same 100x40 box gives (0, -40) for top left and (0, 0) for bottom left.
engine::Vec2 UIAnchorTable::backdropOffset(int type, const engine::Size& size) {
    // The player's offset moved from the centre to the lower-left corner.
    return playerOffset(type, size) - engine::Vec2(size.width / 2, size.height / 2);
}

}  // namespace kx
