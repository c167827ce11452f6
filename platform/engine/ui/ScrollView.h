#pragma once
// A clipping layout whose children live in an inner container that the user drags
// (vertically, horizontally or both) and that scrolls by itself: after a fling (inertia), back
// into bounds after a drag or fling past an edge (bounce), or to a destination asked for.
//
// Geometry: the inner container is a layout at least as large as the view, anchored at its
// bottom left; its position is in the view's space. In bounds it lies between
// (view width - inner width, view height - inner height) and (0, 0): a vertical list shows its
// top end when the container's y is view height - inner height, and its bottom end at y = 0.
// getHowMuchOutOfBoundary() gives the move that would bring the container (moved by `addition`)
// back into bounds.
//
// The steps run by touches are virtual so that subclasses can change them:
//   handlePressLogic     a touch begins: stops any automatic scroll, starts measuring speed;
//   handleMoveLogic      the touch moved: drags the container (half speed past an edge when
//                        bounce is on, clamped when off). A view scrolling along one axis first
//                        decides whose drag it is: once the touch has moved kDragDecisionDistance
//                        from where it began, a drag mostly along the axis scrolls (with the
//                        movement held until then) and one mostly across it is not this view's
//                        for the rest of the touch (no move, no event, no fling). After that a
//                        move across the axis only drags nothing and does not make the view
//                        scrolling;
//   handleReleaseLogic   the touch ended: bounces back when out of bounds, else, with inertia,
//                        starts an attenuated automatic scroll from the release speed;
//   interceptTouchEvent  a touch of a child widget: the same steps, the drag only once the
//                        touch moved farther than a small distance from where it began and
//                        along this view's axis (the child then loses its highlight, for the rest
//                        of that touch); a drag across the axis stays the child's (or goes to a
//                        view around this one that scrolls that way).
// An automatic scroll moves the container from its start by a delta over a time, linearly or
// attenuated (decelerating, cubic ease-out), one step per frame in update().
//
// Events, in the order they fire for one move of the container: CONTAINER_MOVED, then the
// edge event (SCROLL_TO_* while dragging or scrolling onto or past an edge in that direction,
// BOUNCE_* while bouncing back from that edge), then SCROLLING. SCROLLING_BEGAN and
// SCROLLING_ENDED frame a drag; AUTOSCROLL_ENDED ends every automatic scroll that ran to its end.

#include <deque>
#include <functional>

#include "engine/ui/Layout.h"

namespace engine::ui {

class ScrollViewBar;

class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,     // 0
        SCROLL_TO_BOTTOM,  // 1
        SCROLL_TO_LEFT,    // 2
        SCROLL_TO_RIGHT,   // 3
        SCROLLING,         // 4
        BOUNCE_TOP,        // 5
        BOUNCE_BOTTOM,     // 6
        BOUNCE_LEFT,       // 7
        BOUNCE_RIGHT,      // 8
        CONTAINER_MOVED,   // 9
        SCROLLING_BEGAN,   // 10
        SCROLLING_ENDED,   // 11
        AUTOSCROLL_ENDED,  // 12
    };
    using ccScrollViewCallback = std::function<void(Ref*, EventType)>;

    // Length of the bounce back, in seconds.
    static constexpr float kBounceBackDuration = 0.3f;
    // How far (design units) a child's touch must move before the view takes the drag.
    static constexpr float kChildFocusCancelOffset = 5.f;
    // How far (design units) a touch moves before a one-axis view decides whether the drag
    // runs along its axis.
    static constexpr float kDragDecisionDistance = 5.f;

    static ScrollView* create();
    ~ScrollView() override;
    bool init() override;

    virtual void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }

    Layout* getInnerContainer() const { return _innerContainer; }
    // The size is raised to the view's size where smaller; the container's top left corner
    // stays where it was (then the position is brought into bounds).
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Fires CONTAINER_MOVED when the position changes.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    // ---- Automatic scrolls ------------------------------------------------------------------
    void scrollToBottom(float timeInSec, bool attenuated);
    void scrollToTop(float timeInSec, bool attenuated);
    void scrollToLeft(float timeInSec, bool attenuated);
    void scrollToRight(float timeInSec, bool attenuated);
    void scrollToTopLeft(float timeInSec, bool attenuated);
    void scrollToTopRight(float timeInSec, bool attenuated);
    void scrollToBottomLeft(float timeInSec, bool attenuated);
    void scrollToBottomRight(float timeInSec, bool attenuated);
    // 0 is the top (or left) end, 100 the bottom (or right) end; clamped to 0..100.
    void scrollToPercentVertical(float percent, float timeInSec, bool attenuated);
    void scrollToPercentHorizontal(float percent, float timeInSec, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float timeInSec, bool attenuated);

    // ---- Jumps ---------------------------------------------------------------------------------
    void jumpToBottom();
    void jumpToTop();
    void jumpToLeft();
    void jumpToRight();
    void jumpToTopLeft();
    void jumpToTopRight();
    void jumpToBottomLeft();
    void jumpToBottomRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);

    // The same measure as the percents above (0 when the content does not scroll on that axis).
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;
    Vec2 getScrolledPercentBothDirection() const;

    // Stops the automatic scroll (without AUTOSCROLL_ENDED).
    void stopAutoScroll();
    // Stops the automatic scroll and ends a drag.
    void stopOverallScroll();

    // ---- Switches ------------------------------------------------------------------------------
    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { _inertiaScrollEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaScrollEnabled; }

    // ---- Scroll bars ------------------------------------------------------------------------------
    void setScrollBarEnabled(bool enabled);
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }
    void setScrollBarPositionFromCorner(const Vec2& positionFromCorner);
    void setScrollBarPositionFromCornerForVertical(const Vec2& positionFromCorner);
    Vec2 getScrollBarPositionFromCornerForVertical() const;
    void setScrollBarPositionFromCornerForHorizontal(const Vec2& positionFromCorner);
    Vec2 getScrollBarPositionFromCornerForHorizontal() const;
    void setScrollBarWidth(float width);
    float getScrollBarWidth() const;
    void setScrollBarColor(const Color3B& color);
    const Color3B& getScrollBarColor() const { return _scrollBarColor; }
    void setScrollBarOpacity(uint8_t opacity);
    uint8_t getScrollBarOpacity() const { return _scrollBarOpacity; }
    void setScrollBarAutoHideEnabled(bool enabled);
    bool isScrollBarAutoHideEnabled() const { return _scrollBarAutoHideEnabled; }
    void setScrollBarAutoHideTime(float seconds);
    float getScrollBarAutoHideTime() const { return _scrollBarAutoHideTime; }
    ScrollViewBar* getVerticalScrollBar() const { return _verticalScrollBar; }
    ScrollViewBar* getHorizontalScrollBar() const { return _horizontalScrollBar; }

    // ---- State and events -------------------------------------------------------------------------
    void addEventListener(const ccScrollViewCallback& callback) { _eventCallback = callback; }
    // A drag is moving the container.
    bool isScrolling() const { return _scrolling; }
    bool isAutoScrolling() const { return _autoScrolling; }
    // Fraction 0..1 of the running automatic scroll's time already passed (its eased share of
    // the distance is what the container has moved); 0 when none runs.
    float getAutoScrollProgress() const;

    virtual Vec2 getHowMuchOutOfBoundary(const Vec2& addition = Vec2::ZERO);

    // ---- Touches -------------------------------------------------------------------------------------
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

    // ---- Children go into the inner container --------------------------------------------------------
    using Layout::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    const std::vector<Node*>& getChildren() const override;
    std::size_t getChildrenCount() const override;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;
    void setLayoutType(Type type) override;
    Type getLayoutType() const override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    ScrollView();

    // Makes the inner container (called once by init()).
    virtual Layout* createInnerContainer();

    virtual void handlePressLogic(Touch* touch);
    virtual void handleMoveLogic(Touch* touch);
    virtual void handleReleaseLogic(Touch* touch);

    // A drag by `deltaMove` (in the view's space).
    virtual void scrollChildren(const Vec2& deltaMove);
    virtual void moveInnerContainer(const Vec2& deltaMove, bool canStartBounceBack);
    virtual bool startBounceBackIfNeeded();
    virtual void startAutoScroll(const Vec2& deltaMove, float timeInSec, bool attenuated);
    virtual void startAutoScrollToDestination(const Vec2& destination, float timeInSec, bool attenuated);
    // A fling: scroll by `deltaMove`, attenuated, for the time its initial speed gives.
    virtual void startAttenuatingAutoScroll(const Vec2& deltaMove, const Vec2& initialVelocity);
    virtual void startInertiaScroll(const Vec2& touchMoveVelocity);
    virtual void processAutoScrolling(float dt);
    // Duration in seconds of a fling that starts at `speed` (units per second).
    virtual float calculateAutoScrollTimeByInitialSpeed(float speed) const;
    void jumpToDestination(const Vec2& destination);

    // Decides, once the touch has moved far enough from where it began, whether this drag runs
    // along the view's axis; true when it does (false while undecided or when it runs across).
    bool decideDragAxis(Touch* touch);
    void gatherTouchMove(const Vec2& delta);
    Vec2 calculateTouchMoveVelocity() const;
    Vec2 flattenVectorByDirection(const Vec2& vector) const;
    Vec2 touchDeltaInView(Touch* touch) const;
    void dispatchEvent(EventType event);
    void processEdgeEvents(const Vec2& moved);
    void updateScrollBars(const Vec2& outOfBoundary);
    void createScrollBars();
    void removeScrollBars();

    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;

    Layout* _innerContainer = nullptr;
    Direction _direction = Direction::NONE;
    bool _bounceEnabled = false;
    bool _inertiaScrollEnabled = true;
    bool _scrolling = false;
    bool _bePressed = false;
    bool _isInterceptTouch = false;
    bool _childDragTaken = false;  // the view took the drag of a child's touch
    // Whose drag the current touch is (a view that scrolls both ways takes every drag).
    enum class DragAxis { UNDECIDED, ALONG, ACROSS };
    DragAxis _dragAxis = DragAxis::ALONG;
    Vec2 _heldMove;  // movement of an undecided drag, applied once it runs along the axis

    // Automatic scroll.
    bool _autoScrolling = false;
    bool _autoScrollAttenuate = true;
    bool _autoScrollIsBounceBack = false;
    EventType _bounceEvent = EventType::BOUNCE_TOP;
    bool _bounceBackStep = false;  // a step of a bounce back is moving the container
    Vec2 _autoScrollStartPosition;
    Vec2 _autoScrollTargetDelta;
    float _autoScrollTotalTime = 0.f;
    float _autoScrollAccumulatedTime = 0.f;

    // Touch speed: the last few displacements and the time each took.
    float _elapsed = 0.f;
    float _touchMovePreviousTimestamp = 0.f;
    std::deque<Vec2> _touchMoveDisplacements;
    std::deque<float> _touchMoveTimeDeltas;

    // Scroll bars.
    bool _scrollBarEnabled = true;
    ScrollViewBar* _verticalScrollBar = nullptr;
    ScrollViewBar* _horizontalScrollBar = nullptr;
    Vec2 _verticalBarCorner{20.f, 20.f};
    Vec2 _horizontalBarCorner{20.f, 20.f};
    float _scrollBarWidth = 4.f;
    Color3B _scrollBarColor{52, 65, 87};
    uint8_t _scrollBarOpacity = 100;
    bool _scrollBarAutoHideEnabled = true;
    float _scrollBarAutoHideTime = 0.2f;

    ccScrollViewCallback _eventCallback;
};

}  // namespace engine::ui
