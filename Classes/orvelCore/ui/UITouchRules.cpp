/*
 * Stateless checks on an element, a touch or two positions, plus a helper that extends an
 * element's life; the mask and the scroll flag are read from UIManager at each call.
 */
#include "orvelCore/ui/UITouchRules.h"

#include <cmath>

#include "engine/events/Touch.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"

namespace kx {

bool UITouchRules::isInTouchGroupMask(const UIBase& element) {
    // Bits 0110 pass mask 0111, but mask 0100 leaves 0010 and fails. An element without bits
    // passes.
    return (element.getTouchGroupBits() & ~SingletonT<UIManager>::getInstance()->touchGroupMask) == 0;
}

bool UITouchRules::isEnterOrOutActionRunning(UIBase& element) {
    return element.getActionByTag(UIBase::kEnterActionTag) || element.getActionByTag(UIBase::kOutActionTag);
}

engine::Vec2 UITouchRules::getEngineWorldPosition(const UIBase& element) {
    const engine::Node* parent = element.getParent();
    return parent ? parent->convertToWorldSpace(element.getPosition()) : element.getPosition();
}

bool UITouchRules::isInWorldTouchRect(const UIBase& element, const engine::Touch& touch) {
    return element.getTouchRectInWorldTransform().containsPoint(touch.getLocation());
}

bool UITouchRules::hasMoved(const engine::Vec2& pressPosition, const engine::Vec2& now) {
    if (SingletonT<UIManager>::getInstance()->isIgnoreScrollCheck()) return false;
    // Each axis is tested alone: a shift of (19, 19) has not moved, (20, 0) has.
    return std::fabs(now.x - pressPosition.x) >= kMovedDistance || std::fabs(now.y - pressPosition.y) >= kMovedDistance;
}

void UITouchRules::keepForFrame(UIBase& element) {
    element.retain();
    element.autorelease();
}

}  // namespace kx
