/*
 * Provides the common behaviour of UI nodes: press state, touch handling, sizing, cloning and a
 * separate list of protected children for renderers. Subclasses plug in through hooks such as
 * initRenderer(), getVirtualRendererSize(), adaptRenderers() and the press state methods. A touch
 * runs from onTouchBegan() to the ended or cancelled handler, each step going to the parent
 * widgets first and then to the callbacks. A size change ends in onSizeChanged(), which adapts the
 * renderers and then the children that depend on percentages. Since protected children have their
 * own list, entering, leaving, drawing, cleanup, colour, opacity and camera mask are passed on to
 * them here.
 */
#include "engine/ui/Widget.h"

#include <algorithm>
#include <iterator>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"

namespace engine::ui {

namespace {
// Keeps nodes alive while hooks run over a snapshot of them.
struct Snapshot {
    // A copy of the list, because a hook may add or remove children and invalidate iterators into
    // the live one. Each node is retained once and released once, so a Snapshot is for use as a
    // local: a copied one would release without having retained.
    std::vector<Node*> nodes;
    explicit Snapshot(const std::vector<Node*>& c) : nodes(c) {
        for (Node* n : nodes) n->retain();
    }
    ~Snapshot() {
        for (Node* n : nodes) n->release();
    }
};
}  // namespace

Widget::Widget() = default;

Widget::~Widget() {
    // The listener's callbacks capture this widget, so it has to leave the dispatcher before the
    // widget is gone.
    if (_touchListener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener);
        _touchListener->release();
        _touchListener = nullptr;
    }
    for (Node* child : _protectedChildren) {
        // Someone else may still hold the child, so its parent pointer is cleared before our
        // reference is given up.
        child->setParent(nullptr);
        child->release();
    }
    _protectedChildren.clear();
    safeRelease(_layoutParameter);
}

Widget* Widget::create() {
    auto* w = new Widget();
    if (w->init()) {
        w->autorelease();
        return w;
    }
    w->release();
    return nullptr;
}

bool Widget::init() {
    if (!Node::init()) return false;
    // Comes before the calls below, which act on the renderers: setBright() gives them the normal
    // look, and ignoreContentAdaptWithSize() reads their size.
    initRenderer();
    setBright(true);
    ignoreContentAdaptWithSize(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// ---- States ----------------------------------------------------------------------------

void Widget::setEnabled(bool enabled) {
    // Bright is only the look, while onTouchBegan() checks isEnabled(). Thus setBright(false) on
    // its own leaves the widget touchable, and setEnabled() changes both.
    _enabled = enabled;
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    _bright = bright;
    if (_bright) {
        // Without this reset setBrightStyle() would return early when the style was NORMAL before,
        // and a widget coming back from the disabled look would not get its normal look again.
        _brightStyle = BrightStyle::NONE;
        setBrightStyle(BrightStyle::NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

void Widget::setBrightStyle(BrightStyle style) {
    if (_brightStyle == style) return;
    _brightStyle = style;
    switch (_brightStyle) {
        case BrightStyle::NORMAL: onPressStateChangedToNormal(); break;
        case BrightStyle::HIGHLIGHT: onPressStateChangedToPressed(); break;
        default: break;
    }
}

void Widget::setHighlighted(bool highlight) {
    if (highlight == _highlight) return;
    _highlight = highlight;
    // A widget that is not bright still records the highlight, which onTouchEnded() uses to tell a
    // click from a cancel, but it keeps the disabled look.
    if (_bright) {
        if (_highlight)
            setBrightStyle(BrightStyle::HIGHLIGHT);
        else
            setBrightStyle(BrightStyle::NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

// ---- Touches -----------------------------------------------------------------------------

void Widget::setTouchEnabled(bool enabled) {
    // Keeps a repeated call from registering a second listener.
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    if (_touchEnabled) {
        _touchListener = EventListenerTouchOneByOne::create();
        // Our own reference, apart from any the dispatcher holds, as setSwallowTouches() and the
        // destructor use the pointer later. It is given back in the branch below, in cleanup() or
        // in the destructor.
        _touchListener->retain();
        _touchListener->setSwallowTouches(_swallowTouches);
        _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        dispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
    } else if (_touchListener) {
        dispatcher->removeEventListener(_touchListener);
        _touchListener->release();
        _touchListener = nullptr;
    }
}

void Widget::setSwallowTouches(bool swallow) {
    // Remembered even without a listener, so that one created later by setTouchEnabled() starts
    // with this value.
    _swallowTouches = swallow;
    if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

bool Widget::isSwallowTouches() const { return _touchListener ? _touchListener->isSwallowTouches() : _swallowTouches; }

bool Widget::hitTest(const Vec2& worldPoint) const {
    // The point is brought into the widget's own space, so the test is a plain rectangle from (0,
    // 0) to the content size even when the widget is scaled or rotated.
    const Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(0.f, 0.f, _contentSize.width, _contentSize.height).containsPoint(p);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    // All ancestors are looked at, not just the nearest layout: a point outside an outer clipping
    // layout misses the widget even if it lies within the widget's bounds.
    for (const Node* p = getParent(); p; p = p->getParent()) {
        auto* layout = dynamic_cast<const Layout*>(p);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::isAncestorsEnabled() const {
    for (const Node* p = getParent(); p; p = p->getParent()) {
        // Nodes that are not widgets have no enabled state; they are stepped over and do not end
        // the search.
        auto* w = dynamic_cast<const Widget*>(p);
        if (w && !w->isEnabled()) return false;
    }
    return true;
}

bool Widget::isAncestorsVisible() const {
    for (const Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    return true;
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    // Reset first, so a touch that is refused for whatever reason leaves no hit from an earlier
    // one.
    _hitted = false;
    if (!touch) return false;
    if (isVisible() && isEnabled() && isAncestorsEnabled() && isAncestorsVisible()) {
        _touchBeganPosition = touch->getLocation();
        if (hitTest(_touchBeganPosition) && isClippingParentContainsPoint(_touchBeganPosition)) _hitted = true;
    }
    if (!_hitted) return false;
    // Done before the callbacks, so they find the widget already highlighted. The parent widgets
    // hear of the touch before the widget's own callback.
    setHighlighted(true);
    // Keep the widget alive through callbacks that may remove it.
    retain();
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    pushDownEvent();
    release();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (!touch) return;
    _touchMovePosition = touch->getLocation();
    // Sliding off the widget removes the highlight and sliding back restores it; its state at the
    // end decides between click and cancel.
    setHighlighted(hitTest(_touchMovePosition));
    retain();
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::MOVED, this, touch);
    moveEvent();
    release();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (!touch) return;
    _touchEndPosition = touch->getLocation();
    retain();
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::ENDED, this, touch);
    // Read after the parents were told and before it is cleared. A parent that takes over the
    // gesture can remove the highlight in interceptTouchEvent() and so turn this release into a
    // cancel.
    const bool highlight = _highlight;
    setHighlighted(false);
    if (highlight)
        releaseUpEvent();
    else
        cancelUpEvent();
    release();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    retain();
    // A null touch does not return early here as it does in the other handlers: the highlight is
    // still cleared and CANCELED still reported, and only the parents are not told.
    if (touch && _propagateTouchEvents) propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    setHighlighted(false);
    cancelUpEvent();
    release();
}

void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    // By default the event climbs until an ancestor overrides this method. The climb ends at the
    // first parent that is not a widget, because getWidgetParent() gives null there.
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(event, sender, touch);
}

void Widget::propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    // Starts at the parent, so a widget that overrides interceptTouchEvent() does not intercept
    // its own touches.
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(event, sender, touch);
}

void Widget::pushDownEvent() {
    if (_touchEventCallback) _touchEventCallback(this, TouchEventType::BEGAN);
}

void Widget::moveEvent() {
    if (_touchEventCallback) _touchEventCallback(this, TouchEventType::MOVED);
}

void Widget::releaseUpEvent() {
    if (_touchEventCallback) _touchEventCallback(this, TouchEventType::ENDED);
    // A click follows ENDED. The first callback may have removed the widget; the reference held by
    // onTouchEnded() keeps it valid for this second one.
    if (_clickEventCallback) _clickEventCallback(this);
}

void Widget::cancelUpEvent() {
    if (_touchEventCallback) _touchEventCallback(this, TouchEventType::CANCELED);
}

Widget* Widget::getWidgetParent() const { return dynamic_cast<Widget*>(const_cast<Node*>(getParent())); }

// ---- Size and position ---------------------------------------------------------------------

void Widget::setContentSize(const Size& size) {
    // Remembered even while adapting, so that switching adaptation off later brings this size
    // back.
    _customSize = size;
    // A widget without a renderer of its own reports its content size as the renderer's size,
    // so it takes the size asked for even while adapting to its renderer.
    Node::setContentSize(size);
    if (_ignoreSize) Node::setContentSize(getVirtualRendererSize());
    if (const Node* parent = getParent()) {
        const Size& ps = parent->getContentSize();
        // Keeps the percentage in step with the size asked for: 50 wide in a parent 200 wide
        // stores 0.25. A parent without width or height gives 0 instead of a division by zero.
        _sizePercent.set(ps.width > 0.f ? _customSize.width / ps.width : 0.f,
                         ps.height > 0.f ? _customSize.height / ps.height : 0.f);
    }
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    // Returns only if both the mode and the resulting size match, so a repeated call after the
    // renderer changed still takes effect.
    if (_ignoreSize == ignore && _contentSize == (ignore ? getVirtualRendererSize() : _customSize)) return;
    _ignoreSize = ignore;
    if (_ignoreSize)
        Node::setContentSize(getVirtualRendererSize());
    else
        Node::setContentSize(_customSize);
    onSizeChanged();
}

void Widget::updateContentSizeWithTextureSize(const Size& size) {
    if (_ignoreSize) {
        // Calls Node directly, since Widget::setContentSize() would overwrite _customSize with the
        // renderer's size.
        Node::setContentSize(size);
        onSizeChanged();
    } else {
        // The size stays as it was, but onSizeChanged() runs again and lets the changed renderer
        // be fitted to it.
        Widget::setContentSize(_customSize);
    }
}

void Widget::updateChildrenDisplayedRGBA() {
    // Recomputed from the parent and passed down to every child and renderer.
    updateCascadeColor();
    updateCascadeOpacity();
}

void Widget::onSizeChanged() {
    // This widget's renderers come first. A child sized in percent then gets a new size and runs
    // this method itself, which carries the change down the tree.
    adaptRenderers();
    // Children sized or placed in percent of this widget follow.
    for (Node* child : getChildren())
        if (auto* w = dynamic_cast<Widget*>(child)) w->updateSizeAndPosition();
}

void Widget::setSizePercent(const Vec2& percent) {
    _sizePercent = percent;
    if (const Node* parent = getParent(); parent && _sizeType == SizeType::PERCENT) {
        const Size& ps = parent->getContentSize();
        setContentSize(Size(ps.width * percent.x, ps.height * percent.y));
        // setContentSize() has just recomputed the percentage from the result, so the exact value
        // asked for is put back.
        _sizePercent = percent;
    }
}

void Widget::setPositionPercent(const Vec2& percent) {
    _positionPercent = percent;
    if (const Node* parent = getParent(); parent && _positionType == PositionType::PERCENT) {
        const Size& ps = parent->getContentSize();
        setPosition(Vec2(ps.width * percent.x, ps.height * percent.y));
    }
}

void Widget::updateSizeAndPosition() {
    if (const Node* parent = getParent()) updateSizeAndPosition(parent->getContentSize());
}

void Widget::updateSizeAndPosition(const Size& parentSize) {
    if (_sizeType == SizeType::PERCENT) {
        // Saved because setContentSize() recomputes it. With a parent of width 0 it would become
        // 0, and the child would stay at 0 once the parent grows; restored, 0.5 gives 100 as soon
        // as the parent is 200 wide.
        const Vec2 keep = _sizePercent;
        setContentSize(Size(parentSize.width * keep.x, parentSize.height * keep.y));
        _sizePercent = keep;
    }
    if (_positionType == PositionType::PERCENT)
        setPosition(Vec2(parentSize.width * _positionPercent.x, parentSize.height * _positionPercent.y));
}

// The four boundaries are in the parent's space and count anchor and scale but not rotation. At x
// 100 with anchor 0.5, width 40 and scale 2, the left is 100 - 40 = 60 and the right 60 + 80 =
// 140.
float Widget::getLeftBoundary() const { return getPosition().x - getAnchorPoint().x * _contentSize.width * getScaleX(); }
float Widget::getBottomBoundary() const { return getPosition().y - getAnchorPoint().y * _contentSize.height * getScaleY(); }
float Widget::getRightBoundary() const { return getLeftBoundary() + _contentSize.width * getScaleX(); }
float Widget::getTopBoundary() const { return getBottomBoundary() + _contentSize.height * getScaleY(); }

Vec2 Widget::getWorldPosition() const {
    const Node* parent = getParent();
    // The position is given in the parent's space, so the parent converts it; without a parent it
    // is returned unchanged.
    return parent ? parent->convertToWorldSpace(getPosition()) : getPosition();
}

void Widget::setFlippedX(bool flipped) {
    _flippedX = flipped;
    adaptRenderersFlip();
}

void Widget::setFlippedY(bool flipped) {
    _flippedY = flipped;
    adaptRenderersFlip();
}

void Widget::setLayoutParameter(LayoutParameter* parameter) {
    safeAssign(_layoutParameter, parameter);
    // A parent that is a layout is asked to arrange its children again; under another parent the
    // parameter is only stored.
    if (auto* layout = dynamic_cast<Layout*>(getParent())) layout->requestDoLayout();
}

// ---- Copies ------------------------------------------------------------------------------

Widget* Widget::clone() {
    // Virtual, so the copy has the type of the subclass and renderers made by its own init(). That
    // is why copyClonedWidgetChildren() needs to go through the regular children only.
    Widget* copy = createCloneInstance();
    if (!copy) return nullptr;
    copy->copyProperties(this);
    copy->copyClonedWidgetChildren(this);
    return copy;
}

Widget* Widget::createCloneInstance() { return Widget::create(); }

void Widget::copySpecialProperties(Widget*) {}

void Widget::copyClonedWidgetChildren(Widget* model) {
    // Only children that are widgets are copied, each with its own subtree through clone(); plain
    // nodes are left out.
    for (Node* child : model->getChildren())
        if (auto* w = dynamic_cast<Widget*>(child))
            if (Widget* c = w->clone()) addChild(c);
}

void Widget::copyProperties(Widget* model) {
    if (!model) return;
    setEnabled(model->isEnabled());
    setVisible(model->isVisible());
    // After setEnabled(), which sets the bright state as well: a model that is enabled but not
    // bright would otherwise give a bright copy.
    setBright(model->isBright());
    setTouchEnabled(model->isTouchEnabled());
    setSwallowTouches(model->isSwallowTouches());
    setPropagateTouchEvents(model->isPropagateTouchEvents());
    setTag(model->getTag());
    setName(model->getName());
    setLocalZOrder(model->getLocalZOrder());
    // Taken over directly. In clone() the copy has no parent yet, so setContentSize() further down
    // leaves these percentages as they are.
    _sizeType = model->_sizeType;
    _sizePercent = model->_sizePercent;
    _positionType = model->_positionType;
    _positionPercent = model->_positionPercent;
    setAnchorPoint(model->getAnchorPoint());
    setPosition(model->getPosition());
    setScaleX(model->getScaleX());
    setScaleY(model->getScaleY());
    setRotationSkewX(model->getRotationSkewX());
    setRotationSkewY(model->getRotationSkewY());
    setSkewX(model->getSkewX());
    setSkewY(model->getSkewY());
    setFlippedX(model->isFlippedX());
    setFlippedY(model->isFlippedY());
    setColor(model->getColor());
    setOpacity(model->getOpacity());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    _touchEventCallback = model->_touchEventCallback;
    _clickEventCallback = model->_clickEventCallback;
    // Before the size is set, so that an adapting copy measures renderers that already hold the
    // model's content.
    copySpecialProperties(model);
    // Only the mode is set here; the setContentSize() after it applies mode and size together,
    // measuring the renderer or using the custom size.
    _ignoreSize = model->_ignoreSize;
    setContentSize(model->_customSize);
    // The copy gets a parameter of its own, so a later change to one widget's does not affect the
    // other.
    if (LayoutParameter* p = model->getLayoutParameter()) setLayoutParameter(p->clone());
}

// ---- Protected children --------------------------------------------------------------------

void Widget::addProtectedChild(Node* child) {
    if (child) addProtectedChild(child, child->getLocalZOrder(), child->getTag());
}

void Widget::addProtectedChild(Node* child, int localZOrder) {
    if (child) addProtectedChild(child, localZOrder, child->getTag());
}

void Widget::addProtectedChild(Node* child, int localZOrder, int tag) {
    // Refuses null, the widget itself and a node that already has a parent. The loop below also
    // refuses an ancestor, which would close a cycle in the tree.
    if (!child || child == this || child->getParent()) return;
    for (const Node* p = getParent(); p; p = p->getParent())
        if (p == child) return;
    child->retain();
    _protectedChildren.push_back(child);
    child->setTag(tag);
    child->setParent(this);
    Node::reorderChild(child, localZOrder);
    _reorderProtectedChildDirty = true;
    // A child added to a running widget catches up on the entry hooks it missed; the second one
    // only if this widget's transition has finished.
    if (isInRunningScene()) {
        child->onEnter();
        if (_isTransitionFinished) child->onEnterTransitionDidFinish();
    }
    // Without this the new child would show its own colour and opacity until the next change is
    // passed down.
    if (_cascadeColorEnabled) child->updateDisplayedColor(getDisplayedColor());
    if (_cascadeOpacityEnabled) child->updateDisplayedOpacity(getDisplayedOpacity());
}

Node* Widget::getProtectedChildByTag(int tag) const {
    // Nodes that carry INVALID_TAG cannot be found by tag. If several children share a tag, the
    // first in the list is returned, and sorting can change which one that is.
    if (tag == INVALID_TAG) return nullptr;
    for (Node* c : _protectedChildren)
        if (c->getTag() == tag) return c;
    return nullptr;
}

namespace {
// Searched from the back: removing every renderer, last first, stays linear.
std::vector<Node*>::iterator findFromBack(std::vector<Node*>& nodes, const Node* node) {
    auto it = std::find(nodes.rbegin(), nodes.rend(), node);
    // base() points one past the element a reverse iterator stands for, so a hit at index 2 has
    // its base at index 3 and needs one step back.
    return it == nodes.rend() ? nodes.end() : std::prev(it.base());
}
}  // namespace

void Widget::removeProtectedChild(Node* child, bool cleanup) {
    if (!child || findFromBack(_protectedChildren, child) == _protectedChildren.end()) return;
    // Keeps the child alive through its exit and cleanup hooks and after the list's reference is
    // released.
    child->retain();
    if (isInRunningScene()) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // Searched again, because the hooks above may have removed the child or changed the list and
    // made an earlier iterator invalid. If it is gone already, only our own reference is released.
    auto it = findFromBack(_protectedChildren, child);
    if (it != _protectedChildren.end()) {
        child->setParent(nullptr);
        _protectedChildren.erase(it);
        child->release();
    }
    child->release();
}

void Widget::removeProtectedChildByTag(int tag, bool cleanup) {
    if (Node* c = getProtectedChildByTag(tag)) removeProtectedChild(c, cleanup);
}

void Widget::removeAllProtectedChildren() { removeAllProtectedChildrenWithCleanup(true); }

void Widget::removeAllProtectedChildrenWithCleanup(bool cleanup) {
    // Removal changes the live list, so the loop walks a copy. A child that a hook has already
    // removed is still alive in it, and removeProtectedChild() passes it over.
    Snapshot snap(_protectedChildren);
    for (auto it = snap.nodes.rbegin(); it != snap.nodes.rend(); ++it) removeProtectedChild(*it, cleanup);
}

void Widget::reorderChild(Node* child, int localZOrder) {
    // Lets a caller use the ordinary method for a renderer too; membership decides, and a
    // protected child also marks its own list for sorting.
    if (child && std::find(_protectedChildren.begin(), _protectedChildren.end(), child) != _protectedChildren.end()) {
        reorderProtectedChild(child, localZOrder);
        return;
    }
    Node::reorderChild(child, localZOrder);
}

void Widget::setCascadeOpacityEnabled(bool enabled) {
    const bool was = _cascadeOpacityEnabled;
    Node::setCascadeOpacityEnabled(enabled);
    // Once switched off, the renderers must not keep the last value passed down. They are given
    // full opacity as the parent's share, just as setCascadeColorEnabled() gives them white.
    if (was && !enabled)
        for (Node* c : _protectedChildren) c->updateDisplayedOpacity(255);
}

void Widget::setCascadeColorEnabled(bool enabled) {
    const bool was = _cascadeColorEnabled;
    Node::setCascadeColorEnabled(enabled);
    if (was && !enabled)
        for (Node* c : _protectedChildren) c->updateDisplayedColor(Color3B::WHITE);
}

void Widget::reorderProtectedChild(Node* child, int localZOrder) {
    if (!child || std::find(_protectedChildren.begin(), _protectedChildren.end(), child) == _protectedChildren.end())
        return;
    Node::reorderChild(child, localZOrder);
    _reorderProtectedChildDirty = true;
}

// ---- Node overrides ---------------------------------------------------------------------------

void Widget::removeChild(Node* child, bool cleanup) {
    if (child && std::find(_protectedChildren.begin(), _protectedChildren.end(), child) != _protectedChildren.end()) {
        removeProtectedChild(child, cleanup);
        return;
    }
    Node::removeChild(child, cleanup);
}

void Widget::sortAllChildren() {
    Node::sortAllChildren();
    // Sorting is skipped until a protected child has been added or reordered. Lower z comes first,
    // and equal z goes by order of arrival.
    if (!_reorderProtectedChildDirty) return;
    std::stable_sort(_protectedChildren.begin(), _protectedChildren.end(), [](const Node* a, const Node* b) {
        if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    _reorderProtectedChildDirty = false;
}

void Widget::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible) return;
    // Before the transform is worked out and anything is drawn, so that changes since the last
    // frame show in this one.
    adaptRenderers();
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    visitAll(renderer, flags);
}

void Widget::visitAll(Renderer* renderer, uint32_t flags) {
    sortAllChildren();
    Snapshot kids(_children);
    Snapshot prot(_protectedChildren);
    std::size_t i = 0, j = 0;
    const std::size_t n = kids.nodes.size(), m = prot.nodes.size();
    auto visitOne = [&](Node* c) {
        // Visiting may run code that changes the lists. The snapshots keep the nodes alive, and
        // this test skips any that have left the widget meanwhile.
        if (c->getParent() == this) c->visit(renderer, _modelViewTransform, flags);
    };
    // Relies on both lists being sorted. The order is protected children below 0, regular ones
    // below 0, the widget itself, then the remaining protected and the remaining regular ones.
    // Within each half renderers lie beneath children: a protected child at z 5 is drawn before a
    // regular one at z 0.
    for (; j < m && prot.nodes[j]->getLocalZOrder() < 0; ++j) visitOne(prot.nodes[j]);
    for (; i < n && kids.nodes[i]->getLocalZOrder() < 0; ++i) visitOne(kids.nodes[i]);
    if (isVisitableByVisitingCamera()) draw(renderer, _modelViewTransform, flags);
    for (; j < m; ++j) visitOne(prot.nodes[j]);
    for (; i < n; ++i) visitOne(kids.nodes[i]);
}

void Widget::onEnter() {
    Node::onEnter();
    // Taken after Node::onEnter(), so protected children added during it are included. One that
    // addProtectedChild() has already entered is left out by the isInRunningScene() test.
    Snapshot snap(_protectedChildren);
    for (Node* c : snap.nodes)
        if (c->getParent() == this && !c->isInRunningScene()) c->onEnter();
}

void Widget::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    Snapshot snap(_protectedChildren);
    for (Node* c : snap.nodes)
        if (c->getParent() == this) c->onEnterTransitionDidFinish();
}

void Widget::onExitTransitionDidStart() {
    // The reverse of entering: protected children are told first, then the node itself.
    Snapshot snap(_protectedChildren);
    for (Node* c : snap.nodes)
        if (c->getParent() == this) c->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void Widget::onExit() {
    {
        // The inner scope releases the snapshot's references before Node::onExit() runs.
        Snapshot snap(_protectedChildren);
        for (Node* c : snap.nodes)
            if (c->getParent() == this && c->isInRunningScene()) c->onExit();
    }
    Node::onExit();
}

void Widget::cleanup() {
    Node::cleanup();
    // The touch listener goes with the node's listeners; drop our reference too.
    if (_touchListener) {
        _touchListener->release();
        _touchListener = nullptr;
        // Matches the dropped listener; with the flag still true, a later setTouchEnabled(true)
        // would return early and create none.
        _touchEnabled = false;
    }
    Snapshot snap(_protectedChildren);
    for (Node* c : snap.nodes) c->cleanup();
}

void Widget::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Goes first because it updates _displayedOpacity, which the protected children then receive
    // as their parent's value; the colour method below follows the same order.
    Node::updateDisplayedOpacity(parentOpacity);
    if (_cascadeOpacityEnabled)
        for (Node* c : _protectedChildren) c->updateDisplayedOpacity(_displayedOpacity);
}

void Widget::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    if (_cascadeColorEnabled)
        for (Node* c : _protectedChildren) c->updateDisplayedColor(_displayedColor);
}

void Widget::setCameraMask(unsigned short mask, bool applyChildren) {
    Node::setCameraMask(mask, applyChildren);
    // Protected children follow the same choice as regular ones, so a renderer's mask changes
    // together with the widget's only when applyChildren is set.
    if (applyChildren)
        for (Node* c : _protectedChildren) c->setCameraMask(mask, true);
}

}  // namespace engine::ui
