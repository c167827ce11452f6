/*
 * Adds magnet snapping, fling shaping and a single touch capture to the toolkit list. A release
 * reaches handleReleaseLogic, which snaps a resting list to an item, while flings pass through
 * startAttenuatingAutoScroll, which may bend the distance so that an item lands on the magnet
 * point. Both work in the inner container's space, comparing a point of the view with points of
 * the items. The static capture pointer is shared by all lists and is cleared only by its holder.
 */
#include "orvelCore/ui/CustomListView.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace kx {

CustomListView* CustomListView::scrollingListView_ = nullptr;

CustomListView::CustomListView() = default;

CustomListView::~CustomListView() { giveUpCapture(); }

bool CustomListView::init() { return engine::ui::ListView::init(); }

void CustomListView::setAttenuatingAutoScrollTimeFunc(FlingTimeFunc&& func) {
    // The flag is needed as well: startAttenuatingAutoScroll() looks at the time function only
    // when magneticFling is on.
    flingTimeFunc = std::move(func);
    magneticFling = true;
}

engine::Vec2 CustomListView::magnetAnchor(MagneticType type) {
    switch (type) {
        case MagneticType::CENTER: return engine::Vec2(0.5f, 0.5f);
        case MagneticType::BOTH_END: return engine::Vec2(0.f, 1.f);
        case MagneticType::LEFT: return engine::Vec2(0.f, 0.5f);
        case MagneticType::RIGHT: return engine::Vec2(1.f, 0.5f);
        case MagneticType::TOP: return engine::Vec2(0.5f, 1.f);
        case MagneticType::BOTTOM: return engine::Vec2(0.5f, 0.f);
        default: return engine::Vec2::ZERO;
    }
}

// Subtracting the container position turns view coordinates into container ones. With a view 400
// high, anchor y 0.5 and the container at y -600, the result is 200 + 600 = 800.
engine::Vec2 CustomListView::viewPointInContainer(const engine::Vec2& anchor) const {
    return engine::Vec2(_contentSize.width * anchor.x, _contentSize.height * anchor.y) - getInnerContainerPosition();
}

engine::Vec2 CustomListView::itemPoint(int index, const engine::Vec2& anchor) const {
    return calculateItemPositionWithAnchor(_items[static_cast<size_t>(index)], anchor);
}

int CustomListView::getClosestItemToPositionByTraverse(const engine::Vec2& position,
                                                       const engine::Vec2& anchor) const {
    // Whole-number squared distances in 64 bits: far items (beyond 46,341
    // units, whose square passes 32 bits) still compare, and the first item
    // always beats the start value.
    constexpr double kCap = 9.0e18;
    int best = -1;
    int64_t bestDistance = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < _items.size(); ++i) {
        const engine::Vec2 d = position - itemPoint(static_cast<int>(i), anchor);
        const double square = static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y;
        // The cap lies below the largest int64_t, which keeps the cast defined for huge distances.
        // The fraction is dropped, so squares of 2.25 and 2.9 tie at 2 and the earlier item wins.
        const int64_t distance = square < kCap ? static_cast<int64_t>(square) : static_cast<int64_t>(kCap);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Callers take a negative index to mean that no item was found.
int CustomListView::indexOfClosest(const engine::Vec2& position, const engine::Vec2& anchor) const {
    return static_cast<int>(getIndex(getClosestItemToPosition(position, anchor)));
}

engine::Vec2 CustomListView::getDestPositionByIndex(int index, const engine::Vec2& positionRatioInView,
                                                    const engine::Vec2& itemAnchorPoint) {
    if (_items.empty()) return engine::Vec2::ZERO;
    const int last = static_cast<int>(_items.size()) - 1;
    // With five items, index 9 becomes 4 and index -3 becomes 0.
    const int at = index < 0 ? 0 : (index > last ? last : index);
    // Runs before the destination is worked out, because that depends on the item's laid-out
    // position.
    doLayout();
    return calculateItemDestination(positionRatioInView, _items[static_cast<size_t>(at)], itemAnchorPoint);
}

void CustomListView::startAutoScrollToDestination(const engine::Vec2& destination, float timeInSec,
                                                  bool attenuated) {
    startAutoScroll(destination - getInnerContainerPosition(), timeInSec, attenuated);
}

engine::Vec2 CustomListView::getHowMuchOutOfBoundary(const engine::Vec2& addition) {
    engine::Vec2 out = engine::ui::ListView::getHowMuchOutOfBoundary(addition);
    if (outOfBoundaryTolerance < 1) return out;
    const float t = static_cast<float>(outOfBoundaryTolerance);
    // With a tolerance of 20, an overshoot of 12 gives 0, 35 gives 15 and -35 gives -15.
    // Subtracting the tolerance, and not just ignoring small values, avoids a jump at its edge.
    auto band = [t](float c) { return std::fabs(c) <= t ? 0.f : (c > t ? c - t : c + t); };
    return engine::Vec2(band(out.x), band(out.y));
}

// ---- Flings ------------------------------------------------------------------------------

engine::Vec2 CustomListView::flingEndAnchor(const engine::Vec2& delta, const engine::Vec2& otherwise) const {
    // A container moving down or left brings in content from the top or right, so that edge is
    // used. A delta of zero counts as this case.
    switch (_direction) {
        case Direction::VERTICAL: return delta.y <= 0.f ? engine::Vec2(0.5f, 1.f) : engine::Vec2(0.5f, 0.f);
        case Direction::HORIZONTAL: return delta.x <= 0.f ? engine::Vec2(1.f, 0.5f) : engine::Vec2(0.f, 0.5f);
        default: return otherwise;
    }
}

engine::Vec2 CustomListView::magneticFlingDelta(const engine::Vec2& delta) {
    if (_items.empty() || _magneticType == MagneticType::NONE) return delta;
    const engine::Vec2 flat = flattenVectorByDirection(delta);
    // A fling that would leave the range keeps its distance unsnapped. The overridden check is
    // used, so the tolerance applies here too.
    if (!getHowMuchOutOfBoundary(flat).isZero()) return flat;
    // Both ends: the end the fling runs towards.
    const engine::Vec2 anchor = _magneticType == MagneticType::BOTH_END ? flingEndAnchor(flat, engine::Vec2(0.f, 1.f))
                                                                        : magnetAnchor(_magneticType);
    const engine::Vec2 magnet = viewPointInContainer(anchor);
    // Moving the container by flat brings the content point magnet - flat under the magnet. With
    // the magnet at 800 and a delta of -300 that is 1100; if the nearest item point is 1080, the
    // fling becomes 800 - 1080 = -280.
    const int target = indexOfClosest(magnet - flat, anchor);
    if (target < 0) return flat;
    return magnet - itemPoint(target, anchor);
}

engine::Vec2 CustomListView::limitedFlingDelta(const engine::Vec2& delta) {
    if (_items.empty()) return delta;
    const engine::Vec2 placement = magnetAnchor(_magneticType);
    // Items are searched by the edge the fling runs towards but placed by the magnetic type's own
    // anchor, so the two anchors can differ.
    const engine::Vec2 search = flingEndAnchor(delta, placement);
    const engine::Vec2 magnet = viewPointInContainer(placement);
    const int current = indexOfClosest(magnet, search);
    int target = indexOfClosest(magnet - delta, search);
    if (current < 0 || target < 0) return delta;
    // With a limit of 3 and current item 4, a target of 11 becomes 7 and a target of 0 becomes 1.
    // The result lies between two valid indices, so it needs no range check.
    if (std::abs(target - current) > maxFlingItemCount)
        target = current + (target > current ? maxFlingItemCount : -maxFlingItemCount);
    return magnet - itemPoint(target, placement);
}

void CustomListView::startAttenuatingAutoScroll(const engine::Vec2& deltaMove, const engine::Vec2& initialVelocity) {
    engine::Vec2 delta = deltaTransform ? deltaTransform(deltaMove) : deltaMove;
    if (!magneticFling) {
        // Names ScrollView to bypass the ListView version, so the toolkit list's own fling
        // handling does not run.
        engine::ui::ScrollView::startAttenuatingAutoScroll(delta, initialVelocity);
        return;
    }
    if (!flingTimeFunc) {
        engine::ui::ListView::startAttenuatingAutoScroll(delta, initialVelocity);
        return;
    }
    delta = maxFlingItemCount < 1 ? magneticFlingDelta(delta) : limitedFlingDelta(delta);
    // The time function gets the speed without its direction.
    startAutoScroll(delta, flingTimeFunc(initialVelocity.length()), true);
}

// ---- Touches -------------------------------------------------------------------------------

void CustomListView::giveUpCapture() {
    if (scrollingListView_ == this) scrollingListView_ = nullptr;
}

void CustomListView::handlePressLogic(engine::Touch* touch) { engine::ui::ListView::handlePressLogic(touch); }

void CustomListView::handleMoveLogic(engine::Touch* touch) {
    if (scrollingListView_ && scrollingListView_ != this) return;
    engine::ui::ListView::handleMoveLogic(touch);
    // Checked after the base class has handled the move, so a touch that has not started scrolling
    // leaves the capture free for another list.
    if (!scrollingListView_ && isScrolling()) scrollingListView_ = this;
}

void CustomListView::handleReleaseLogic(engine::Touch* touch) {
    if (magneticFling) {
        engine::ui::ListView::handleReleaseLogic(touch);
    } else {
        engine::ui::ScrollView::handleReleaseLogic(touch);
        // Snaps only if the base release started no automatic scroll; otherwise two scrolls would
        // compete.
        if (!_autoScrolling && !_items.empty() && _magneticType != MagneticType::NONE) {
            const engine::Vec2 anchor = magnetAnchor(_magneticType);
            const int nearest = getClosestItemToPositionByTraverse(viewPointInContainer(anchor), anchor);
            if (nearest >= 0) scrollToItem(nearest, anchor, anchor);
        }
    }
    // Runs after either branch, and does nothing if another list holds the capture.
    giveUpCapture();
}

void CustomListView::interceptTouchEvent(TouchEventType event, engine::ui::Widget* sender, engine::Touch* touch) {
    // Another list follows this touch: its moves are not this list's.
    if (event == TouchEventType::MOVED && scrollingListView_ && scrollingListView_ != this) return;
    // Only moves are held back. Presses and releases still pass, so this list can finish its own
    // touch handling.
    engine::ui::ListView::interceptTouchEvent(event, sender, touch);
}

void CustomListView::onExit() {
    giveUpCapture();
    engine::ui::ListView::onExit();
}

}  // namespace kx
