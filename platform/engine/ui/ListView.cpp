/*
 * Arranges widgets in one row or column inside a scrolling inner container and remembers the item
 * last touched. The order lives in _items, which grows in the add and insert calls and shrinks
 * when the inner container reports a removal, so the two stay in step. Changes only set
 * _innerContainerDoLayoutDirty; doLayout() or the next visible visit() then sizes the container
 * and places the items. Item points are in container coordinates, and the jump, scroll and magnet
 * code subtracts them from a point in the view to get a container position.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::ui {

namespace {
// Keeps the list alive while callbacks that may remove it run.
struct Hold {
    Ref* ref;
    explicit Hold(Ref* r) : ref(r) { ref->retain(); }
    ~Hold() { ref->release(); }
    // A copy would release the same reference again without having retained it.
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
};

// Extent an item takes up in the container: content size times its own scale, with rotation left
// out.
Size scaledSize(const Widget* w) {
    return Size(w->getContentSize().width * w->getScaleX(), w->getContentSize().height * w->getScaleY());
}
}  // namespace

// The list's inner container: reports removed children to the list.
class ListView::ItemContainer : public Layout {
public:
    static ItemContainer* create(ListView* list) {
        auto* c = new ItemContainer(list);
        if (c->init()) {
            c->autorelease();
            return c;
        }
        c->release();
        return nullptr;
    }
    // The list is told before the child leaves, while the pointer can still be looked up. The
    // parent check keeps a node that is not in this container from touching the item list.
    void removeChild(Node* child, bool cleanup = true) override {
        if (_list && child && child->getParent() == this) _list->onContainerChildRemoved(child);
        Layout::removeChild(child, cleanup);
    }
    // One report clears the whole item list, instead of one per child.
    void removeAllChildrenWithCleanup(bool cleanup) override {
        if (_list) _list->onContainerCleared();
        Layout::removeAllChildrenWithCleanup(cleanup);
    }
    // Not retained; the list's destructor sets it to null, which is why both overrides test it.
    ListView* _list;

private:
    explicit ItemContainer(ListView* list) : _list(list) {}
};

ListView::ListView() = default;

ListView::~ListView() {
    // Base destructors run after this one, so a container torn down or used later must not report
    // to a list whose members are already gone.
    if (auto* c = dynamic_cast<ItemContainer*>(_innerContainer)) c->_list = nullptr;
    safeRelease(_model);
}

Layout* ListView::createInnerContainer() { return ItemContainer::create(this); }

// Drops the child from the order and keeps the selection on the same item: with item 3 selected,
// removing item 1 makes it 2, and removing item 3 itself makes it -1. A child that is not an item
// changes nothing.
void ListView::onContainerChildRemoved(Node* child) {
    const ssize_t index = getIndex(dynamic_cast<Widget*>(child));
    if (index < 0) return;
    _items.erase(_items.begin() + index);
    if (_curSelectedIndex == index)
        _curSelectedIndex = -1;
    else if (_curSelectedIndex > index)
        --_curSelectedIndex;
    onItemListChanged();
}

void ListView::onContainerCleared() {
    _items.clear();
    _curSelectedIndex = -1;
    onItemListChanged();
}

ListView* ListView::create() {
    auto* l = new ListView();
    if (l->init()) {
        l->autorelease();
        return l;
    }
    l->release();
    return nullptr;
}

bool ListView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

// ---- Items -----------------------------------------------------------------------------------------

void ListView::setItemModel(Widget* model) { safeAssign(_model, model); }

void ListView::pushBackDefaultItem() {
    if (!_model) return;
    if (Widget* w = _model->clone()) pushBackCustomItem(w);
}

// The model itself is never inserted; each call adds a fresh clone, and without a model nothing
// happens.
void ListView::insertDefaultItem(ssize_t index) {
    if (!_model) return;
    if (Widget* w = _model->clone()) insertCustomItem(w, index);
}

void ListView::pushBackCustomItem(Widget* item) {
    if (!item || item->getParent()) return;
    addChild(item);
}

// The index is clamped: with 3 items, 10 appends and -5 puts the item first. An item that already
// has a parent is ignored.
void ListView::insertCustomItem(Widget* item, ssize_t index) {
    if (!item || item->getParent()) return;
    // Calling the base version directly skips this class's addChild(), which would append the item
    // to the end of _items as well.
    ScrollView::addChild(item, item->getLocalZOrder(), item->getName());
    if (item->getParent() != _innerContainer) return;
    const ssize_t n = ssize_t(_items.size());
    const ssize_t at = std::clamp<ssize_t>(index, 0, n);
    _items.insert(_items.begin() + at, item);
    // The selected item moved one place back if it stood at or after the new one. With no
    // selection the index is -1, below every possible position, so it stays.
    if (_curSelectedIndex >= at) ++_curSelectedIndex;
    onItemListChanged();
}

void ListView::removeLastItem() {
    if (!_items.empty()) removeItem(ssize_t(_items.size()) - 1);
}

void ListView::removeItem(ssize_t index) {
    if (Widget* item = getItem(index)) removeChild(item, true);
}

void ListView::removeAllItems() { removeAllChildrenWithCleanup(true); }

// Returns null outside the range, and the callers that remove, jump, scroll or select rely on that
// as their index check.
Widget* ListView::getItem(ssize_t index) const {
    if (index < 0 || index >= ssize_t(_items.size())) return nullptr;
    return _items[std::size_t(index)];
}

// Linear search; null and widgets that are not items both give -1.
ssize_t ListView::getIndex(Widget* item) const {
    if (!item) return -1;
    auto it = std::find(_items.begin(), _items.end(), item);
    return it == _items.end() ? -1 : ssize_t(it - _items.begin());
}

void ListView::addChild(Node* child, int localZOrder, int tag) {
    // Must be read before the base call, which gives the child a parent. It keeps a widget that
    // already sits in the container from being listed twice.
    const bool free = child && !child->getParent();
    ScrollView::addChild(child, localZOrder, tag);
    auto* w = dynamic_cast<Widget*>(child);
    // Only a widget that really ended up in the inner container becomes an item; other nodes are
    // left out of _items and so are never arranged.
    if (free && w && w->getParent() == _innerContainer) {
        _items.push_back(w);
        onItemListChanged();
    }
}

void ListView::addChild(Node* child, int localZOrder, const std::string& name) {
    const bool free = child && !child->getParent();
    ScrollView::addChild(child, localZOrder, name);
    auto* w = dynamic_cast<Widget*>(child);
    if (free && w && w->getParent() == _innerContainer) {
        _items.push_back(w);
        onItemListChanged();
    }
}

// _items is not touched here: the inner container's own removeChild() reports back, which also
// covers children removed through the container directly.
void ListView::removeChild(Node* child, bool cleanup) { ScrollView::removeChild(child, cleanup); }

void ListView::removeAllChildrenWithCleanup(bool cleanup) { ScrollView::removeAllChildrenWithCleanup(cleanup); }

// Only marks, so several changes in a row cost a single arrangement.
void ListView::onItemListChanged() { _innerContainerDoLayoutDirty = true; }

// ---- Arrangement --------------------------------------------------------------------------------------

void ListView::setGravity(Gravity gravity) {
    if (_gravity == gravity) return;
    _gravity = gravity;
    requestDoLayout();
}

void ListView::setItemsMargin(float margin) {
    // A NaN or infinite margin would spread into the container size and the item positions.
    // Negative margins pass and make neighbours overlap.
    if (_itemsMargin == margin || !std::isfinite(margin)) return;
    _itemsMargin = margin;
    requestDoLayout();
}

// No new arrangement is needed, since layoutItems() does not use the magnet; the type is read when
// a scroll is released or its bounds are worked out.
void ListView::setMagneticType(MagneticType type) {
    _magneticType = type;
}

void ListView::setDirection(Direction direction) {
    ScrollView::setDirection(direction);
    requestDoLayout();
}

// Sets both marks: one for the list as a layout, one for the items in the inner container.
void ListView::requestDoLayout() {
    Layout::requestDoLayout();
    _innerContainerDoLayoutDirty = true;
}

void ListView::forceDoLayout() {
    _innerContainerDoLayoutDirty = true;
    doLayout();
}

// Unlike the pass made in visit(), this one may also shrink the inner container to fit the items.
void ListView::doLayout() {
    Layout::doLayout();
    if (!_innerContainerDoLayoutDirty) return;
    layoutItems(false);
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    // The view size is the lower limit of the container's length and sets its size across the
    // line, so the items must be placed again.
    _innerContainerDoLayoutDirty = true;
}

void ListView::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // Runs before the base visit so the items are drawn at their new places in the same frame. A
    // hidden list keeps its mark until it is shown or laid out.
    if (_visible && _innerContainerDoLayoutDirty) layoutItems(true);
    ScrollView::visit(renderer, parentTransform, parentFlags);
}

// Sizes the inner container from the sum of the items, then places them in order. With growOnly,
// the container keeps its current length when that is larger than needed.
void ListView::layoutItems(bool growOnly) {
    // Cleared first, so a mark set while the container is resized or items are moved survives for
    // the next pass.
    _innerContainerDoLayoutDirty = false;
    const Size view = _contentSize;
    const bool horizontal = _direction == Direction::HORIZONTAL;
    float total = 0.f;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const Size s = scaledSize(_items[i]);
        total += horizontal ? s.width : s.height;
        if (i > 0) total += _itemsMargin;
    }
    const Size current = getInnerContainerSize();
    // Never shorter than the view. Three items 40 high with a margin of 10 need 140, so a view 100
    // high gets a container of 140.
    Size size = horizontal ? Size(std::max(total, view.width), view.height) : Size(view.width, std::max(total, view.height));
    if (growOnly) {
        if (horizontal)
            size.width = std::max(size.width, current.width);
        else
            size.height = std::max(size.height, current.height);
    }
    if (size != current) setInnerContainerSize(size);
    const Size inner = getInnerContainerSize();
    if (horizontal) {
        float left = 0.f;
        for (std::size_t i = 0; i < _items.size(); ++i) {
            Widget* item = _items[i];
            const Size s = scaledSize(item);
            const Vec2 ap = item->getAnchorPoint();
            if (i > 0) left += _itemsMargin;
            float y;
            // Each case fixes one edge or the centre whatever the anchor. Centred in a height of
            // 100, an item 40 high with anchor 0 gets y = 50 - 20 = 30 and covers 30 to 70.
            switch (_gravity) {
                case Gravity::TOP: y = inner.height - (1.f - ap.y) * s.height; break;
                case Gravity::BOTTOM: y = ap.y * s.height; break;
                default: y = inner.height / 2.f - (0.5f - ap.y) * s.height; break;
            }
            item->setPosition(Vec2(left + ap.x * s.width, y));
            left += s.width;
        }
    } else {
        // The y axis points up, so the first item starts at the container's top and the rest go
        // down. In a container 140 high, three items of 40 with margin 10 and anchor 0.5 get y =
        // 120, 70 and 20.
        float top = inner.height;
        for (std::size_t i = 0; i < _items.size(); ++i) {
            Widget* item = _items[i];
            const Size s = scaledSize(item);
            const Vec2 ap = item->getAnchorPoint();
            if (i > 0) top -= _itemsMargin;
            float x;
            switch (_gravity) {
                case Gravity::LEFT: x = ap.x * s.width; break;
                case Gravity::RIGHT: x = inner.width - (1.f - ap.x) * s.width; break;
                default: x = inner.width / 2.f - (0.5f - ap.x) * s.width; break;
            }
            item->setPosition(Vec2(x, top - s.height + ap.y * s.height));
            top -= s.height;
        }
    }
}

// ---- Finding items ---------------------------------------------------------------------------------------

Vec2 ListView::calculateItemPositionWithAnchor(Widget* item, const Vec2& itemAnchorPoint) const {
    const Size s = scaledSize(item);
    return Vec2(item->getLeftBoundary() + s.width * itemAnchorPoint.x,
                item->getBottomBoundary() + s.height * itemAnchorPoint.y);
}

// Squared distances are enough for comparing. On a tie the earlier item wins, and an empty list
// gives null.
Widget* ListView::getClosestItemToPosition(const Vec2& targetPosition, const Vec2& itemAnchorPoint) const {
    Widget* best = nullptr;
    float bestDistance = 0.f;
    for (Widget* item : _items) {
        const float d = calculateItemPositionWithAnchor(item, itemAnchorPoint).distanceSquared(targetPosition);
        if (!best || d < bestDistance) {
            best = item;
            bestDistance = d;
        }
    }
    return best;
}

Widget* ListView::getClosestItemToPositionInCurrentView(const Vec2& positionRatioInView,
                                                        const Vec2& itemAnchorPoint) const {
    if (_items.empty()) return nullptr;
    // Subtracting the container's position turns a view point into container coordinates. In a
    // view 100 high with the container at y = -40, the middle is 50 + 40 = 90; of item centres at
    // 120, 70 and 20, the one at 70 is nearest.
    const Vec2 target(_contentSize.width * positionRatioInView.x - getInnerContainerPosition().x,
                      _contentSize.height * positionRatioInView.y - getInnerContainerPosition().y);
    return getClosestItemToPosition(target, itemAnchorPoint);
}

Widget* ListView::getCenterItemInCurrentView() const {
    return getClosestItemToPositionInCurrentView(Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
}
Widget* ListView::getLeftmostItemInCurrentView() const {
    return getClosestItemToPositionInCurrentView(Vec2(0.f, 0.5f), Vec2(0.f, 0.5f));
}
Widget* ListView::getRightmostItemInCurrentView() const {
    return getClosestItemToPositionInCurrentView(Vec2(1.f, 0.5f), Vec2(1.f, 0.5f));
}
// The same ratio serves for view and item, so the item whose top centre is nearest the view's top
// centre is returned, even if it is partly cut off.
Widget* ListView::getTopmostItemInCurrentView() const {
    return getClosestItemToPositionInCurrentView(Vec2(0.5f, 1.f), Vec2(0.5f, 1.f));
}
Widget* ListView::getBottommostItemInCurrentView() const {
    return getClosestItemToPositionInCurrentView(Vec2(0.5f, 0.f), Vec2(0.5f, 0.f));
}

// ---- Moving to items ------------------------------------------------------------------------------------------

Vec2 ListView::calculateItemDestination(const Vec2& positionRatioInView, Widget* item, const Vec2& itemAnchorPoint) {
    const Vec2 itemPosition = calculateItemPositionWithAnchor(item, itemAnchorPoint);
    // The container position that puts the item's point on the view's point: for the middle of a
    // view 100 high and an item centre at 70, y = 50 - 70 = -20.
    return Vec2(_contentSize.width * positionRatioInView.x, _contentSize.height * positionRatioInView.y) - itemPosition;
}

void ListView::jumpToItem(ssize_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint) {
    Widget* item = getItem(itemIndex);
    if (!item) return;
    // A pending arrangement must run first, or the destination would come from outdated item
    // positions.
    doLayout();
    jumpToDestination(calculateItemDestination(positionRatioInView, item, itemAnchorPoint));
}

void ListView::scrollToItem(ssize_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint) {
    scrollToItem(itemIndex, positionRatioInView, itemAnchorPoint, _scrollTime);
}

void ListView::scrollToItem(ssize_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint,
                            float timeInSec) {
    Widget* item = getItem(itemIndex);
    if (!item) return;
    doLayout();
    Vec2 destination = calculateItemDestination(positionRatioInView, item, itemAnchorPoint);
    const Vec2 cur = getInnerContainerPosition();
    // Reduces the move to what the scroll direction allows, then pulls the end point back inside
    // the bounds. The bounds check takes an offset from the current position, hence the
    // subtraction.
    destination = cur + flattenVectorByDirection(destination - cur);
    destination += getHowMuchOutOfBoundary(destination - cur);
    startAutoScrollToDestination(destination, timeInSec, true);
}

Vec2 ListView::getAnchorPointByMagneticType(MagneticType magneticType) const {
    switch (magneticType) {
        case MagneticType::CENTER: return Vec2(0.5f, 0.5f);
        // The top left corner serves both directions: the top end of a vertical list and the left
        // end of a horizontal one.
        case MagneticType::BOTH_END: return Vec2(0.f, 1.f);
        case MagneticType::LEFT: return Vec2(0.f, 0.5f);
        case MagneticType::RIGHT: return Vec2(1.f, 0.5f);
        case MagneticType::TOP: return Vec2(0.5f, 1.f);
        case MagneticType::BOTTOM: return Vec2(0.5f, 0.f);
        default: return Vec2::ZERO;
    }
}

// Scrolls the item nearest the magnet point onto it; the anchor is used both as the ratio in the
// view and as the point on the item.
void ListView::startMagneticScroll() {
    if (_items.empty() || _magneticType == MagneticType::NONE) return;
    const Vec2 anchor = getAnchorPointByMagneticType(_magneticType);
    const Vec2 magnet(_contentSize.width * anchor.x - getInnerContainerPosition().x,
                      _contentSize.height * anchor.y - getInnerContainerPosition().y);
    if (Widget* item = getClosestItemToPosition(magnet, anchor)) scrollToItem(getIndex(item), anchor, anchor);
}

void ListView::handleReleaseLogic(Touch* touch) {
    ScrollView::handleReleaseLogic(touch);
    // The base call may have started an auto scroll, which already gets its end point adjusted in
    // startAttenuatingAutoScroll(); only a release without one needs its own magnetic scroll.
    if (_magneticType != MagneticType::NONE && !_autoScrolling) startMagneticScroll();
}

// Changes the length of the glide so that it ends on an item. With the magnet at 90 in the
// container and a move of 15, the point reached is 75; the item centre at 70 is nearest, so the
// move becomes 90 - 70 = 20.
void ListView::startAttenuatingAutoScroll(const Vec2& deltaMove, const Vec2& initialVelocity) {
    Vec2 adjusted = deltaMove;
    if (!_items.empty() && _magneticType != MagneticType::NONE) {
        const Vec2 anchor = getAnchorPointByMagneticType(_magneticType);
        const Vec2 magnet(_contentSize.width * anchor.x - getInnerContainerPosition().x,
                          _contentSize.height * anchor.y - getInnerContainerPosition().y);
        // The item that would end nearest the magnet point ends exactly on it.
        if (Widget* target = getClosestItemToPosition(magnet - deltaMove, anchor))
            adjusted = magnet - calculateItemPositionWithAnchor(target, anchor);
    }
    ScrollView::startAttenuatingAutoScroll(adjusted, initialVelocity);
}

// Returns the correction that brings the position after the addition back within bounds, zero when
// it is already inside.
Vec2 ListView::getHowMuchOutOfBoundary(const Vec2& addition) {
    if (!_magneticAllowedOutOfBoundary || _items.empty() || _magneticType == MagneticType::NONE)
        return ScrollView::getHowMuchOutOfBoundary(addition);
    // The bounds widen so that the first and the last item can reach the magnet point.
    const Size view = _contentSize;
    const Size inner = getInnerContainerSize();
    const Vec2 anchor = getAnchorPointByMagneticType(_magneticType);
    const Vec2 viewPoint(view.width * anchor.x, view.height * anchor.y);
    // The normal range: a view of 100 over a container of 140 allows y from -40 to 0. With a
    // centre magnet and end items centred at 120 and 20, the reaches are -70 and 30, so the range
    // becomes -70 to 30.
    float minX = view.width - inner.width, maxX = 0.f, minY = view.height - inner.height, maxY = 0.f;
    for (Widget* item : {_items.front(), _items.back()}) {
        const Vec2 reach = viewPoint - calculateItemPositionWithAnchor(item, anchor);
        minX = std::min(minX, reach.x);
        maxX = std::max(maxX, reach.x);
        minY = std::min(minY, reach.y);
        maxY = std::max(maxY, reach.y);
    }
    const Vec2 pos = getInnerContainerPosition() + addition;
    Vec2 out;
    if (pos.x > maxX)
        out.x = maxX - pos.x;
    else if (pos.x < minX)
        out.x = minX - pos.x;
    if (pos.y > maxY)
        out.y = maxY - pos.y;
    else if (pos.y < minY)
        out.y = minY - pos.y;
    return flattenVectorByDirection(out);
}

// ---- Selection ------------------------------------------------------------------------------------------------

void ListView::setCurSelectedIndex(int itemIndex) {
    // An index without an item is ignored and the old selection stays, so -1 does not clear it.
    if (getItem(itemIndex)) _curSelectedIndex = itemIndex;
}

void ListView::selectedItemEvent(TouchEventType event) {
    if (!_listViewEventCallback) return;
    // Any type other than BEGAN is reported as the end; interceptTouchEvent() has already filtered
    // out MOVED.
    _listViewEventCallback(this, event == TouchEventType::BEGAN ? EventType::ON_SELECTED_ITEM_START
                                                                : EventType::ON_SELECTED_ITEM_END);
}

void ListView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    // Stands before the base call, since callbacks may run from there on, and lets go on every
    // return path.
    Hold hold(this);
    ScrollView::interceptTouchEvent(event, sender, touch);
    if (!_touchEnabled || event == TouchEventType::MOVED || !sender) return;
    // The item the touched widget belongs to.
    Node* n = sender;
    while (n && n->getParent() != _innerContainer) n = n->getParent();
    // If the climb found no child of the inner container, n is null and the index is -1, so the
    // selection stays and no event is sent.
    const ssize_t index = getIndex(dynamic_cast<Widget*>(n));
    if (index < 0) return;
    _curSelectedIndex = index;
    selectedItemEvent(event);
}

// ---- Copies ------------------------------------------------------------------------------------------------------

Widget* ListView::createCloneInstance() { return ListView::create(); }

void ListView::copySpecialProperties(Widget* model) {
    ScrollView::copySpecialProperties(model);
    auto* l = dynamic_cast<ListView*>(model);
    if (!l) return;
    // The copy uses the same model widget as the source, not a clone of it.
    setItemModel(l->_model);
    setItemsMargin(l->_itemsMargin);
    setGravity(l->_gravity);
    _magneticType = l->_magneticType;
    _magneticAllowedOutOfBoundary = l->_magneticAllowedOutOfBoundary;
    _scrollTime = l->_scrollTime;
    // The callback is shared too, but it receives the list that was touched, so calls from the
    // copy pass the copy.
    _listViewEventCallback = l->_listViewEventCallback;
}

void ListView::copyClonedWidgetChildren(Widget* model) {
    auto* l = dynamic_cast<ListView*>(model);
    if (!l) return;
    // Goes through the item list, so the copies keep its order and are registered as items of the
    // new list.
    for (Widget* item : l->getItems())
        if (Widget* c = item->clone()) pushBackCustomItem(c);
}

}  // namespace engine::ui
