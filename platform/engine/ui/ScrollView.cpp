/*
 * Scrolls an oversized inner container behind a clipped view, by finger drags, by timed automatic
 * scrolls and by direct jumps. Touches, whether the view's own or a child's, pass through the
 * press, move and release steps; drags and automatic steps then meet in moveInnerContainer(),
 * which limits the move, reports it and updates the scroll bars. Jumps skip that path and set the
 * position directly. A release or a scrollTo call only records a start, a delta and a duration,
 * and update() plays it frame by frame. That same update() advances the clock used to measure
 * release speed, so both depend on the view being scheduled. The flags for dragging, automatic
 * scrolling and bouncing back are shared by all these paths, which is why several of them are
 * cleared before a callback runs.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/events/Touch.h"
#include "engine/ui/ScrollViewBar.h"

namespace engine::ui {

namespace {
// Slack for float rounding: a container that lands a hair short of an edge still counts as at it,
// and a tiny growth in overshoot does not end an automatic scroll.
constexpr float kEpsilon = 1e-4f;
// Touch moves kept for the release speed.
constexpr std::size_t kTouchMoveSamples = 5;
// Inner container above the background renderers and below the scroll bars.
constexpr int kInnerContainerZ = 1;
constexpr int kScrollBarZ = 2;

// NaN needs its own test because std::clamp compares with it in vain and would hand it back.
// Infinities clamp normally, to 0 or 100.
float clampPercent(float p) { return std::isnan(p) ? 0.f : std::clamp(p, 0.f, 100.f); }

// Keeps the view alive while callbacks that may remove it run.
struct Hold {
    // Copying is deleted because each copy would release once more than was retained.
    Ref* ref;
    explicit Hold(Ref* r) : ref(r) { ref->retain(); }
    ~Hold() { ref->release(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
};
}  // namespace

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

// The result is autoreleased, so a caller that wants to keep it must retain it or add it to a
// parent. A failed init() gives back the reference from new and returns null.
ScrollView* ScrollView::create() {
    auto* s = new ScrollView();
    if (s->init()) {
        s->autorelease();
        return s;
    }
    s->release();
    return nullptr;
}

// init() calls this before Layout::init(), so an override must not rely on the base being set up.
// Returning null makes init() fail.
Layout* ScrollView::createInnerContainer() { return Layout::create(); }

bool ScrollView::init() {
    // The container comes before Layout::init() because overrides such as onSizeChanged() and
    // setLayoutType() dereference it without a null check, and the base may reach them while it
    // initialises.
    _innerContainer = createInnerContainer();
    if (!_innerContainer) return false;
    _innerContainer->retain();
    if (!Layout::init()) {
        _innerContainer->release();
        return false;
    }
    _innerContainer->setAnchorPoint(Vec2::ZERO);
    _innerContainer->setIgnoreAnchorPointForPosition(false);
    addProtectedChild(_innerContainer, kInnerContainerZ, -1);
    // Balances the retain above: from here on the view's protected child list holds the container,
    // and _innerContainer is a plain pointer to it.
    _innerContainer->release();
    setClippingEnabled(true);
    // _direction starts as NONE, so this call is not skipped as a repeat, and with bars enabled by
    // default it also creates the vertical bar. It has to follow the adding of the container,
    // whose position and size the bars' first update reads.
    setDirection(Direction::VERTICAL);
    setTouchEnabled(true);
    return true;
}

// ---- Direction and container -------------------------------------------------------------------

void ScrollView::setDirection(Direction direction) {
    if (_direction == direction) return;
    _direction = direction;
    // Which bars exist depends on the direction, so they are rebuilt. Their look survives, since
    // createScrollBars() reapplies the stored settings.
    if (_scrollBarEnabled) {
        removeScrollBars();
        createScrollBars();
    }
}

const Size& ScrollView::getInnerContainerSize() const { return _innerContainer->getContentSize(); }
const Vec2& ScrollView::getInnerContainerPosition() const { return _innerContainer->getPosition(); }

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size view = _contentSize;
    const Size old = _innerContainer->getContentSize();
    // Raising the size to the view's keeps view minus fitted at or below zero, which the two
    // std::clamp calls below need: their lower bound must not exceed the upper one.
    const Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
    _innerContainer->setContentSize(fitted);
    Vec2 pos = _innerContainer->getPosition();
    // Keep the top edge where it was.
    pos.y += old.height - fitted.height;
    // Example: in a view 100 high, a container 300 high at y = -200 shows its top. Growing it to
    // 500 gives y = -200 + 300 - 500 = -400, which is 100 - 500, so the top still shows.
    pos.x = std::clamp(pos.x, view.width - fitted.width, 0.f);
    pos.y = std::clamp(pos.y, view.height - fitted.height, 0.f);
    setInnerContainerPosition(pos);
    // Called even if the position did not change, because a new container size alone alters what
    // the bars have to show.
    updateScrollBars(getHowMuchOutOfBoundary());
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    // A NaN or infinite position would spoil every later delta and bounds check, so the request is
    // dropped whole, even when just one coordinate is bad. Callers that need to know what happened
    // must read the position back.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
    if (position == _innerContainer->getPosition()) return;
    _innerContainer->setPosition(position);
    dispatchEvent(EventType::CONTAINER_MOVED);
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // Setting the current size again looks idle but refits the container to the new view size: it
    // is enlarged where it has become smaller than the view, and its position is clamped to the
    // new bounds.
    setInnerContainerSize(_innerContainer->getContentSize());
}

// Example: with a view 100 high and a container 300 high, y may run from -200 to 0. At y = 30 the
// result is -30, at y = -250 it is +50, and in between it is 0. Passing an addition tests a move
// before making it. An axis that does not scroll reports 0 even when the container is off its
// bounds there.
Vec2 ScrollView::getHowMuchOutOfBoundary(const Vec2& addition) {
    const Size view = _contentSize;
    const Size inner = _innerContainer->getContentSize();
    const Vec2 pos = _innerContainer->getPosition() + addition;
    const float minX = view.width - inner.width, minY = view.height - inner.height;
    Vec2 out;
    if (pos.x > 0.f)
        out.x = -pos.x;
    else if (pos.x < minX)
        out.x = minX - pos.x;
    if (pos.y > 0.f)
        out.y = -pos.y;
    else if (pos.y < minY)
        out.y = minY - pos.y;
    return flattenVectorByDirection(out);
}

Vec2 ScrollView::flattenVectorByDirection(const Vec2& v) const {
    switch (_direction) {
        case Direction::VERTICAL: return Vec2(0.f, v.y);
        case Direction::HORIZONTAL: return Vec2(v.x, 0.f);
        case Direction::BOTH: return v;
        // With NONE every vector becomes zero, so drags and automatic scrolls leave the container
        // in place.
        default: return Vec2::ZERO;
    }
}

// ---- Moving ---------------------------------------------------------------------------------------

void ScrollView::dispatchEvent(EventType event) {
    if (!_eventCallback) return;
    retain();
    _eventCallback(this, event);
    release();
}

void ScrollView::moveInnerContainer(const Vec2& deltaMove, bool canStartBounceBack) {
    Vec2 adjusted = flattenVectorByDirection(deltaMove);
    // Without bounce the move is cut so that it ends at the edge. Example: at y = -10 a move of
    // +30 would reach 20, the correction is -20, and the container moves by 10 to y = 0.
    if (!_bounceEnabled) adjusted += getHowMuchOutOfBoundary(adjusted);
    const Vec2 before = _innerContainer->getPosition();
    setInnerContainerPosition(before + adjusted);
    // Measured rather than taken from the request, because the position setter may refuse the move
    // and its callback may move the container again. No real movement means no edge event and no
    // SCROLLING.
    const Vec2 moved = _innerContainer->getPosition() - before;
    updateScrollBars(getHowMuchOutOfBoundary());
    if (!moved.isZero()) {
        processEdgeEvents(moved);
        dispatchEvent(EventType::SCROLLING);
    }
    // A drag passes false, since the finger still holds the content; the last step of an automatic
    // scroll passes true.
    if (_bounceEnabled && canStartBounceBack) startBounceBackIfNeeded();
}

void ScrollView::processEdgeEvents(const Vec2& moved) {
    // During a bounce back the container moves away from the edge it overshot, so the edge tests
    // below are replaced by the bounce event chosen when the bounce began.
    if (_bounceBackStep) {
        dispatchEvent(_bounceEvent);
        return;
    }
    const Size view = _contentSize;
    const Size inner = _innerContainer->getContentSize();
    const Vec2 pos = _innerContainer->getPosition();
    // The sign of the move matters as well as the position: leaving an edge must not report it. A
    // growing y reveals the lower content, so the bottom is reached at y = 0. When dragged on past
    // an edge, the event repeats with each move.
    if (moved.y > 0.f && pos.y >= -kEpsilon) dispatchEvent(EventType::SCROLL_TO_BOTTOM);
    if (moved.y < 0.f && pos.y <= view.height - inner.height + kEpsilon) dispatchEvent(EventType::SCROLL_TO_TOP);
    if (moved.x > 0.f && pos.x >= -kEpsilon) dispatchEvent(EventType::SCROLL_TO_LEFT);
    if (moved.x < 0.f && pos.x <= view.width - inner.width + kEpsilon) dispatchEvent(EventType::SCROLL_TO_RIGHT);
}

void ScrollView::scrollChildren(const Vec2& deltaMove) {
    Vec2 realMove = flattenVectorByDirection(deltaMove);
    // A move across the scroll axis drags nothing: the view is not scrolling.
    if (realMove.isZero()) return;
    if (_bounceEnabled) {
        // Past an edge the content follows the finger at half speed.
        const Vec2 out = getHowMuchOutOfBoundary();
        if (out.x != 0.f) realMove.x *= 0.5f;
        if (out.y != 0.f) realMove.y *= 0.5f;
    }
    // The flag makes SCROLLING_BEGAN fire once per drag, ahead of the first move.
    // handleReleaseLogic() or stopOverallScroll() clears it and sends the matching
    // SCROLLING_ENDED.
    if (!_scrolling) {
        _scrolling = true;
        dispatchEvent(EventType::SCROLLING_BEGAN);
    }
    moveInnerContainer(realMove, false);
}

bool ScrollView::startBounceBackIfNeeded() {
    if (!_bounceEnabled) return false;
    // The sign names the edge: a negative y means the container must come down, so it went past
    // the bottom end. Out on both axes, it moves back along both, but the vertical edge is the one
    // reported.
    const Vec2 back = getHowMuchOutOfBoundary();
    if (back.isZero()) return false;
    // The edge the container comes back from.
    if (back.y < 0.f)
        _bounceEvent = EventType::BOUNCE_BOTTOM;
    else if (back.y > 0.f)
        _bounceEvent = EventType::BOUNCE_TOP;
    else if (back.x < 0.f)
        _bounceEvent = EventType::BOUNCE_LEFT;
    else
        _bounceEvent = EventType::BOUNCE_RIGHT;
    startAutoScroll(back, kBounceBackDuration, true);
    // Must follow startAutoScroll(), which resets this flag for ordinary scrolls.
    _autoScrollIsBounceBack = true;
    return true;
}

void ScrollView::startAutoScroll(const Vec2& deltaMove, float timeInSec, bool attenuated) {
    const Vec2 adjusted = flattenVectorByDirection(deltaMove);
    // A destination worked out from sizes that are not numbers goes nowhere.
    if (!std::isfinite(adjusted.x) || !std::isfinite(adjusted.y)) return;
    // Nothing moves yet; the next update() takes the first step. A scroll already running is
    // replaced from wherever the container is now, without AUTOSCROLL_ENDED for the old one.
    _autoScrolling = true;
    _autoScrollIsBounceBack = false;
    _autoScrollTargetDelta = adjusted;
    _autoScrollAttenuate = attenuated;
    _autoScrollStartPosition = _innerContainer->getPosition();
    // A negative or non-finite duration becomes 0, which getAutoScrollProgress() treats as
    // finished, so the whole distance is covered in the next step.
    _autoScrollTotalTime = std::isfinite(timeInSec) ? std::max(0.f, timeInSec) : 0.f;
    _autoScrollAccumulatedTime = 0.f;
}

void ScrollView::startAutoScrollToDestination(const Vec2& destination, float timeInSec, bool attenuated) {
    startAutoScroll(destination - _innerContainer->getPosition(), timeInSec, attenuated);
}

float ScrollView::calculateAutoScrollTimeByInitialSpeed(float speed) const {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(speed > 0.f) || !std::isfinite(speed)) return 0.f;
    // Example: 1600 units per second gives 40 / 40 = 1 second. The 2 second cap is reached at
    // 6400.
    return std::min(2.f, std::sqrt(speed) / 40.f);
}

void ScrollView::startAttenuatingAutoScroll(const Vec2& deltaMove, const Vec2& initialVelocity) {
    startAutoScroll(deltaMove, calculateAutoScrollTimeByInitialSpeed(initialVelocity.length()), true);
}

void ScrollView::startInertiaScroll(const Vec2& touchMoveVelocity) {
    // An attenuated (cubic ease-out) scroll over time T starts at speed 3 x distance / T: the
    // distance that keeps the release speed is speed x T / 3.
    const float t = calculateAutoScrollTimeByInitialSpeed(touchMoveVelocity.length());
    if (t <= 0.f) return;
    // Example: a release at 1600 units per second lasts 1 second and covers about 533 units. The
    // velocity is passed along so that the duration is worked out again by the same formula; the
    // distance fits that duration only.
    startAttenuatingAutoScroll(touchMoveVelocity * (t / 3.f), touchMoveVelocity);
}

float ScrollView::getAutoScrollProgress() const {
    if (!_autoScrolling) return 0.f;
    // A zero duration counts as complete, which also avoids dividing by zero below.
    if (_autoScrollTotalTime <= 0.f) return 1.f;
    return std::min(1.f, _autoScrollAccumulatedTime / _autoScrollTotalTime);
}

void ScrollView::processAutoScrolling(float dt) {
    if (std::isfinite(dt) && dt > 0.f) _autoScrollAccumulatedTime += dt;
    float pct = getAutoScrollProgress();
    // Decided on the plain time fraction, before easing changes pct.
    bool reachedEnd = pct >= 1.f;
    // Example: at half the time the eased share is 1 - 0.5 x 0.5 x 0.5 = 0.875 of the distance.
    if (_autoScrollAttenuate) pct = 1.f - (1.f - pct) * (1.f - pct) * (1.f - pct);
    // Each position is worked out from the start, not added to the last one, so rounding does not
    // build up over the frames and the final step lands on the target.
    const Vec2 newPos = _autoScrollStartPosition + _autoScrollTargetDelta * pct;
    const Vec2 move = newPos - _innerContainer->getPosition();
    if (!_autoScrollIsBounceBack) {
        const float outBefore = getHowMuchOutOfBoundary().length();
        const Vec2 outAfterVec = getHowMuchOutOfBoundary(move);
        // Running (further) past an edge ends a scroll: with bounce it comes back from there,
        // without it stops at the edge.
        if (outAfterVec.length() > outBefore + kEpsilon) reachedEnd = true;
    }
    // Cleared before the move, because the move may start a new scroll, either a bounce back or
    // one asked for by a callback. Clearing it afterwards would cancel that scroll.
    if (reachedEnd) _autoScrolling = false;
    Hold hold(this);
    // Every step of a bounce back, its last one included, reports the edge it comes back from.
    _bounceBackStep = _autoScrollIsBounceBack;
    moveInnerContainer(move, reachedEnd);
    _bounceBackStep = false;
    // Sent after the move, so a bounce back may already be running and isAutoScrolling() can be
    // true inside this callback.
    if (reachedEnd) dispatchEvent(EventType::AUTOSCROLL_ENDED);
}

void ScrollView::stopAutoScroll() {
    // The container stays where it is, even past an edge; no bounce back is started here.
    _autoScrolling = false;
    _autoScrollIsBounceBack = false;
    _autoScrollAccumulatedTime = 0.f;
}

void ScrollView::stopOverallScroll() {
    stopAutoScroll();
    if (_scrolling) {
        // Cleared before the event, so the callback sees the drag as over and a nested call does
        // not send the event twice.
        _scrolling = false;
        dispatchEvent(EventType::SCROLLING_ENDED);
    }
    _bePressed = false;
}

void ScrollView::jumpToDestination(const Vec2& destination) {
    // Comes first, since a scroll left running would pull the container back onto its own path at
    // the next update().
    stopAutoScroll();
    if (_direction == Direction::NONE) return;
    const Vec2 cur = _innerContainer->getPosition();
    Vec2 d = destination;
    if (!std::isfinite(d.x)) d.x = cur.x;
    if (!std::isfinite(d.y)) d.y = cur.y;
    if (_direction == Direction::VERTICAL) d.x = cur.x;
    if (_direction == Direction::HORIZONTAL) d.y = cur.y;
    // Limits the target even with bounce on. Example: with a range of -200 to 0 and the container
    // at y = -50, a target of 40 is tested as an addition of 90, gives a correction of -40 and
    // ends at 0. The jump fires CONTAINER_MOVED at most, with no edge or SCROLLING event.
    d += getHowMuchOutOfBoundary(d - cur);
    setInnerContainerPosition(d);
    updateScrollBars(getHowMuchOutOfBoundary());
}

// ---- Scroll to / jump to ---------------------------------------------------------------------------

namespace {
// Container positions at which each end of the content shows, not coordinates within the content.
// For a 100 x 100 view and a 300 x 500 container, right is -200 and top is -400.
struct Ends {
    float left, right, top, bottom;
};
Ends endsOf(const Size& view, const Size& inner) {
    return {0.f, view.width - inner.width, view.height - inner.height, 0.f};
}
}  // namespace

void ScrollView::scrollToBottom(float t, bool a) {
    // Passing the current x leaves the horizontal delta at zero, so just the vertical axis moves
    // when both can scroll.
    startAutoScrollToDestination(Vec2(getInnerContainerPosition().x, 0.f), t, a);
}
void ScrollView::scrollToTop(float t, bool a) {
    const Ends e = endsOf(_contentSize, getInnerContainerSize());
    startAutoScrollToDestination(Vec2(getInnerContainerPosition().x, e.top), t, a);
}
void ScrollView::scrollToLeft(float t, bool a) {
    startAutoScrollToDestination(Vec2(0.f, getInnerContainerPosition().y), t, a);
}
void ScrollView::scrollToRight(float t, bool a) {
    const Ends e = endsOf(_contentSize, getInnerContainerSize());
    startAutoScrollToDestination(Vec2(e.right, getInnerContainerPosition().y), t, a);
}
void ScrollView::scrollToTopLeft(float t, bool a) {
    const Ends e = endsOf(_contentSize, getInnerContainerSize());
    startAutoScrollToDestination(Vec2(e.left, e.top), t, a);
}
void ScrollView::scrollToTopRight(float t, bool a) {
    const Ends e = endsOf(_contentSize, getInnerContainerSize());
    startAutoScrollToDestination(Vec2(e.right, e.top), t, a);
}
void ScrollView::scrollToBottomLeft(float t, bool a) { startAutoScrollToDestination(Vec2(0.f, 0.f), t, a); }
void ScrollView::scrollToBottomRight(float t, bool a) {
    const Ends e = endsOf(_contentSize, getInnerContainerSize());
    startAutoScrollToDestination(Vec2(e.right, 0.f), t, a);
}

void ScrollView::scrollToPercentVertical(float percent, float t, bool a) {
    const Ends e = endsOf(_contentSize, getInnerContainerSize());
    // Percent runs from the top down while y runs up to 0. Example: with top = -400, 25 percent
    // gives -400 + 100 = -300.
    const float y = e.top - e.top * clampPercent(percent) / 100.f;
    startAutoScrollToDestination(Vec2(getInnerContainerPosition().x, y), t, a);
}
void ScrollView::scrollToPercentHorizontal(float percent, float t, bool a) {
    const Ends e = endsOf(_contentSize, getInnerContainerSize());
    const float x = e.right * clampPercent(percent) / 100.f;
    startAutoScrollToDestination(Vec2(x, getInnerContainerPosition().y), t, a);
}
void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float t, bool a) {
    // Does nothing on a one-axis view, unlike the corner scrolls above, which still move along the
    // axis that scrolls.
    if (_direction != Direction::BOTH) return;
    const Ends e = endsOf(_contentSize, getInnerContainerSize());
    const float x = e.right * clampPercent(percent.x) / 100.f;
    const float y = e.top - e.top * clampPercent(percent.y) / 100.f;
    startAutoScrollToDestination(Vec2(x, y), t, a);
}

void ScrollView::jumpToBottom() { jumpToDestination(Vec2(getInnerContainerPosition().x, 0.f)); }
void ScrollView::jumpToTop() {
    jumpToDestination(Vec2(getInnerContainerPosition().x, endsOf(_contentSize, getInnerContainerSize()).top));
}
void ScrollView::jumpToLeft() { jumpToDestination(Vec2(0.f, getInnerContainerPosition().y)); }
void ScrollView::jumpToRight() {
    jumpToDestination(Vec2(endsOf(_contentSize, getInnerContainerSize()).right, getInnerContainerPosition().y));
}
void ScrollView::jumpToTopLeft() { jumpToDestination(Vec2(0.f, endsOf(_contentSize, getInnerContainerSize()).top)); }
void ScrollView::jumpToTopRight() {
    const Ends e = endsOf(_contentSize, getInnerContainerSize());
    jumpToDestination(Vec2(e.right, e.top));
}
void ScrollView::jumpToBottomLeft() { jumpToDestination(Vec2(0.f, 0.f)); }
void ScrollView::jumpToBottomRight() { jumpToDestination(Vec2(endsOf(_contentSize, getInnerContainerSize()).right, 0.f)); }

void ScrollView::jumpToPercentVertical(float percent) {
    const Ends e = endsOf(_contentSize, getInnerContainerSize());
    jumpToDestination(Vec2(getInnerContainerPosition().x, e.top - e.top * clampPercent(percent) / 100.f));
}
void ScrollView::jumpToPercentHorizontal(float percent) {
    const Ends e = endsOf(_contentSize, getInnerContainerSize());
    jumpToDestination(Vec2(e.right * clampPercent(percent) / 100.f, getInnerContainerPosition().y));
}
void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    if (_direction != Direction::BOTH) return;
    const Ends e = endsOf(_contentSize, getInnerContainerSize());
    jumpToDestination(
        Vec2(e.right * clampPercent(percent.x) / 100.f, e.top - e.top * clampPercent(percent.y) / 100.f));
}

float ScrollView::getScrolledPercentVertical() const {
    const float top = endsOf(_contentSize, getInnerContainerSize()).top;
    // The content fits the view, so there is nothing to scroll and no range to divide by.
    if (top >= 0.f) return 0.f;
    // Example: with top = -200, y = -150 gives 25. The result is not clamped: dragged past the
    // bottom to y = 20 it reads 110.
    return (top - getInnerContainerPosition().y) / top * 100.f;
}

float ScrollView::getScrolledPercentHorizontal() const {
    const float right = endsOf(_contentSize, getInnerContainerSize()).right;
    if (right >= 0.f) return 0.f;
    return getInnerContainerPosition().x / right * 100.f;
}

Vec2 ScrollView::getScrolledPercentBothDirection() const {
    return Vec2(getScrolledPercentHorizontal(), getScrolledPercentVertical());
}

// ---- Touches ------------------------------------------------------------------------------------------

Vec2 ScrollView::touchDeltaInView(Touch* touch) const {
    // Both points are converted before subtracting, so the view's scale and rotation apply to the
    // delta while its offset cancels out.
    return convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
}

void ScrollView::gatherTouchMove(const Vec2& delta) {
    // The two queues are trimmed and filled together, so entry n of one always belongs to entry n
    // of the other.
    while (_touchMoveDisplacements.size() >= kTouchMoveSamples) {
        _touchMoveDisplacements.pop_front();
        _touchMoveTimeDeltas.pop_front();
    }
    _touchMoveDisplacements.push_back(delta);
    // The first sample after a press is timed from the press itself. The clock advances in
    // update() alone, so further moves within one frame get a time of 0.
    _touchMoveTimeDeltas.push_back(_elapsed - _touchMovePreviousTimestamp);
    _touchMovePreviousTimestamp = _elapsed;
}

Vec2 ScrollView::calculateTouchMoveVelocity() const {
    float totalTime = 0.f;
    Vec2 total;
    for (float t : _touchMoveTimeDeltas) totalTime += t;
    for (const Vec2& d : _touchMoveDisplacements) total += d;
    // Total distance over total time copes with single samples of zero time. If all of them fell
    // within one frame the speed is unknown, and zero means no fling. Example: 60 units in 0.05
    // seconds gives 1200 units per second.
    if (!(totalTime > 0.f)) return Vec2::ZERO;
    const Vec2 v = flattenVectorByDirection(total / totalTime);
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return Vec2::ZERO;
    return v;
}

bool ScrollView::decideDragAxis(Touch* touch) {
    // Once made, the decision holds until the next press resets it, however the finger turns.
    if (_dragAxis != DragAxis::UNDECIDED) return _dragAxis == DragAxis::ALONG;
    const Vec2 moved = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getStartLocation());
    // The negated test leaves the drag undecided when the distance is NaN.
    if (!(moved.length() >= kDragDecisionDistance)) return false;
    const float along = std::fabs(_direction == Direction::VERTICAL ? moved.y : moved.x);
    const float across = std::fabs(_direction == Direction::VERTICAL ? moved.x : moved.y);
    // Example for a vertical view: a move of (3, 6) is about 6.7 long and runs along the axis. An
    // exact diagonal is a tie and counts as across.
    _dragAxis = along > across ? DragAxis::ALONG : DragAxis::ACROSS;
    return _dragAxis == DragAxis::ALONG;
}

void ScrollView::handlePressLogic(Touch*) {
    // A touch catches content in flight. If it stops a bounce back halfway, handleReleaseLogic()
    // starts a new one from there.
    stopAutoScroll();
    _bePressed = true;
    const bool oneAxis = _direction == Direction::VERTICAL || _direction == Direction::HORIZONTAL;
    // A view that scrolls one way has to wait for the direction of the drag; otherwise there is
    // nothing to decide.
    _dragAxis = oneAxis ? DragAxis::UNDECIDED : DragAxis::ALONG;
    _heldMove = Vec2::ZERO;
    _touchMovePreviousTimestamp = _elapsed;
    // Samples from an earlier touch would distort this touch's release speed.
    _touchMoveDisplacements.clear();
    _touchMoveTimeDeltas.clear();
    if (_verticalScrollBar) _verticalScrollBar->onTouchBegan();
    if (_horizontalScrollBar) _horizontalScrollBar->onTouchBegan();
}

void ScrollView::handleMoveLogic(Touch* touch) {
    if (!touch) return;
    Vec2 delta = touchDeltaInView(touch);
    if (_dragAxis != DragAxis::ALONG) {
        if (_dragAxis == DragAxis::ACROSS) return;  // not this view's drag
        // For a child's touch interceptTouchEvent() has already decided the axis, so this branch
        // is skipped and just the latest delta scrolls.
        _heldMove += delta;
        if (!decideDragAxis(touch)) return;
        // Decided just now: the movement held so far goes at once.
        delta = _heldMove;
        _heldMove = Vec2::ZERO;
    }
    scrollChildren(delta);
    // Records the finger's own movement, not the halved or limited move of the container, so the
    // fling follows the finger's speed.
    gatherTouchMove(delta);
}

void ScrollView::handleReleaseLogic(Touch* touch) {
    // An undecided or crosswise drag adds no sample, so its speed stays zero and a plain tap
    // starts no fling.
    if (touch && _dragAxis == DragAxis::ALONG) gatherTouchMove(touchDeltaInView(touch));
    _bePressed = false;
    // Bounce goes first: content released past an edge returns instead of flinging farther out.
    const bool bounced = startBounceBackIfNeeded();
    if (!bounced && _inertiaScrollEnabled) {
        const Vec2 v = calculateTouchMoveVelocity();
        if (!v.isZero()) startInertiaScroll(v);
    }
    if (_verticalScrollBar) _verticalScrollBar->onTouchEnded();
    if (_horizontalScrollBar) _horizontalScrollBar->onTouchEnded();
    // SCROLLING_ENDED comes after any bounce or fling has been set up, so its callback can already
    // find isAutoScrolling() true.
    if (_scrolling) {
        _scrolling = false;
        dispatchEvent(EventType::SCROLLING_ENDED);
    }
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    Hold hold(this);
    const bool pass = Layout::onTouchBegan(touch, event);
    // _isInterceptTouch means that interceptTouchEvent() already ran the steps for a child's
    // touch; without the test they would run twice. The moved, ended and cancelled handlers test
    // it for the same reason.
    if (!_isInterceptTouch && _hitted) handlePressLogic(touch);
    return pass;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Hold hold(this);
    Layout::onTouchMoved(touch, event);
    if (!_isInterceptTouch) handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Hold hold(this);
    Layout::onTouchEnded(touch, event);
    if (!_isInterceptTouch) handleReleaseLogic(touch);
    // Reset after the release, whichever path handled it, so the next touch on the view itself is
    // not ignored.
    _isInterceptTouch = false;
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Hold hold(this);
    Layout::onTouchCancelled(touch, event);
    if (!_isInterceptTouch) handleReleaseLogic(touch);
    _isInterceptTouch = false;
}

void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    Hold hold(this);
    if (!_touchEnabled) {
        // With touch off, the view takes no part and hands the child's touch to the base class.
        Layout::interceptTouchEvent(event, sender, touch);
        return;
    }
    if (_direction == Direction::NONE || !sender || !touch) return;
    const Vec2 touchPoint = touch->getLocation();
    switch (event) {
        case TouchEventType::BEGAN:
            _isInterceptTouch = true;
            _childDragTaken = false;
            _touchBeganPosition = touchPoint;
            handlePressLogic(touch);
            break;
        case TouchEventType::MOVED:
            _touchMovePosition = touchPoint;
            // Once the view has taken the drag it keeps it, also when the finger comes back
            // near where it began: the child stays released and gets no tap. A drag across
            // this view's axis is never taken.
            if (_childDragTaken ||
                ((sender->getTouchBeganPosition() - touchPoint).length() > kChildFocusCancelOffset &&
                 decideDragAxis(touch))) {
                _childDragTaken = true;
                sender->setHighlighted(false);
                handleMoveLogic(touch);
            }
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            _touchEndPosition = touchPoint;
            _childDragTaken = false;
            handleReleaseLogic(touch);
            // When the sender does not swallow touches the flag stays set, so that the view's own
            // onTouchEnded() or onTouchCancelled() skips a second release and then clears it.
            if (sender->isSwallowTouches()) _isInterceptTouch = false;
            break;
    }
}

// ---- Frame -----------------------------------------------------------------------------------------------

void ScrollView::onEnter() {
    Layout::onEnter();
    scheduleUpdate();
}

void ScrollView::onExit() {
    // Stops the frame steps but keeps the state of an automatic scroll, which resumes where it was
    // once onEnter() schedules updates again.
    unscheduleUpdate();
    Layout::onExit();
}

void ScrollView::update(float dt) {
    Hold hold(this);
    if (std::isfinite(dt) && dt > 0.f) _elapsed += dt;
    if (_autoScrolling) processAutoScrolling(dt);
    // The bars are updated last and read from the members again, since a callback during the
    // scroll step may have removed or replaced them.
    if (_verticalScrollBar) _verticalScrollBar->update(dt);
    if (_horizontalScrollBar) _horizontalScrollBar->update(dt);
}

// ---- Children ----------------------------------------------------------------------------------------------

void ScrollView::addChild(Node* child, int localZOrder, int tag) { _innerContainer->addChild(child, localZOrder, tag); }

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    _innerContainer->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // Content lives in the container, so it is removed there; a node with another parent, or null,
    // goes to the base class.
    if (child && child->getParent() == _innerContainer)
        _innerContainer->removeChild(child, cleanup);
    else
        Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { _innerContainer->removeAllChildrenWithCleanup(cleanup); }

// Lists the content alone: the container and the scroll bars are protected children of the view
// and do not appear.
const std::vector<Node*>& ScrollView::getChildren() const { return _innerContainer->getChildren(); }
std::size_t ScrollView::getChildrenCount() const { return _innerContainer->getChildrenCount(); }
Node* ScrollView::getChildByTag(int tag) const { return _innerContainer->getChildByTag(tag); }
Node* ScrollView::getChildByName(const std::string& name) const { return _innerContainer->getChildByName(name); }
void ScrollView::setLayoutType(Type type) { _innerContainer->setLayoutType(type); }
Layout::Type ScrollView::getLayoutType() const { return _innerContainer->getLayoutType(); }

// ---- Scroll bars ---------------------------------------------------------------------------------------------

void ScrollView::createScrollBars() {
    if (_direction == Direction::VERTICAL || _direction == Direction::BOTH) {
        _verticalScrollBar = ScrollViewBar::create(this, ScrollViewBar::Direction::VERTICAL);
        _verticalScrollBar->setPositionFromCorner(_verticalBarCorner);
        addProtectedChild(_verticalScrollBar, kScrollBarZ, -1);
    }
    if (_direction == Direction::HORIZONTAL || _direction == Direction::BOTH) {
        _horizontalScrollBar = ScrollViewBar::create(this, ScrollViewBar::Direction::HORIZONTAL);
        _horizontalScrollBar->setPositionFromCorner(_horizontalBarCorner);
        addProtectedChild(_horizontalScrollBar, kScrollBarZ, -1);
    }
    // New bars take the stored settings, so values set while bars were disabled take effect now. A
    // bar the direction does not need is null and skipped.
    for (ScrollViewBar* bar : {_verticalScrollBar, _horizontalScrollBar}) {
        if (!bar) continue;
        bar->setWidth(_scrollBarWidth);
        bar->setBarColor(_scrollBarColor);
        bar->setBarOpacity(_scrollBarOpacity);
        bar->setAutoHideTime(_scrollBarAutoHideTime);
        bar->setAutoHideEnabled(_scrollBarAutoHideEnabled);
    }
    updateScrollBars(getHowMuchOutOfBoundary());
}

void ScrollView::removeScrollBars() {
    if (_verticalScrollBar) removeProtectedChild(_verticalScrollBar, true);
    if (_horizontalScrollBar) removeProtectedChild(_horizontalScrollBar, true);
    // These pointers own nothing and would dangle after the removal. Nulling them also lets the
    // setters and updateScrollBars() skip the missing bars.
    _verticalScrollBar = nullptr;
    _horizontalScrollBar = nullptr;
}

void ScrollView::updateScrollBars(const Vec2& outOfBoundary) {
    if (_verticalScrollBar) _verticalScrollBar->onScrolled(outOfBoundary);
    if (_horizontalScrollBar) _horizontalScrollBar->onScrolled(outOfBoundary);
}

void ScrollView::setScrollBarEnabled(bool enabled) {
    if (_scrollBarEnabled == enabled) return;
    _scrollBarEnabled = enabled;
    removeScrollBars();
    if (enabled) createScrollBars();
}

void ScrollView::setScrollBarPositionFromCorner(const Vec2& p) {
    setScrollBarPositionFromCornerForVertical(p);
    setScrollBarPositionFromCornerForHorizontal(p);
}

void ScrollView::setScrollBarPositionFromCornerForVertical(const Vec2& p) {
    _verticalBarCorner = p;
    if (_verticalScrollBar) {
        _verticalScrollBar->setPositionFromCorner(p);
        // Reports the current position again so that the bar can lay itself out from its new
        // corner without waiting for a scroll.
        _verticalScrollBar->onScrolled(getHowMuchOutOfBoundary());
    }
}

Vec2 ScrollView::getScrollBarPositionFromCornerForVertical() const { return _verticalBarCorner; }

void ScrollView::setScrollBarPositionFromCornerForHorizontal(const Vec2& p) {
    _horizontalBarCorner = p;
    if (_horizontalScrollBar) {
        _horizontalScrollBar->setPositionFromCorner(p);
        _horizontalScrollBar->onScrolled(getHowMuchOutOfBoundary());
    }
}

Vec2 ScrollView::getScrollBarPositionFromCornerForHorizontal() const { return _horizontalBarCorner; }

void ScrollView::setScrollBarWidth(float width) {
    _scrollBarWidth = width;
    for (ScrollViewBar* bar : {_verticalScrollBar, _horizontalScrollBar})
        if (bar) bar->setWidth(width);
}

float ScrollView::getScrollBarWidth() const { return _scrollBarWidth; }

void ScrollView::setScrollBarColor(const Color3B& color) {
    _scrollBarColor = color;
    for (ScrollViewBar* bar : {_verticalScrollBar, _horizontalScrollBar})
        if (bar) bar->setBarColor(color);
}

void ScrollView::setScrollBarOpacity(uint8_t opacity) {
    _scrollBarOpacity = opacity;
    for (ScrollViewBar* bar : {_verticalScrollBar, _horizontalScrollBar})
        if (bar) bar->setBarOpacity(opacity);
}

void ScrollView::setScrollBarAutoHideEnabled(bool enabled) {
    _scrollBarAutoHideEnabled = enabled;
    for (ScrollViewBar* bar : {_verticalScrollBar, _horizontalScrollBar})
        if (bar) bar->setAutoHideEnabled(enabled);
}

void ScrollView::setScrollBarAutoHideTime(float seconds) {
    _scrollBarAutoHideTime = seconds;
    for (ScrollViewBar* bar : {_verticalScrollBar, _horizontalScrollBar})
        if (bar) bar->setAutoHideTime(seconds);
}

// ---- Copies ------------------------------------------------------------------------------------------------------

Widget* ScrollView::createCloneInstance() { return ScrollView::create(); }

void ScrollView::copySpecialProperties(Widget* model) {
    Layout::copySpecialProperties(model);
    auto* s = dynamic_cast<ScrollView*>(model);
    if (!s) return;
    // Size goes before position, because setInnerContainerSize() shifts and clamps the position;
    // in the other order the copied position could be lost.
    setInnerContainerSize(s->getInnerContainerSize());
    setInnerContainerPosition(s->getInnerContainerPosition());
    setDirection(s->_direction);
    setBounceEnabled(s->_bounceEnabled);
    setInertiaScrollEnabled(s->_inertiaScrollEnabled);
    setScrollBarEnabled(s->_scrollBarEnabled);
    setScrollBarPositionFromCornerForVertical(s->_verticalBarCorner);
    setScrollBarPositionFromCornerForHorizontal(s->_horizontalBarCorner);
    setScrollBarWidth(s->_scrollBarWidth);
    setScrollBarColor(s->_scrollBarColor);
    setScrollBarOpacity(s->_scrollBarOpacity);
    setScrollBarAutoHideEnabled(s->_scrollBarAutoHideEnabled);
    setScrollBarAutoHideTime(s->_scrollBarAutoHideTime);
    // Copied last, so the moves made while copying do not reach the model's listener through a
    // fresh clone. The state of a running drag or automatic scroll is not copied.
    _eventCallback = s->_eventCallback;
}

void ScrollView::copyClonedWidgetChildren(Widget* model) { Layout::copyClonedWidgetChildren(model); }

}  // namespace engine::ui
