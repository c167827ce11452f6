/*
 * Implements the scene node that UI forms and controls build on: it turns layout records into
 * positions and sizes, keeps a list of element children beside the engine's own, and runs enter
 * and exit actions down that list. Placement goes in order: setUIElementName caches the record's
 * indices, placeByEditorRect reads the record, addElement moves the result into the parent's
 * space, and onChildCreateComplete may then align it. Each placement also writes _basePosition,
 * the place runEnterActionBy returns to. The child list holds plain pointers, so the removal
 * overrides drop an entry before the engine lets go of the node.
 */
#include "orvelCore/ui/UIBase.h"

#include <algorithm>
#include <memory>

#include "engine/actions/ActionEase.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/sched/Scheduler.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/UIManager.h"

namespace kx {

namespace {

UIManager* ui() { return SingletonT<UIManager>::getInstance(); }

// Origin of the touch rectangle for an anchor type (offsets from the
// position); false for a type outside the table.
bool anchorOrigin(int type, const engine::Size& size, engine::Vec2& origin) {
    const float w = size.width;
    const float h = size.height;
    // The engine's y axis points up, so an anchor on the top edge puts the rectangle's lower-left
    // corner a full height below the position. For a size of 100 x 40, Anchor_Center gives (-50,
    // -20) and Anchor_TopLeft gives (0, -40).
    switch (type) {
        case UIBase::Anchor_Center: origin = {-w / 2, -h / 2}; return true;
        case UIBase::Anchor_TopLeft: origin = {0, -h}; return true;
        case UIBase::Anchor_BottomLeft: origin = {0, 0}; return true;
        case UIBase::Anchor_TopRight: origin = {-w, -h}; return true;
        case UIBase::Anchor_BottomRight: origin = {-w, 0}; return true;
        case UIBase::Anchor_TopCenter: origin = {-w / 2, -h}; return true;
        case UIBase::Anchor_BottomCenter: origin = {-w / 2, 0}; return true;
        case UIBase::Anchor_LeftCenter: origin = {0, -h / 2}; return true;
        case UIBase::Anchor_RightCenter: origin = {-w, -h / 2}; return true;
        // The origin is left untouched here, so a caller has to test the result before using it.
        default: return false;
    }
}

}  // namespace

UIBase::UIBase() : _lifeToken(makeLifeToken()) {}

UIBase::~UIBase() {
    // An element freed without leaving a running scene (built but never
    // shown) must not leave callbacks keyed by its address behind.
    UIManager* manager = ui();
    manager->removeUIRefreshFunction(this);
    manager->removeUIRefreshByNameFunction(this);
}

bool UIBase::init() {
    if (!engine::Node::init()) return false;
    setCascadeColorAndOpacityEnabled(true);
    // Copied once: a later change of the manager's mask does not reach an element that is already
    // initialised.
    _touchGroupBits = ui()->touchGroupMask;
    return true;
}

// ---- Identity and children ----------------------------------------------------

void UIBase::setUIElementName(const std::string& formName, const std::string& elementName) {
    _formName = formName;
    _elementName = elementName;
    const UIManager::UIDataIndex& index = ui()->getUIDataIndexByName(formName, elementName);
    _formIndex = index.formIndex;
    _elementIndex = index.elementIndex;
    // Without a known form index or an element name the flags keep their earlier value, by default
    // the -1 that makes onChildCreateComplete do nothing.
    if (!elementName.empty() && _formIndex >= 0)
        _alignFlags = ui()->getBlockDataByType(_formIndex, _elementIndex, UIManager::AlignFlags);
}

void UIBase::addElement(UIBase* child) {
    // A child with a parent already has its position in that parent's space; converting it again
    // below would shift it.
    if (!child || child->getParent()) return;
    _childElements.push_back(child);
    engine::Node::addChild(child, child->_uiLocalZOrder);
    // This element must already stand in its place, because the conversion uses its current
    // transform. With an unscaled parent whose node origin is at (400, 300), a child built at
    // (480, 320) gets the local position (80, 20).
    const engine::Vec2 local = convertToNodeSpace(child->getPosition());
    child->setPosition(local);
    child->_basePosition = local;
}

UIBase* UIBase::findChildByName(const std::string& formName, const std::string& elementName) {
    const UIManager::UIDataIndex& index = ui()->getUIDataIndexByName(formName, elementName);
    return findChildByIndex(index.formIndex, index.elementIndex);
}

UIBase* UIBase::findChildByIndex(int formIndex, int elementIndex) {
    // Elements that were never named carry -1 for both indices, so without this test a lookup of
    // an unknown name would return the first of them.
    if (formIndex < 0 || elementIndex < 0) return nullptr;
    // Depth first, with the element itself before its children: when two elements were built from
    // the same record, the first one on that path is returned.
    if (_formIndex == formIndex && _elementIndex == elementIndex) return this;
    for (UIBase* child : _childElements) {
        if (UIBase* hit = child->findChildByIndex(formIndex, elementIndex)) return hit;
    }
    return nullptr;
}

void UIBase::keepChildElement(UIBase* child) {
    // An element must be listed only once, since forgetChildElement erases a single entry and a
    // second one would stay behind as a dangling pointer.
    if (child && std::find(_childElements.begin(), _childElements.end(), child) == _childElements.end())
        _childElements.push_back(child);
}

void UIBase::forgetChildElement(const engine::Node* child) {
    auto it = std::find(_childElements.begin(), _childElements.end(), child);
    if (it != _childElements.end()) _childElements.erase(it);
}

void UIBase::removeFromParent() { removeFromParentAndCleanup(true); }

void UIBase::removeFromParentAndCleanup(bool cleanup) {
    // Done while getParent() still answers and before the engine may release this element. Only
    // the direct parent is asked: an element listed through keepChildElement sits under a
    // container node, so its keeper has to call forgetChildElement itself.
    if (auto* parent = dynamic_cast<UIBase*>(getParent())) parent->forgetChildElement(this);
    engine::Node::removeFromParentAndCleanup(cleanup);
}

void UIBase::removeChild(engine::Node* child, bool cleanup) {
    forgetChildElement(child);
    // Once the cover is forgotten isTouchEnable() is true again, and a later setTouchEnable(false)
    // can build a new one.
    if (child && child == _coverLayer) _coverLayer = nullptr;
    engine::Node::removeChild(child, cleanup);
}

void UIBase::removeAllChildrenWithCleanup(bool cleanup) {
    // Cleared before the engine releases the nodes. Elements listed through keepChildElement go
    // too, as the containers holding them are removed with the other children.
    _childElements.clear();
    _coverLayer = nullptr;
    engine::Node::removeAllChildrenWithCleanup(cleanup);
}

// The addChild overloads do not enter the node in the child element list. An element added this
// way is not reached by findChildByIndex, onFormReady or the enter and exit actions; addElement
// and keepChildElement are the ways in.
void UIBase::addChild(engine::Node* child) { engine::Node::addChild(child); }

void UIBase::addChild(engine::Node* child, int localZOrder) { engine::Node::addChild(child, localZOrder); }

void UIBase::addChild(engine::Node* child, int localZOrder, int tag) {
    engine::Node::addChild(child, localZOrder, tag);
}

void UIBase::addChild(engine::Node* child, int localZOrder, const std::string& name) {
    engine::Node::addChild(child, localZOrder, name);
}

void UIBase::addChild(engine::Node* child, int localZOrder, bool fit) {
    if (fit && child) {
        const engine::Size& mine = getContentSize();
        // The two axes are scaled independently and the node's earlier scale is replaced, so
        // proportions can change: a 50 x 50 node in a 200 x 100 element gets the scales 4 and 2.
        const engine::Size& theirs = child->getContentSize();
        // An axis the node has no extent on keeps its scale.
        if (theirs.width > 0) child->setScaleX(mine.width / theirs.width);
        if (theirs.height > 0) child->setScaleY(mine.height / theirs.height);
    }
    engine::Node::addChild(child, localZOrder);
}

// ---- Geometry ------------------------------------------------------------------

engine::Vec2 UIBase::getWorldPosition() const {
    // The walk ends at the first ancestor that is not an element, so offsets above a plain
    // container node are not counted. An element at (10, 5) inside an element at (100, 50) gives
    // (110, 55).
    engine::Vec2 sum = getPosition();
    for (const auto* parent = dynamic_cast<const UIBase*>(getParent()); parent;
         parent = dynamic_cast<const UIBase*>(parent->getParent()))
        sum += parent->getPosition();
    return sum;
}

engine::Rect UIBase::getTouchRectInWorldTransform() const {
    engine::Vec2 offset;
    if (!anchorOrigin(_anchorType, _touchRect.size, offset)) return engine::Rect();
    // Where the engine draws the element: scrolled or scaled containers
    // between it and the scene count.
    const engine::Node* parent = getParent();
    const engine::Vec2 origin = parent ? parent->convertToWorldSpace(getPosition()) : getPosition();
    return engine::Rect(origin.x + offset.x, origin.y + offset.y, _touchRect.size.width, _touchRect.size.height);
}

bool UIBase::isInScreen() {
    const engine::Vec2 origin = convertToWindowSpace(engine::Vec2::ZERO);
    const engine::Size& design = SingletonT<GlobleConfig>::getInstance()->designSize;
    const engine::Rect mine(origin.x, origin.y, getContentSize().width, getContentSize().height);
    return mine.intersectsRect(engine::Rect(0, 0, design.width, design.height));
}

void UIBase::setContentSize(const engine::Size& size) {
    engine::Node::setContentSize(size);
    engine::Vec2 origin;
    // For an unknown anchor type the touch rectangle keeps its old origin and size although the
    // content size has changed. With Anchor_Center a size of 120 x 40 gives the rectangle (-60,
    // -20, 120, 40).
    if (anchorOrigin(_anchorType, size, origin)) _touchRect = engine::Rect(origin.x, origin.y, size.width, size.height);
}

// Only the type is stored. _touchRect keeps the origin of the previous anchor until the next
// setContentSize, while getTouchRectInWorldTransform works out its offset from the new type at
// once.
void UIBase::setAnchorType(int type) { _anchorType = type; }

void UIBase::placeByEditorRect() { placeByEditorRect(_formIndex, _elementIndex); }

void UIBase::placeByEditorRect(int formIndex, int elementIndex) {
    const UIManager* manager = ui();
    auto value = [&](int type) { return manager->getBlockDataByType(formIndex, elementIndex, type); };
    // Each value is scaled and truncated by itself: 101 at a scale of 1.5 gives 151.
    const int x = static_cast<int>(value(UIManager::RectX) * manager->layoutScaleX);
    const int y = static_cast<int>(value(UIManager::RectY) * manager->layoutScaleY);
    const int w = static_cast<int>(value(UIManager::RectWidth) * manager->layoutScaleX);
    const int h = static_cast<int>(value(UIManager::RectHeight) * manager->layoutScaleY);
    _editorRect = engine::Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                               static_cast<float>(h));
    // Editor y runs down from the top and engine y runs up, so the centre is flipped against the
    // design height. With a design height of 640 the rectangle (100, 50, 200, 80) has its centre
    // at (200, 550).
    const float designHeight = SingletonT<GlobleConfig>::getInstance()->designSize.height;
    engine::Vec2 position(static_cast<float>(x) + static_cast<float>(w) / 2,
                          designHeight - (static_cast<float>(y) + static_cast<float>(h) / 2));
    // With no parent yet, the position stays in design space for addElement to convert. When the
    // element is placed again under a parent, as in the ready pass, addElement will not run, so
    // the conversion has to happen here.
    if (const engine::Node* parent = getParent()) position = parent->convertToNodeSpace(position);
    setPosition(position);
    _basePosition = position;
    setContentSize(engine::Size(static_cast<float>(w), static_cast<float>(h)));
}

// ---- Layout ------------------------------------------------------------------------

void UIBase::onFormReady() {
    // The element settles its own place before its children do, because their placement converts
    // into its space.
    onFormReadyLogic();
    for (size_t i = 0; i < _childElements.size(); ++i) _childElements[i]->onFormReady();
}

void UIBase::onFormReadyLogic() {
    // The form's ready pass comes after alignment, so this placement replaces the position that
    // onChildCreateComplete worked out.
    if (ui()->getBlockDataByType(_formIndex, _elementIndex, UIManager::ReadyLayout) == 1) placeByEditorRect();
}

void UIBase::onChildCreateComplete() {
    // This test must come first: -1 has all bits set and would otherwise take the first branch on
    // both axes.
    if (_alignFlags == -1) return;
    // Only an element parent has the rectangle or the form frame to align to.
    auto* parent = dynamic_cast<UIBase*>(getParent());
    if (!parent) return;

    float x0 = 0, y0 = 0, frameW = 0, frameH = 0;
    if (parent->_elementName.empty() || parent->_elementName == parent->_formName) {
        // A form: the screen, the viewport's origin in design units.
        auto* director = engine::Director::getInstance();
        // The viewport's origin is divided by the view scale: an origin of 60 at a scale of 1.5
        // gives 40. Without a view, or with a scale of zero, the offset stays 0.
        if (const engine::GLView* view = director->getOpenGLView()) {
            const engine::Rect& viewport = view->getViewPortRect();
            if (view->getScaleX() > 0) x0 = viewport.origin.x / view->getScaleX();
            if (view->getScaleY() > 0) y0 = viewport.origin.y / view->getScaleY();
        }
        const engine::Size win = director->getWinSize();
        frameW = win.width;
        frameH = win.height;
    } else {
        x0 = parent->_editorRect.origin.x;
        y0 = parent->_editorRect.origin.y;
        frameW = parent->_editorRect.size.width;
        frameH = parent->_editorRect.size.height;
    }

    // The centre of the editor rectangle, still measured from the top left as in the editor; the y
    // axis is flipped only at the end.
    const float mx = _editorRect.origin.x + _editorRect.size.width / 2;
    const float my = _editorRect.origin.y + _editorRect.size.height / 2;
    const engine::Size& design = SingletonT<GlobleConfig>::getInstance()->designSize;
    const int flags = _alignFlags;

    float x = 0;
    // The lowest set bit wins. Under a form with a design width of 960, a frame width of 1136 and
    // mx = 100, bit 0 keeps the distance from the left (100), bit 1 the offset from the middle
    // (568 - 380 = 188) and bit 2 the distance from the right (1136 - 860 = 276).
    if (flags & (1 << 0)) {
        x = mx;
    } else if (flags & (1 << 1)) {
        x = frameW / 2 - (design.width / 2 - mx);
    } else if (flags & (1 << 2)) {
        x = frameW - (design.width - mx);
    }
    float y = 0;
    // The same choice downward from the top: bits 3 and 6 keep the distance from the top, bit 4
    // the offset from the middle, bit 5 the distance from the bottom. With a design height of 640,
    // a frame height of 768 and my = 600, bit 5 gives 728.
    if (flags & ((1 << 3) | (1 << 6))) {
        y = my;
    } else if (flags & (1 << 4)) {
        y = frameH / 2 - (design.height / 2 - my);
    } else if (flags & (1 << 5)) {
        y = frameH - (design.height - my);
    }

    // Turns the downward y into the engine's upward one: under a form, 728 in a frame of 768
    // becomes 40 when the viewport has no offset. Only the position changes; the content size
    // stays.
    const engine::Vec2 local = parent->convertToNodeSpace(engine::Vec2(x0 + x, frameH - (y0 + y)));
    setPosition(local);
    _basePosition = local;
}

void UIBase::alignWith(bool vertical, UIBase* a, UIBase* b) {
    if (!a || !b) return;
    // The positions of a and b are taken as their centres, whatever their anchor type.
    const engine::Vec2 pa = a->getWorldPosition();
    const engine::Vec2 pb = b->getWorldPosition();
    const engine::Size& sa = a->getContentSize();
    const engine::Size& sb = b->getContentSize();
    const engine::Vec2 mine = getWorldPosition();
    engine::Vec2 world;
    engine::Size size = getContentSize();
    if (!vertical) {
        // With a at x = 100 and 40 wide, and b at x = 300 and 60 wide, the span runs from 80 to
        // 330: width 250, centre 205. The element's y and height are kept. The result is a
        // positive width only when a's left edge lies left of b's right edge.
        const float left = pa.x - sa.width / 2;
        const float width = (pb.x + sb.width / 2) - left;
        world = engine::Vec2(left + width / 2, mine.y);
        size.width = width;
    } else {
        // Here a has to be the upper one. With a at y = 300 and 40 high, and b at y = 100 and 60
        // high, the gap runs from 280 down to 130: height 150, centre 205. The element's x and
        // width are kept.
        const float bottom = pa.y - sa.height / 2;
        const float height = bottom - (pb.y + sb.height / 2);
        world = engine::Vec2(mine.x, bottom - height / 2);
        size.height = height;
    }
    // World here is the element-ancestor sum of getWorldPosition: back into
    // the parent's space by taking the parent's own sum off.
    engine::Vec2 local = world;
    if (const auto* parent = dynamic_cast<const UIBase*>(getParent())) local = world - parent->getWorldPosition();
    setPosition(local);
    _basePosition = local;
    setContentSize(size);
}

// ---- Actions ---------------------------------------------------------------------

void UIBase::runActionOf(int actionId, int tag, const ActionWrapFunc& wrap) {
    // An id of -1 means no configured action, but the wrapper is still asked, with null, and may
    // supply an action of its own.
    if (actionId == -1) {
        if (!wrap) return;
        if (engine::FiniteTimeAction* action = wrap(nullptr)) {
            // Without the tag, the stopAllActionsByTag calls of the enter and exit passes would
            // not find this action.
            action->setTag(tag);
            runAction(action);
        }
        return;
    }
    SingletonT<VantaActionDataManager>::getInstance()->runActionByNodeBy(this, actionId, wrap, tag);
}

void UIBase::runEnterActionBy(const ActionWrapFunc& wrap) {
    // The return comes before the loop below, so a skipped element does not start its children
    // either.
    if (ui()->isElementSkipEnterAction(_formName, _elementName)) return;
    // An earlier or interrupted action may have left the element elsewhere; the enter action has
    // to start from the placed position. Both tags are stopped so that an exit action still
    // running does not work against it.
    setPosition(_basePosition);
    stopAllActionsByTag(kEnterActionTag);
    stopAllActionsByTag(kOutActionTag);
    // The wrapper applies to this element alone; the children below run their own actions
    // unwrapped.
    runActionOf(_enterActionId, kEnterActionTag, wrap);
    // By index: a child's action may take children away meanwhile.
    for (size_t i = 0; i < _childElements.size(); ++i) _childElements[i]->runEnterAction();
    if (!_onEnterActionDelegate.empty()) _onEnterActionDelegate(this);
}

void UIBase::runEnterAction() { runEnterActionBy(ActionWrapFunc()); }

void UIBase::runOutActionBy(const ActionWrapFunc& wrap) {
    if (ui()->isElementSkipOutAction(_formName, _elementName)) return;
    stopAllActionsByTag(kEnterActionTag);
    stopAllActionsByTag(kOutActionTag);
    runActionOf(_outActionId, kOutActionTag, wrap);
    for (size_t i = 0; i < _childElements.size(); ++i) _childElements[i]->runOutAction();
    // Called once the actions have been started, not when they have finished.
    if (!_onOutActionDelegate.empty()) _onOutActionDelegate(this);
}

void UIBase::runOutAction() { runOutActionBy(ActionWrapFunc()); }

void UIBase::beforeRunEnterAction() {
    // The base has no work of its own here. An override that does not call this version cuts its
    // subtree off from the pass.
    for (size_t i = 0; i < _childElements.size(); ++i) _childElements[i]->beforeRunEnterAction();
}

engine::FiniteTimeAction* UIBase::createUIEaseAction(int easeType, engine::FiniteTimeAction* action) {
    using namespace engine;
    // An ease needs an inner action to wrap, so null goes back before any create call.
    if (!action) return nullptr;
    switch (easeType) {
        case Ease_BackIn: return EaseBackIn::create(action);
        case Ease_BackOut: return EaseBackOut::create(action);
        case Ease_BackInOut: return EaseBackInOut::create(action);
        case Ease_BounceIn: return EaseBounceIn::create(action);
        case Ease_BounceOut: return EaseBounceOut::create(action);
        case Ease_BounceInOut: return EaseBounceInOut::create(action);
        case Ease_CircleIn: return EaseCircleActionIn::create(action);
        case Ease_CircleOut: return EaseCircleActionOut::create(action);
        case Ease_CircleInOut: return EaseCircleActionInOut::create(action);
        case Ease_CubicIn: return EaseCubicActionIn::create(action);
        case Ease_CubicOut: return EaseCubicActionOut::create(action);
        case Ease_CubicInOut: return EaseCubicActionInOut::create(action);
        case Ease_ElasticIn: return EaseElasticIn::create(action, 0.3f);
        case Ease_ElasticOut: return EaseElasticOut::create(action, 0.3f);
        case Ease_ElasticInOut: return EaseElasticInOut::create(action, 0.3f);
        case Ease_ExponentialIn: return EaseExponentialIn::create(action);
        case Ease_ExponentialOut: return EaseExponentialOut::create(action);
        case Ease_ExponentialInOut: return EaseExponentialInOut::create(action);
        case Ease_QuadraticIn: return EaseQuadraticActionIn::create(action);
        case Ease_QuadraticOut: return EaseQuadraticActionOut::create(action);
        case Ease_QuadraticInOut: return EaseQuadraticActionInOut::create(action);
        case Ease_QuarticIn: return EaseQuarticActionIn::create(action);
        case Ease_QuarticOut: return EaseQuarticActionOut::create(action);
        case Ease_QuarticInOut: return EaseQuarticActionInOut::create(action);
        case Ease_QuinticIn: return EaseQuinticActionIn::create(action);
        case Ease_QuinticOut: return EaseQuinticActionOut::create(action);
        case Ease_QuinticInOut: return EaseQuinticActionInOut::create(action);
        case Ease_SineIn: return EaseSineIn::create(action);
        case Ease_SineOut: return EaseSineOut::create(action);
        case Ease_SineInOut: return EaseSineInOut::create(action);
        default: return action;
    }
}

// ---- Touch ----------------------------------------------------------------------

void UIBase::setTouchEnterCallback(TouchCallback callback) { _touchEnterCallback = std::move(callback); }
void UIBase::setTouchingCallback(TouchCallback callback) { _touchingCallback = std::move(callback); }
void UIBase::setTouchEndCallback(TouchCallback callback) { _touchEndCallback = std::move(callback); }
void UIBase::setTouchDoubleCallback(TouchCallback callback) { _touchDoubleCallback = std::move(callback); }
void UIBase::setTouchCancelCallback(TouchCallback callback) { _touchCancelCallback = std::move(callback); }

void UIBase::setTouchAndHoldCallback(TouchCallback callback, float seconds) {
    _touchAndHoldCallback = std::move(callback);
    _touchAndHoldTime = seconds;
}

void UIBase::callTouchCallback(const TouchCallback& callback) {
    if (!callback) return;
    // The reference usually names one of the callback members. If the callback assigned that
    // member while running from it, the function object and its captures would be destroyed in
    // mid-call.
    TouchCallback call = callback;
    call(this);
}

void UIBase::setSwallowTouches(bool swallow) {
    // Without a one-by-one listener the value is dropped, not remembered, so a widget has to set
    // its listener before this call has an effect.
    if (auto* listener = dynamic_cast<engine::EventListenerTouchOneByOne*>(_touchListener))
        listener->setSwallowTouches(swallow);
}

bool UIBase::isSwallowTouches() const {
    auto* listener = dynamic_cast<engine::EventListenerTouchOneByOne*>(_touchListener);
    return listener && listener->isSwallowTouches();
}

engine::GLProgramState* UIBase::getBaseGLProgramState() { return nullptr; }

// Reflects the cover layer only; the flag of setEnableUserTouch is separate and plays no part
// here.
bool UIBase::isTouchEnable() const { return _coverLayer == nullptr; }

void UIBase::setTouchEnable(bool enable) {
    if (!enable) {
        // One cover at a time: disabling twice changes nothing.
        if (_coverLayer) return;
        // The cover takes the content size of this moment; a later setContentSize does not resize
        // it.
        const engine::Size& size = getContentSize();
        engine::LayerColor* cover = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), size.width, size.height);
        if (!cover) return;
        cover->setSwallowsTouches(true);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [](engine::Touch*, engine::Event* event) {
            event->stopPropagation();
            return true;
        };
        // Added as a plain node, so the cover stays out of the child element list. The listener is
        // then tied to the cover, whose high z-order puts it above the element's other children.
        addChild(cover, kCoverLayerZOrder);
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, cover);
        _coverLayer = cover;
        return;
    }
    if (!_coverLayer) return;
    // Kept alive until the task ran (or was dropped with the queue).
    _coverLayer->retain();
    std::shared_ptr<engine::LayerColor> cover(_coverLayer, [](engine::LayerColor* c) { c->release(); });
    // Cleared before the removal is queued, so setTouchEnable(false) may build a new cover in the
    // meantime. The task holds the old cover by its own pointer and leaves the new one alone.
    _coverLayer = nullptr;
    getScheduler()->performFunctionInEngineThread([token = getLifeToken(), cover] {
        // Either the element is gone, or the cover was already taken out by another removal; both
        // leave nothing to do.
        if (token.expired() || !cover->getParent()) return;
        cover->removeFromParent();
    });
}

// Only stores the flag; neither the cover layer nor the touch listener is changed here.
void UIBase::setEnableUserTouch(bool enable) { _enableUserTouch = enable; }

bool UIBase::getEnableUserTouch() const { return _enableUserTouch; }

void UIBase::setCascadeColorAndOpacityEnabled(bool enabled) {
    setCascadeColorEnabled(enabled);
    setCascadeOpacityEnabled(enabled);
}

// ---- Engine hooks --------------------------------------------------------------

void UIBase::onEnter() {
    engine::Node::onEnter();
    // After the engine's own enter, so handlers find the node already entered.
    if (!_onEnterDelegate.empty()) _onEnterDelegate(this);
}

void UIBase::onExit() {
    // Before the engine's exit, so handlers still find the element in its scene.
    if (!_onExitDelegate.empty()) _onExitDelegate(this);
    engine::Node::onExit();
    UIManager* manager = ui();
    // Last, so that refresh callbacks registered by an exit handler are dropped as well. onEnter
    // does not restore them: an element that enters a scene again has to register anew.
    manager->removeUIRefreshFunction(this);
    manager->removeUIRefreshByNameFunction(this);
}

}  // namespace kx
