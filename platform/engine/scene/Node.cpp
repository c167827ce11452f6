/*
 * Keeps a tree of reference-counted nodes and turns each node's position, scale, rotation, skew
 * and anchor into matrices for drawing. Setters store values and raise dirty flags; the next
 * visit() resolves them, rebuilds the model-view matrix where needed, sorts the children and draws
 * in local z order. Colour and opacity take the other route and are pushed down to the children as
 * soon as they are set. addChild and removeChild pass enter, exit and cleanup hooks through the
 * subtree. Hooks may change the tree while it is walked, so the walks run over retained snapshots.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"

namespace engine {

// Shared by all nodes and incremented before use, so the first stamp is 1 and a later stamp is
// larger.
unsigned long Node::s_globalOrderOfArrival = 0;

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
}

Node::Node() = default;

Node::~Node() {
    // Runs first, while the owner pointer is still valid for the components' onRemove hooks.
    removeAllComponents();
    // Nothing may keep calling a dead node.
    Director* d = Director::getInstance();
    d->getScheduler()->unscheduleAllForTarget(this);
    stopAllActions();
    d->getEventDispatcher()->removeEventListenersForTarget(this);
    // A child retained elsewhere outlives this node, so its parent pointer is cleared before the
    // release. No exit or cleanup hooks run for children here.
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    safeRelease(_userObject);
    safeRelease(_glProgramState);
}

Node* Node::create() {
    auto* n = new Node();
    return autoreleaseIfInited(n, n->init());
}

bool Node::init() { return true; }

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }
ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }
EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

// The two flags have different consumers. getNodeToParentTransform() clears _transformDirty when
// it rebuilds its cache, while processParentFlags() clears _transformUpdated during a visit. If a
// getter runs between a setter and the visit, the visit still learns of the change and rebuilds
// _modelViewTransform.
void Node::markTransformDirty() {
    _transformDirty = true;
    _transformUpdated = true;
}

// ---- Position, anchor, size ----------------------------------------------

void Node::setPosition(const Vec2& position) { setPosition(position.x, position.y); }

void Node::setPosition(float x, float y) {
    // In normalized mode an equal position must still go through, because the call also has to
    // switch that mode off.
    if (_position.x == x && _position.y == y && !_usingNormalizedPosition) return;
    _position.set(x, y);
    _usingNormalizedPosition = false;
    markTransformDirty();
}

void Node::getPosition(float* x, float* y) const {
    if (x) *x = _position.x;
    if (y) *y = _position.y;
}

// Also leaves normalized mode: y is then frozen at the value last resolved by a visit.
void Node::setPositionX(float x) { setPosition(x, _position.y); }
void Node::setPositionY(float y) { setPosition(_position.x, y); }

void Node::setPositionZ(float z) {
    if (_positionZ == z) return;
    _positionZ = z;
    markTransformDirty();
}

void Node::setPosition3D(const Vec3& p) {
    setPositionZ(p.z);
    setPosition(p.x, p.y);
}

// _position isn't touched here; processParentFlags() resolves it on the next visit. Until then
// getPosition() returns the earlier value.
void Node::setNormalizedPosition(const Vec2& position) {
    _normalizedPosition = position;
    _usingNormalizedPosition = true;
    _normalizedPositionDirty = true;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchor == _anchorPoint) return;
    _anchorPoint = anchor;
    // The anchor is also kept in points, as size times fraction: a 200 x 100 node with anchor
    // (0.5, 0.5) gets (100, 50). setContentSize() has to repeat this, since either factor can
    // change.
    _anchorPointInPoints.set(_contentSize.width * anchor.x, _contentSize.height * anchor.y);
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == _ignoreAnchorPointForPosition) return;
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (size == _contentSize) return;
    _contentSize = size;
    _anchorPointInPoints.set(_contentSize.width * _anchorPoint.x, _contentSize.height * _anchorPoint.y);
    // Tells the next visit to pass FLAGS_CONTENT_SIZE_DIRTY down, which makes children with
    // normalized positions recompute them.
    _contentSizeDirty = true;
    markTransformDirty();
    // Called last, so an override sees the new size and the new anchor in points.
    onContentSizeChanged();
}

// ---- Scale, rotation, skew -------------------------------------------------

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    if (_scaleX == scaleX && _scaleY == scaleY) return;
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

float Node::getScale() const { return _scaleX; }

void Node::setScaleX(float s) { setScale(s, _scaleY); }
void Node::setScaleY(float s) { setScale(_scaleX, s); }

void Node::setScaleZ(float s) {
    if (_scaleZ == s) return;
    _scaleZ = s;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    // Both values are compared, because the rotation skew setters can make them differ.
    if (_rotationZ_X == degrees && _rotationZ_Y == degrees) return;
    _rotationZ_X = _rotationZ_Y = degrees;
    markTransformDirty();
}

void Node::setRotation3D(const Vec3& r) {
    _rotationX = r.x;
    _rotationY = r.y;
    _rotationZ_X = _rotationZ_Y = r.z;
    markTransformDirty();
}

void Node::setRotationSkewX(float degrees) {
    if (_rotationZ_X == degrees) return;
    _rotationZ_X = degrees;
    markTransformDirty();
}

void Node::setRotationSkewY(float degrees) {
    if (_rotationZ_Y == degrees) return;
    _rotationZ_Y = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    if (_skewX == degrees) return;
    _skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    if (_skewY == degrees) return;
    _skewY = degrees;
    markTransformDirty();
}

// ---- Visibility, colour, opacity ----------------------------------------

void Node::setVisible(bool visible) {
    if (visible == _visible) return;
    _visible = visible;
    // While hidden, visit() returns before processParentFlags(), so changes of the ancestors go
    // unnoticed. Marking the node dirty makes the next visit rebuild its model-view matrix and,
    // through the flags, those of its subtree.
    if (visible) markTransformDirty();
}

void Node::setOpacity(uint8_t opacity) {
    _displayedOpacity = _realOpacity = opacity;
    updateCascadeOpacity();
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so 255 * 255 doesn't overflow, and the division truncates:
    // real 128 under parent 128 gives 16384 / 255 = 64. Cascading children receive this result
    // rather than the real value, so opacity multiplies down the tree.
    _displayedOpacity = uint8_t(_realOpacity * parentOpacity / 255);
    updateColor();
    if (_cascadeOpacityEnabled)
        for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacityEnabled == enabled) return;
    _cascadeOpacityEnabled = enabled;
    if (enabled)
        updateCascadeOpacity();
    else
        disableCascadeOpacity();
}

void Node::updateCascadeOpacity() {
    uint8_t parentOpacity = 255;
    // A parent that doesn't cascade counts as 255, which leaves the real opacity unchanged.
    if (_parent && _parent->isCascadeOpacityEnabled()) parentOpacity = _parent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void Node::disableCascadeOpacity() {
    _displayedOpacity = _realOpacity;
    updateColor();
    // Passing 255 brings the children back to their real opacity. Those that cascade themselves go
    // on to update their own subtrees.
    for (Node* child : _children) child->updateDisplayedOpacity(255);
}

void Node::setColor(const Color3B& color) {
    _displayedColor = _realColor = color;
    updateCascadeColor();
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Scaled per channel like opacity, truncating: 200 under a parent's 100 gives 20000 / 255 =
    // 78.
    _displayedColor.r = uint8_t(_realColor.r * parentColor.r / 255);
    _displayedColor.g = uint8_t(_realColor.g * parentColor.g / 255);
    _displayedColor.b = uint8_t(_realColor.b * parentColor.b / 255);
    updateColor();
    if (_cascadeColorEnabled)
        for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColorEnabled == enabled) return;
    _cascadeColorEnabled = enabled;
    if (enabled)
        updateCascadeColor();
    else
        disableCascadeColor();
}

void Node::updateCascadeColor() {
    // White is the neutral factor, used when there is no parent or the parent doesn't cascade.
    Color3B parentColor = Color3B::WHITE;
    if (_parent && _parent->isCascadeColorEnabled()) parentColor = _parent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

void Node::disableCascadeColor() {
    _displayedColor = _realColor;
    updateColor();
    for (Node* child : _children) child->updateDisplayedColor(Color3B::WHITE);
}

void Node::setUserObject(Ref* userObject) { safeAssign(_userObject, userObject); }

// ---- Z-order ---------------------------------------------------------------

void Node::updateOrderOfArrival() { _orderOfArrival = ++s_globalOrderOfArrival; }

void Node::setLocalZOrder(int z) {
    if (_parent) {
        // The parent must mark its list for sorting and give the node a new arrival stamp. Setting
        // the z it already has therefore still moves the node behind its equals.
        _parent->reorderChild(this, z);
    } else {
        // Without a parent there is nothing to sort; the value is kept and used by
        // addChild(child).
        _localZOrder = z;
    }
}

void Node::setGlobalZOrder(float z) { _globalZOrder = z; }

void Node::setCameraMask(unsigned short mask, bool applyChildren) {
    _cameraMask = mask;
    if (applyChildren)
        for (Node* child : _children) child->setCameraMask(mask, true);
}

// ---- Children ----------------------------------------------------------------

void Node::addChild(Node* child) {
    // Must come before the delegation, whose arguments are read from the child.
    if (!child) {
        log("Node::addChild: null child");
        return;
    }
    addChild(child, child->_localZOrder, child->_name);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node::addChild: null child");
        return;
    }
    addChild(child, localZOrder, child->_name);
}

// The empty name is ignored because setTag is true, so the child keeps the name it has. The null
// check is left to the helper.
void Node::addChild(Node* child, int localZOrder, int tag) { addChildHelper(child, localZOrder, tag, "", true); }

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) {
        log("Node::addChild: null child");
        return;
    }
    // INVALID_TAG is ignored because setTag is false, so the child's tag stays as it was.
    addChildHelper(child, localZOrder, INVALID_TAG, name, false);
}

void Node::addChildHelper(Node* child, int localZOrder, int tag, const std::string& name, bool setTag) {
    if (!child) {
        log("Node::addChild: null child");
        return;
    }
    if (child == this || child->_parent) {
        log("Node::addChild: child already added or the node itself");
        return;
    }
    // A node may not become its own descendant.
    for (Node* p = _parent; p; p = p->_parent) {
        // The child has no parent at this point, so only the root of this node's tree can match. A
        // cycle would make getScene() and the recursive walks run without end.
        if (p == child) {
            log("Node::addChild: child is an ancestor of the node");
            return;
        }
    }
    insertChild(child, localZOrder);
    if (setTag)
        child->setTag(tag);
    else
        child->setName(name);
    // The parent link, tag or name and arrival stamp are set before any hook runs, so the child's
    // onEnter can use its parent and its scene.
    child->setParent(this);
    child->updateOrderOfArrival();

    // If this node isn't running, the child enters later with the node's own onEnter. If the
    // transition is still under way, the child is told of its end when this node is.
    if (_running) {
        child->onEnter();
        if (_isTransitionFinished) child->onEnterTransitionDidFinish();
    }
    // Only the new child's displayed colour changes (the others are current):
    // adding many children stays linear.
    if (_cascadeColorEnabled) child->updateDisplayedColor(_displayedColor);
    if (_cascadeOpacityEnabled) child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::insertChild(Node* child, int z) {
    // The child goes to the back and sorting waits for sortAllChildren(), so adding many children
    // costs one sort. Until then getChildren() may be out of z order.
    _reorderChildDirty = true;
    _children.push_back(child);
    child->retain();
    child->_localZOrder = z;
}

Node* Node::getChildByTag(int tag) const {
    // Untagged children carry INVALID_TAG, so a search for it would return an arbitrary one of
    // them. Among duplicates of a real tag, the first in the current list order wins.
    if (tag == INVALID_TAG) return nullptr;
    for (Node* c : _children)
        if (c->_tag == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* c : _children)
        if (c->_name == name) return c;
    return nullptr;
}

// Changes only the link. The child list and the reference count belong to the callers, which must
// keep them in step with it.
void Node::setParent(Node* parent) {
    _parent = parent;
    markTransformDirty();
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->_parent) n = n->_parent;
    // Only the root is tested, so a node in a detached subtree gets null.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent drops its reference in this call. If that was the last one, this node is gone on
    // return, so nothing may touch it afterwards.
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    detachChild(child, std::size_t(it - _children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Exit hooks may add or remove children; work on a snapshot that keeps
    // each child alive until it is handled.
    std::vector<Node*> old;
    // The swap moves the parent's references along with the pointers, so no extra retain is
    // needed. A hook that calls removeChild() on one of these children finds an empty list and
    // can't release it twice, and children added by a hook land in the new list and stay.
    old.swap(_children);
    for (Node* child : old) {
        if (_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->setParent(nullptr);
    }
    // Released only after the whole loop, so a hook can still reach siblings that were handled
    // before it.
    for (Node* child : old) child->release();
}

void Node::detachChild(Node* child, std::size_t index, bool doCleanup) {
    child->retain();  // alive through the exit hooks
    if (_running) {
        // The child is still linked and listed here, so its exit hooks can use getParent() and
        // getScene().
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (doCleanup) child->cleanup();
    // The hooks may have changed the children: find it again.
    auto it = std::find(_children.begin(), _children.end(), child);
    (void)index;
    // If a hook has already removed the child, that nested call dropped the parent's reference,
    // and releasing it again would be one too many.
    if (it != _children.end()) {
        child->setParent(nullptr);
        _children.erase(it);
        child->release();  // the parent's reference
    }
    child->release();
}

void Node::reorderChild(Node* child, int z) {
    if (!child) return;
    // The child must belong to this node, since only this node's list is marked for sorting. With
    // A and B both at z 0, reorderChild(A, 0) gives A the later stamp, so it is visited after B.
    _reorderChildDirty = true;
    child->updateOrderOfArrival();
    child->_localZOrder = z;
}

const std::vector<Node*>& Node::getProtectedChildren() const {
    // One shared empty list lets this return a reference without storing a vector in each node.
    static const std::vector<Node*> none;
    return none;
}

void Node::sortAllChildren() {
    // Visits call this every time, so an unchanged list must cost no more than this test.
    if (!_reorderChildDirty) return;
    // std::sort isn't stable, so equal z must be settled by the arrival stamp. Entries (z 0, stamp
    // 5), (z -1, stamp 9), (z 0, stamp 3) end up as -1/9, 0/3, 0/5.
    std::sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _reorderChildDirty = false;
}

// ---- Life cycle ------------------------------------------------------------------

namespace {
// Keeps the children alive while hooks run over a snapshot of them. A few
// children (most nodes have none or a handful) are held without allocating.
class ChildSnapshot {
public:
    // Copies the pointers and retains each node until destruction. The snapshot doesn't follow
    // later changes: a node in it may have been removed meanwhile, so most walks check _parent
    // before calling a child.
    explicit ChildSnapshot(const std::vector<Node*>& c) : _count(c.size()) {
        if (_count <= kFew) {
            std::copy(c.begin(), c.end(), _few);
            _nodes = _few;
        } else {
            _many = c;
            _nodes = _many.data();
        }
        for (Node* n : *this) n->retain();
    }
    ~ChildSnapshot() {
        for (Node* n : *this) n->release();
    }
    // _nodes may point into this object's own _few array, so a member-wise copy would point into
    // the source object.
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;

    std::size_t size() const { return _count; }
    Node* operator[](std::size_t i) const { return _nodes[i]; }
    Node* const* begin() const { return _nodes; }
    Node* const* end() const { return _nodes + _count; }

private:
    static constexpr std::size_t kFew = 8;
    // Only the first _count slots are filled, and none when _many is in use; the rest are
    // uninitialized.
    Node* _few[kFew];
    std::vector<Node*> _many;
    Node** _nodes = nullptr;
    std::size_t _count = 0;
};
}  // namespace

void Node::onEnter() {
    // Runs before _running is set. Children added by the callback are therefore not entered by
    // addChild() but by the walk below, whose snapshot is taken later.
    if (_onEnterCallback) _onEnterCallback();
    _isTransitionFinished = false;
    _running = true;
    resume();
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->onEnter();
    ChildSnapshot snap(_children);
    // A component's onEnter may have added a child; with _running already true, addChild() entered
    // it at once, and the _running test keeps it from entering twice.
    for (Node* child : snap)
        if (child->_parent == this && !child->_running) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    if (_onEnterTransitionDidFinishCallback) _onEnterTransitionDidFinishCallback();
    // Set between the callback and the snapshot, so that a child is told once: one added by the
    // callback is in the snapshot, while one added during the walk is told by addChild().
    _isTransitionFinished = true;
    ChildSnapshot snap(_children);
    for (Node* child : snap)
        if (child->_parent == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    ChildSnapshot snap(_children);
    for (Node* child : snap)
        if (child->_parent == this) child->onExitTransitionDidStart();
    if (_onExitTransitionDidStartCallback) _onExitTransitionDidStartCallback();
}

void Node::onExit() {
    {
        // The inner scope releases the snapshot before the node's own exit work starts. Children
        // that never entered are skipped.
        ChildSnapshot snap(_children);
        for (Node* child : snap)
            if (child->_parent == this && child->_running) child->onExit();
    }
    if (_onExitCallback) _onExitCallback();
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->onExit();
    // Schedules, actions and listeners are only paused and stay registered, so a node that is
    // added again takes them up in onEnter. Removing them is the job of cleanup().
    pause();
    _running = false;
}

// ---- Components ----------------------------------------------------------

bool Node::addComponent(Component* component) {
    if (!component || component->getOwner() || getComponent(component->getName())) return false;
    component->retain();
    _components.push_back(component);
    component->setOwner(this);
    // The owner is set before the hook, so onAdd can already use the node.
    component->onAdd();
    if (_running) component->onEnter();
    return true;
}

Component* Node::getComponent(const std::string& name) const {
    for (Component* c : _components)
        if (c->getName() == name) return c;
    return nullptr;
}

bool Node::removeComponent(const std::string& name) { return removeComponent(getComponent(name)); }

bool Node::removeComponent(Component* component) {
    auto it = std::find(_components.begin(), _components.end(), component);
    // A name that isn't found arrives here as null and gives false.
    if (!component || it == _components.end()) return false;
    // Taken off the list before the hooks, so a nested removal of the same component finds
    // nothing. The node's reference lasts until the release below, and the owner stays set through
    // both hooks.
    _components.erase(it);
    if (_running) component->onExit();
    component->onRemove();
    component->setOwner(nullptr);
    component->release();
    return true;
}

void Node::removeAllComponents() {
    while (!_components.empty()) removeComponent(_components.back());
}

// Leaves the running flag, the children and the components in place. A node removed with cleanup
// and added again later starts with nothing scheduled.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    getEventDispatcher()->removeEventListenersForTarget(this);
    ChildSnapshot snap(_children);
    for (Node* child : snap) child->cleanup();
}

// ---- Drawing -------------------------------------------------------------------------

bool Node::isVisitableByVisitingCamera() const {
    Camera* camera = Camera::getVisitingCamera();
    if (!camera) return true;
    // One shared bit is enough. A node with the default mask 1 is skipped by a camera whose flag
    // is 2; mask 3 matches both.
    return (unsigned(camera->getCameraFlag()) & _cameraMask) != 0;
}

uint32_t Node::processParentFlags(const Mat4& parentTransform, uint32_t parentFlags) {
    // Resolved before the flags are gathered, so that a move caused by the parent's new size
    // counts in this same visit. A normalized (0.5, 0.25) in a 200 x 100 parent becomes (100, 25).
    if (_usingNormalizedPosition && _parent && (_normalizedPositionDirty || (parentFlags & FLAGS_CONTENT_SIZE_DIRTY))) {
        const Size& s = _parent->getContentSize();
        _position.set(_normalizedPosition.x * s.width, _normalizedPosition.y * s.height);
        _transformDirty = true;
        _transformUpdated = true;
        _normalizedPositionDirty = false;
    }
    // The parent's flags are inherited, so one moved node makes its visited subtree rebuild: a
    // clean child that receives FLAGS_TRANSFORM_DIRTY still recomputes its matrix. With no dirty
    // bit, the matrix of the last visit is reused.
    uint32_t flags = parentFlags;
    if (_transformUpdated) flags |= FLAGS_TRANSFORM_DIRTY;
    if (_contentSizeDirty) flags |= FLAGS_CONTENT_SIZE_DIRTY;
    if (flags & FLAGS_DIRTY_MASK) _modelViewTransform = parentTransform * getNodeToParentTransform();
    _transformUpdated = false;
    _contentSizeDirty = false;
    return flags;
}

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // Returns before the dirty flags are cleared, so changes made while hidden stay pending.
    if (!_visible) return;
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    bool visibleByCamera = isVisitableByVisitingCamera();
    if (_children.empty()) {
        if (visibleByCamera) draw(renderer, _modelViewTransform, flags);
        return;
    }
    sortAllChildren();
    // Children may be removed by a draw; hold them for the walk.
    ChildSnapshot snap(_children);
    // Relies on the sort above: i stops at the first child with z 0 or more, and the second loop
    // goes on from there. With z values -2, -1, 0, 3, two children are visited, then the node is
    // drawn, then the other two follow.
    std::size_t i = 0, n = snap.size();
    for (; i < n && snap[i]->_localZOrder < 0; ++i)
        if (snap[i]->_parent == this) snap[i]->visit(renderer, _modelViewTransform, flags);
    if (visibleByCamera) draw(renderer, _modelViewTransform, flags);
    for (; i < n; ++i)
        if (snap[i]->_parent == this) snap[i]->visit(renderer, _modelViewTransform, flags);
}

void Node::draw(Renderer*, const Mat4&, uint32_t) {}

// ---- Transforms ------------------------------------------------------------------------

const Mat4& Node::getNodeToParentTransform() const {
    // Built on demand and cached in mutable members, which is why a const getter can write them.
    if (!_transformDirty) return _transform;
    float x = _position.x, y = _position.y;
    if (_ignoreAnchorPointForPosition) {
        // Offsets the final translation by minus the anchor. At position (10, 10) with anchor in
        // points (50, 25), the unrotated, unscaled origin lands on (10, 10) when the anchor is
        // ignored and on (-40, -15) otherwise.
        x += _anchorPointInPoints.x;
        y += _anchorPointInPoints.y;
    }
    Mat4 m = Mat4::createTranslation(x, y, _positionZ);
    if (_rotationX != 0.f || _rotationY != 0.f) {
        m = m * Mat4::createRotationY(-_rotationY * kDegToRad) * Mat4::createRotationX(-_rotationX * kDegToRad);
    }
    // Clockwise rotation; rotation skew x turns the y axis, skew y the x axis.
    if (_rotationZ_X != 0.f || _rotationZ_Y != 0.f) {
        float rx = _rotationZ_X * kDegToRad, ry = _rotationZ_Y * kDegToRad;
        Mat4 r;
        // Elements 0 and 1 are the image of the x axis, 4 and 5 that of the y axis. At 90 degrees
        // x goes to (0, -1) and y to (1, 0), which is clockwise with y up.
        r.m[0] = std::cos(ry);
        r.m[1] = -std::sin(ry);
        r.m[4] = std::sin(rx);
        r.m[5] = std::cos(rx);
        m = m * r;
    }
    if (_scaleX != 1.f || _scaleY != 1.f || _scaleZ != 1.f) m = m * Mat4::createScale(_scaleX, _scaleY, _scaleZ);
    if (_skewX != 0.f || _skewY != 0.f) {
        Mat4 k;
        // Skew x adds y * tan(angle) to x: at 45 degrees the point (0, 10) moves to (10, 10). Skew
        // y does the same with the axes exchanged.
        k.m[1] = std::tan(_skewY * kDegToRad);
        k.m[4] = std::tan(_skewX * kDegToRad);
        m = m * k;
    }
    // The rightmost factor acts on points first. It brings the anchor to the origin, so that
    // scale, skew and rotation pivot on it.
    if (!_anchorPointInPoints.isZero())
        m = m * Mat4::createTranslation(-_anchorPointInPoints.x, -_anchorPointInPoints.y, 0.f);
    _transform = m;
    _transformDirty = false;
    return _transform;
}

AffineTransform Node::getNodeToParentAffineTransform() const { return Mat4ToAffineTransform(getNodeToParentTransform()); }

// A node scaled to 0 on an axis has a singular matrix, which has no inverse, so the conversions
// into node space need non-zero scales.
Mat4 Node::getParentToNodeTransform() const { return getNodeToParentTransform().getInversed(); }

AffineTransform Node::getParentToNodeAffineTransform() const {
    return AffineTransformInvert(getNodeToParentAffineTransform());
}

Mat4 Node::getNodeToParentTransform(Node* ancestor) const {
    Mat4 t = getNodeToParentTransform();
    // Parents multiply from the left, nearest first. The ancestor's own transform is left out, so
    // the result is in its space. The walk starts at the parent, so passing this node itself runs
    // to the root.
    for (const Node* p = _parent; p && p != ancestor; p = p->_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

// Built from the current chain and not from the last visit, so it reflects setters at once, except
// normalized positions that are still waiting for a visit.
Mat4 Node::getNodeToWorldTransform() const { return getNodeToParentTransform(nullptr); }

AffineTransform Node::getNodeToWorldAffineTransform() const { return Mat4ToAffineTransform(getNodeToWorldTransform()); }

Mat4 Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().getInversed(); }

AffineTransform Node::getWorldToNodeAffineTransform() const {
    return Mat4ToAffineTransform(getWorldToNodeTransform());
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().transformPoint(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // With the anchor at (50, 25) in points, the node point (60, 40) becomes (10, 15).
    // convertToWorldSpaceAR() adds the same offset before converting.
    return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Vec2 Node::convertToWindowSpace(const Vec2& nodePoint) const {
    return Director::getInstance()->convertToUI(convertToWorldSpace(nodePoint));
}

Vec2 Node::convertTouchToNodeSpace(Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Vec2 Node::convertTouchToNodeSpaceAR(Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2();
}

Rect Node::getBoundingBox() const {
    // Covers only this node's content, not its children. A 100 x 50 node at the origin with anchor
    // (0, 0), turned by 90 degrees, gives x 0..50 and y -100..0.
    return RectApplyAffineTransform(Rect(0, 0, _contentSize.width, _contentSize.height),
                                    getNodeToParentAffineTransform());
}

// ---- Scheduling ----------------------------------------------------------------------

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    // A node outside the running scene is scheduled as paused; the resume() in onEnter starts it.
    // The schedule calls below follow the same rule.
    getScheduler()->scheduleUpdate(this, priority, !_running);
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0.f, Scheduler::REPEAT_FOREVER, 0.f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0.f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    getScheduler()->schedule(callback, this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    getScheduler()->schedule(callback, this, 0.f, 0, delay, !_running, key);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return getScheduler()->isScheduled(key, this); }

void Node::unscheduleAllCallbacks() { getScheduler()->unscheduleAllForTarget(this); }

// Affects this node only. When a subtree exits, each running child pauses itself in its own
// onExit.
void Node::pause() {
    getScheduler()->pauseTarget(this);
    pauseActions();
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

// onEnter calls this unconditionally, so a pause() made before the node enters doesn't last past
// that point.
void Node::resume() {
    getScheduler()->resumeTarget(this);
    resumeActions();
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

}  // namespace engine

namespace engine {

void Node::setGLProgramState(GLProgramState* state) { safeAssign(_glProgramState, state); }

void Node::setGLProgram(GLProgram* program) {
    // Setting the program already in use keeps the current state object, along with anything set
    // on it. Null drops the state.
    if (_glProgramState && _glProgramState->getGLProgram() == program) return;
    setGLProgramState(program ? GLProgramState::create(program) : nullptr);
}

GLProgram* Node::getGLProgram() const { return _glProgramState ? _glProgramState->getGLProgram() : nullptr; }

}  // namespace engine
