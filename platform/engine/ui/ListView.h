#pragma once
// A scroll view whose widget items are stacked in one column (vertical) or one row
// (horizontal) with a margin between neighbours and a gravity across the axis. The inner
// container is sized to the items (at least the view) when the list lays out: before it is
// drawn after a change, or at once with forceDoLayout()/doLayout().
//
// Positions in this class are in the inner container's space unless said otherwise; a point of
// the view given as a ratio R of its size is, in the container's space, view size x R minus the
// container's position.
//
// Magnetic scrolling: with a magnetic type other than NONE, a drag that ends without a fling
// scrolls the item closest to the magnet point (the type's anchor in the view) onto that point,
// and a fling is adjusted to end with an item there. While the out-of-boundary magnetic flag is
// on, the first and last items may be brought onto the magnet point even when that takes the
// container past its ends (the bounds widen by that much).

#include <sys/types.h>

#include <functional>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    enum class MagneticType { NONE, CENTER, BOTH_END, LEFT, RIGHT, TOP, BOTTOM };
    using ccListViewCallback = std::function<void(Ref*, EventType)>;

    static constexpr float kDefaultScrollDuration = 1.f;

    static ListView* create();
    ~ListView() override;
    bool init() override;

    // ---- Items ---------------------------------------------------------------------------------
    // A model cloned by pushBackDefaultItem / insertDefaultItem (retained).
    void setItemModel(Widget* model);
    void pushBackDefaultItem();
    void insertDefaultItem(ssize_t index);
    void pushBackCustomItem(Widget* item);
    // An index past the end appends; a negative one puts the item first.
    void insertCustomItem(Widget* item, ssize_t index);
    void removeLastItem();
    // Out-of-range indices do nothing.
    void removeItem(ssize_t index);
    void removeAllItems();
    Widget* getItem(ssize_t index) const;
    const std::vector<Widget*>& getItems() const { return _items; }
    // -1 when the item is not in the list.
    ssize_t getIndex(Widget* item) const;

    // ---- Arrangement ------------------------------------------------------------------------------
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }
    void setMagneticType(MagneticType type);
    MagneticType getMagneticType() const { return _magneticType; }
    void setMagneticAllowedOutOfBoundary(bool allowed) { _magneticAllowedOutOfBoundary = allowed; }
    bool getMagneticAllowedOutOfBoundary() const { return _magneticAllowedOutOfBoundary; }
    // Duration of the magnetic scrolls and of scrollToItem without a time.
    void setScrollDuration(float seconds) { _scrollTime = seconds; }
    float getScrollDuration() const { return _scrollTime; }
    void setDirection(Direction direction) override;

    void requestDoLayout() override;
    void forceDoLayout() override;
    void doLayout() override;

    // ---- Finding items ----------------------------------------------------------------------------
    // The item whose anchor point (its box at `itemAnchorPoint`) is nearest to the container
    // point; null for an empty list. Equal distances keep the earlier item.
    Widget* getClosestItemToPosition(const Vec2& targetPosition, const Vec2& itemAnchorPoint) const;
    Widget* getClosestItemToPositionInCurrentView(const Vec2& positionRatioInView, const Vec2& itemAnchorPoint) const;
    Widget* getCenterItemInCurrentView() const;
    Widget* getLeftmostItemInCurrentView() const;
    Widget* getRightmostItemInCurrentView() const;
    Widget* getTopmostItemInCurrentView() const;
    Widget* getBottommostItemInCurrentView() const;

    // ---- Moving to items ------------------------------------------------------------------------------
    // Brings the item's point at `itemAnchorPoint` onto the view's point at
    // `positionRatioInView`, kept within the bounds.
    void jumpToItem(ssize_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint);
    void scrollToItem(ssize_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint);
    void scrollToItem(ssize_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint, float timeInSec);

    // ---- Selection --------------------------------------------------------------------------------------
    // The index of the item under the last touch that began on an item (-1 before any).
    ssize_t getCurSelectedIndex() const { return _curSelectedIndex; }
    void setCurSelectedIndex(int itemIndex);
    using ScrollView::addEventListener;
    void addEventListener(const ccListViewCallback& callback) { _listViewEventCallback = callback; }

    Vec2 getHowMuchOutOfBoundary(const Vec2& addition = Vec2::ZERO) override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;
    // After a change the items are placed before the list is drawn; that pass grows the inner
    // container when the items need more room but never shrinks it, so that a container sized
    // by its owner (a list showing more rows than it has items) keeps its size. doLayout() and
    // forceDoLayout() size it exactly.
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

    using ScrollView::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    ListView();

    class ItemContainer;
    friend class ItemContainer;
    // The inner container tells the list whenever a child leaves it, however it is removed.
    Layout* createInnerContainer() override;
    void onContainerChildRemoved(Node* child);
    void onContainerCleared();

    void handleReleaseLogic(Touch* touch) override;
    void startAttenuatingAutoScroll(const Vec2& deltaMove, const Vec2& initialVelocity) override;
    virtual void startMagneticScroll();
    // The container position that brings the item's anchor point onto the view's ratio point.
    virtual Vec2 calculateItemDestination(const Vec2& positionRatioInView, Widget* item, const Vec2& itemAnchorPoint);
    Vec2 calculateItemPositionWithAnchor(Widget* item, const Vec2& itemAnchorPoint) const;
    Vec2 getAnchorPointByMagneticType(MagneticType magneticType) const;
    // Places the items and sizes the inner container to them (at least the view); with
    // `growOnly` the container only grows (see visit()).
    void layoutItems(bool growOnly);
    void selectedItemEvent(TouchEventType event);
    void onItemListChanged();

    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;

    Widget* _model = nullptr;
    std::vector<Widget*> _items;  // not retained: the inner container holds them
    Gravity _gravity = Gravity::CENTER_VERTICAL;
    MagneticType _magneticType = MagneticType::NONE;
    bool _magneticAllowedOutOfBoundary = true;
    float _itemsMargin = 0.f;
    float _scrollTime = kDefaultScrollDuration;
    ssize_t _curSelectedIndex = -1;
    bool _innerContainerDoLayoutDirty = true;
    ccListViewCallback _listViewEventCallback;
};

}  // namespace engine::ui
