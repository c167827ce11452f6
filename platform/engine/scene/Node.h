#pragma once
// The scene-graph node.
//
// Ownership: a parent retains its children; `create()` returns an
// autoreleased node.
//
// Children are kept sorted by local z-order, then by order of arrival (the
// order in which they were added, or re-ordered with setLocalZOrder). Global
// z-order changes only the drawing (and touch) order across the whole scene.
//
// Life cycle, driven by the director and by addChild/removeChild while the
// parent is in the running scene:
//   onEnter                      parents first: the node's own enter work (the
//                                on-enter callback, the running flag, resuming
//                                its schedules, actions and listeners) runs,
//                                then its children's onEnter.
//   onEnterTransitionDidFinish   parents first, after the entering transition
//                                (at once when there is none).
//   onExitTransitionDidStart     children first.
//   onExit                       children first: the children's onExit runs,
//                                then the node's own exit work (the on-exit
//                                callback, pausing, clearing the running flag).
//   cleanup                      stops the actions, schedules and event
//                                listeners of the node and its whole subtree.
// Removing a child with cleanup = true calls onExitTransitionDidStart, onExit
// (when running) and cleanup, then releases it.
//
// The engine keeps the running state in its own flag and never calls the
// virtual isRunning() itself; subclasses may give isRunning() another meaning.
//
// Transforms: the node-to-parent transform is
//   T(position [+ anchor in points when the anchor is ignored], z)
//   * R(3-D rotation x, y) * R(rotation skew x/y, clockwise degrees)
//   * S(scale x, y, z) * K(skew x/y, degrees) * T(-anchor in points)
// and is cached until a setter changes it. Node-to-world multiplies the
// parents' transforms up to the root.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Mat4.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"

namespace engine {

class Action;
class ActionManager;
class Camera;
class Component;
class Director;
class EventDispatcher;
class GLProgram;
class GLProgramState;
class Renderer;
class Scene;
class Scheduler;
class Touch;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Visit flags passed down the tree.
    enum : uint32_t {
        FLAGS_TRANSFORM_DIRTY = 1u << 0,
        FLAGS_CONTENT_SIZE_DIRTY = 1u << 1,
        FLAGS_RENDER_AS_3D = 1u << 3,
        FLAGS_DIRTY_MASK = FLAGS_TRANSFORM_DIRTY | FLAGS_CONTENT_SIZE_DIRTY,
    };

    static Node* create();

    ~Node() override;

    virtual bool init();

    // ---- Position, anchor, size --------------------------------------------
    virtual void setPosition(const Vec2& position);
    virtual void setPosition(float x, float y);
    virtual const Vec2& getPosition() const { return _position; }
    virtual void getPosition(float* x, float* y) const;
    virtual void setPositionX(float x);
    virtual float getPositionX() const { return _position.x; }
    virtual void setPositionY(float y);
    virtual float getPositionY() const { return _position.y; }
    virtual void setPositionZ(float z);
    virtual float getPositionZ() const { return _positionZ; }
    virtual void setPosition3D(const Vec3& position);
    virtual Vec3 getPosition3D() const { return Vec3(_position.x, _position.y, _positionZ); }
    // Position as a fraction of the parent's content size (0..1 per axis).
    virtual void setNormalizedPosition(const Vec2& position);
    virtual const Vec2& getNormalizedPosition() const { return _normalizedPosition; }

    // The anchor point in content-size fractions ((0.5, 0.5) is the centre).
    virtual void setAnchorPoint(const Vec2& anchor);
    virtual const Vec2& getAnchorPoint() const { return _anchorPoint; }
    virtual const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }
    // When set, the position places the node's origin (bottom left) instead of
    // its anchor point; rotation and scale still turn around the anchor.
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    virtual bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const { return _contentSize; }

    // ---- Scale, rotation, skew -----------------------------------------------
    virtual void setScale(float scale);  // x and y (z unchanged)
    virtual void setScale(float scaleX, float scaleY);
    virtual float getScale() const;      // x scale (x and y are expected equal)
    virtual void setScaleX(float scaleX);
    virtual float getScaleX() const { return _scaleX; }
    virtual void setScaleY(float scaleY);
    virtual float getScaleY() const { return _scaleY; }
    virtual void setScaleZ(float scaleZ);
    virtual float getScaleZ() const { return _scaleZ; }

    // Degrees, clockwise. Sets both rotation skews.
    virtual void setRotation(float degrees);
    virtual float getRotation() const { return _rotationZ_X; }
    // x and y turn around those axes (degrees); z is the 2-D rotation.
    virtual void setRotation3D(const Vec3& degrees);
    virtual Vec3 getRotation3D() const { return Vec3(_rotationX, _rotationY, _rotationZ_X); }
    // Rotation of the y axis (skew x) and of the x axis (skew y) separately.
    virtual void setRotationSkewX(float degrees);
    virtual float getRotationSkewX() const { return _rotationZ_X; }
    virtual void setRotationSkewY(float degrees);
    virtual float getRotationSkewY() const { return _rotationZ_Y; }
    virtual void setSkewX(float degrees);
    virtual float getSkewX() const { return _skewX; }
    virtual void setSkewY(float degrees);
    virtual float getSkewY() const { return _skewY; }

    // ---- Visibility, colour, opacity ----------------------------------------
    virtual void setVisible(bool visible);
    virtual bool isVisible() const { return _visible; }

    // Real opacity/colour are what was set; displayed ones include the parent's
    // when the parent cascades (displayed = real * parent displayed / 255).
    virtual void setOpacity(uint8_t opacity);
    virtual uint8_t getOpacity() const { return _realOpacity; }
    virtual uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    virtual void setCascadeOpacityEnabled(bool enabled);

    virtual void setColor(const Color3B& color);
    virtual const Color3B& getColor() const { return _realColor; }
    virtual const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
    virtual void setCascadeColorEnabled(bool enabled);

    virtual void setOpacityModifyRGB(bool value) { _opacityModifyRGB = value; }
    virtual bool isOpacityModifyRGB() const { return _opacityModifyRGB; }

    // ---- Identity and user data ---------------------------------------------
    virtual int getTag() const { return _tag; }
    virtual void setTag(int tag) { _tag = tag; }
    virtual const std::string& getName() const { return _name; }
    virtual void setName(const std::string& name) { _name = name; }
    virtual void* getUserData() { return _userData; }
    virtual const void* getUserData() const { return _userData; }
    virtual void setUserData(void* userData) { _userData = userData; }
    virtual Ref* getUserObject() { return _userObject; }
    // Retained.
    virtual void setUserObject(Ref* userObject);

    // ---- Z-order ---------------------------------------------------------------
    virtual void setLocalZOrder(int localZOrder);
    virtual int getLocalZOrder() const { return _localZOrder; }
    virtual void setGlobalZOrder(float globalZOrder);
    virtual float getGlobalZOrder() const { return _globalZOrder; }
    unsigned long getOrderOfArrival() const { return _orderOfArrival; }

    // Which cameras draw the node (bits of CameraFlag).
    virtual void setCameraMask(unsigned short mask, bool applyChildren = true);
    virtual unsigned short getCameraMask() const { return _cameraMask; }

    // ---- Children ---------------------------------------------------------------
    // Adding a null child, the node itself, or a child that has a parent is
    // refused (and logged).
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);

    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    template <class T>
    T getChildByName(const std::string& name) const {
        return static_cast<T>(getChildByName(name));
    }
    // Children in their sorted order (local z, then arrival) once sorted; the
    // order is brought up to date by sortAllChildren() (each visit does it).
    virtual const std::vector<Node*>& getChildren() const { return _children; }
    virtual std::size_t getChildrenCount() const { return _children.size(); }
    // Nodes drawn by this node besides its children (a widget's renderers), sorted by
    // sortAllChildren() like the children; the touch order walks them too. None for plain nodes.
    virtual const std::vector<Node*>& getProtectedChildren() const;

    virtual void setParent(Node* parent);
    virtual Node* getParent() { return _parent; }
    virtual const Node* getParent() const { return _parent; }

    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Changes the child's local z; it becomes the last arrival among its z.
    virtual void reorderChild(Node* child, int localZOrder);
    virtual void sortAllChildren();

    // The scene this node belongs to (null when not in a scene).
    virtual Scene* getScene() const;

    // ---- Life cycle --------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();

    // Whether the node is in the running scene. Subclasses may override; the
    // engine reads isInRunningScene().
    virtual bool isRunning() const { return _running; }
    bool isInRunningScene() const { return _running; }

    void setOnEnterCallback(const std::function<void()>& callback) { _onEnterCallback = callback; }
    const std::function<void()>& getOnEnterCallback() const { return _onEnterCallback; }
    void setOnExitCallback(const std::function<void()>& callback) { _onExitCallback = callback; }
    const std::function<void()>& getOnExitCallback() const { return _onExitCallback; }
    void setonEnterTransitionDidFinishCallback(const std::function<void()>& callback) {
        _onEnterTransitionDidFinishCallback = callback;
    }
    void setonExitTransitionDidStartCallback(const std::function<void()>& callback) {
        _onExitTransitionDidStartCallback = callback;
    }

    // ---- Drawing -----------------------------------------------------------------
    // Visits children of negative local z, draws itself, then visits the rest.
    // An invisible node is skipped with its subtree; a node whose camera mask
    // does not include the visiting camera is not drawn (its children are
    // still visited).
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    // Records the node's commands; the base draws nothing.
    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags);
    // The shader program state the node draws with (retained; null for none).
    virtual void setGLProgramState(GLProgramState* state);
    virtual GLProgramState* getGLProgramState() const { return _glProgramState; }
    // A new state of its own over the program.
    virtual void setGLProgram(GLProgram* program);
    virtual GLProgram* getGLProgram() const;
    // The model-view transform of the last visit.
    const Mat4& getModelViewTransform() const { return _modelViewTransform; }

    // ---- Transforms ----------------------------------------------------------------
    virtual const Mat4& getNodeToParentTransform() const;
    virtual AffineTransform getNodeToParentAffineTransform() const;
    virtual Mat4 getParentToNodeTransform() const;
    virtual AffineTransform getParentToNodeAffineTransform() const;
    virtual Mat4 getNodeToWorldTransform() const;
    virtual AffineTransform getNodeToWorldAffineTransform() const;
    virtual Mat4 getWorldToNodeTransform() const;
    virtual AffineTransform getWorldToNodeAffineTransform() const;
    // Transform of this node relative to `ancestor` (the world when null or not
    // an ancestor).
    Mat4 getNodeToParentTransform(Node* ancestor) const;

    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The AR forms measure node points from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // A node point in window coordinates: design units, origin at the top
    // left, y down (the space of Touch::getLocationInView()).
    Vec2 convertToWindowSpace(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(Touch* touch) const;

    // The content rectangle (0, 0, width, height) in the parent's space.
    virtual Rect getBoundingBox() const;

    // ---- Components --------------------------------------------------------------------
    // Attaches (and retains) a component; it hears onAdd, and onEnter when this node is in
    // the running scene. Refused (false) for null, a component attached elsewhere, or a name
    // another component of this node has.
    bool addComponent(Component* component);
    // The attached component of that name, or null.
    Component* getComponent(const std::string& name) const;
    // Detaches and releases a component: onExit when the node is running, then onRemove.
    // False when there is none of that name / it is not attached here.
    bool removeComponent(const std::string& name);
    bool removeComponent(Component* component);
    void removeAllComponents();
    const std::vector<Component*>& getComponents() const { return _components; }

    // ---- Scheduling ------------------------------------------------------------------
    // Calls update(dt) every frame at priority 0 (lower priorities run first).
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float delta);

    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Pauses / resumes the node's schedules, actions and event listeners.
    virtual void pause();
    virtual void resume();

    // ---- Actions -----------------------------------------------------------------------
    virtual Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag);
    std::size_t getNumberOfRunningActions() const;

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

protected:
    Node();

    // Called when the displayed colour or opacity changed (subclasses refresh
    // their vertex colours).
    virtual void updateColor() {}
    // Called after the content size changed.
    virtual void onContentSizeChanged() {}

    void pauseActions();
    void resumeActions();
    void updateCascadeOpacity();
    void disableCascadeOpacity();
    void updateCascadeColor();
    void disableCascadeColor();
    uint32_t processParentFlags(const Mat4& parentTransform, uint32_t parentFlags);
    bool isVisitableByVisitingCamera() const;
    void markTransformDirty();
    void insertChild(Node* child, int z);
    void detachChild(Node* child, std::size_t index, bool doCleanup);
    void addChildHelper(Node* child, int localZOrder, int tag, const std::string& name, bool setTag);
    void updateOrderOfArrival();

    Vec2 _position;
    float _positionZ = 0.f;
    Vec2 _normalizedPosition;
    bool _usingNormalizedPosition = false;
    bool _normalizedPositionDirty = false;
    Vec2 _anchorPoint;
    Vec2 _anchorPointInPoints;
    bool _ignoreAnchorPointForPosition = false;
    Size _contentSize;
    bool _contentSizeDirty = true;

    float _scaleX = 1.f, _scaleY = 1.f, _scaleZ = 1.f;
    float _rotationX = 0.f, _rotationY = 0.f;
    float _rotationZ_X = 0.f, _rotationZ_Y = 0.f;
    float _skewX = 0.f, _skewY = 0.f;

    mutable Mat4 _transform;
    mutable bool _transformDirty = true;
    bool _transformUpdated = true;
    Mat4 _modelViewTransform;

    bool _visible = true;
    uint8_t _displayedOpacity = 255, _realOpacity = 255;
    Color3B _displayedColor = Color3B::WHITE, _realColor = Color3B::WHITE;
    bool _cascadeColorEnabled = false, _cascadeOpacityEnabled = false;
    bool _opacityModifyRGB = false;

    int _tag = INVALID_TAG;
    std::string _name;
    void* _userData = nullptr;
    Ref* _userObject = nullptr;
    GLProgramState* _glProgramState = nullptr;

    int _localZOrder = 0;
    float _globalZOrder = 0.f;
    unsigned long _orderOfArrival = 0;
    unsigned short _cameraMask = 1;

    std::vector<Node*> _children;
    Node* _parent = nullptr;
    std::vector<Component*> _components;  // retained
    bool _reorderChildDirty = false;

    bool _running = false;
    bool _isTransitionFinished = false;

    std::function<void()> _onEnterCallback;
    std::function<void()> _onExitCallback;
    std::function<void()> _onEnterTransitionDidFinishCallback;
    std::function<void()> _onExitTransitionDidStartCallback;

    static unsigned long s_globalOrderOfArrival;
};

}  // namespace engine
