#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "orvelCore/core/CreateT.h"
#include "orvelCore/core/Delegate.h"
#include "orvelCore/core/NullClass.h"

namespace engine {
class Action;
class EventListener;
class FiniteTimeAction;
class GLProgramState;
class LayerColor;
}  // namespace engine

namespace kx {

// The engine node every form and control of the UI framework derives from.
//
// An element is named by the pair (form name, element name) of the UI data
// (a form by its data name twice) and caches where the pair's layout record
// is. Its builder places it from the record's editor rectangle; the parent's
// addElement() moves it into the parent's space and keeps it in the child
// element list. When its children are built the alignment flags of the
// record place it again against its parent's rectangle or the screen, and
// when the whole form is built onFormReady() runs over the tree, parents
// first. Enter and exit actions are game-action ids run through
// VantaActionDataManager with the tags kEnterActionTag and kOutActionTag.
//
// Deferred work queued by or for an element holds a weak reference to its
// life token and does nothing once the element is gone.
class UIBase : public CreateT<UIBase, engine::Node> {
public:
    // Which point of the element's content its position stands for; it
    // places the touch rectangle (setContentSize).
    enum UIAnchorType : int {
        Anchor_Center = 0,
        Anchor_TopLeft = 1,
        Anchor_BottomLeft = 2,
        Anchor_TopRight = 3,
        Anchor_BottomRight = 4,
        Anchor_TopCenter = 5,
        Anchor_BottomCenter = 6,
        Anchor_LeftCenter = 7,
        Anchor_RightCenter = 8,
    };

    // The ease wrappers of createUIEaseAction.
    enum UIEaseType : int {
        Ease_BackIn = 0,
        Ease_BackOut,
        Ease_BackInOut,
        Ease_BounceIn,
        Ease_BounceOut,
        Ease_BounceInOut,
        Ease_CircleIn,
        Ease_CircleOut,
        Ease_CircleInOut,
        Ease_CubicIn,
        Ease_CubicOut,
        Ease_CubicInOut,
        Ease_ElasticIn,  // the elastic ones with period 0.3
        Ease_ElasticOut,
        Ease_ElasticInOut,
        Ease_ExponentialIn,
        Ease_ExponentialOut,
        Ease_ExponentialInOut,
        Ease_QuadraticIn,
        Ease_QuadraticOut,
        Ease_QuadraticInOut,
        Ease_QuarticIn,
        Ease_QuarticOut,
        Ease_QuarticInOut,
        Ease_QuinticIn,
        Ease_QuinticOut,
        Ease_QuinticInOut,
        Ease_SineIn,
        Ease_SineOut,
        Ease_SineInOut,
        Ease_Count,
    };

    // How a touch-taking widget listens: all at once, or one by one with
    // swallowing (any other value).
    enum TouchMode : int {
        TouchMode_OneByOne = 0,
        TouchMode_AllAtOnce = 1,
    };

    static constexpr int kEnterActionTag = 100;
    static constexpr int kOutActionTag = 101;
    // Local z-order of the touch-blocking cover layer inside the element.
    static constexpr int kCoverLayerZOrder = 100000;

    using TouchCallback = std::function<void(UIBase*)>;
    using ActionWrapFunc = std::function<engine::FiniteTimeAction*(engine::FiniteTimeAction*)>;
    using ElementDelegate = Delegate<void, UIBase*>;

    UIBase();
    ~UIBase() override;

    // ---- Virtual operations of the element ----------------------------------
    // Placed again from the editor rectangle when layout value 17 is 1.
    virtual void onFormReadyLogic();
    // Forwarded to the touch listener when there is one.
    virtual void setSwallowTouches(bool swallow);
    virtual bool isSwallowTouches() const;
    // Takes a child that has no parent: kept in the child element list, added
    // as engine child at the child's local z-order, and its position (in
    // design space, set by its builder) moved into this element's space as
    // position and placed position. Null or a parented child does nothing.
    virtual void addElement(UIBase* child);
    // Touch callbacks: the touch-taking widgets call them, the base never.
    virtual void setTouchEnterCallback(TouchCallback callback);
    virtual void setTouchingCallback(TouchCallback callback);
    virtual void setTouchEndCallback(TouchCallback callback);
    virtual void setTouchDoubleCallback(TouchCallback callback);
    virtual void setTouchCancelCallback(TouchCallback callback);
    virtual void setTouchAndHoldCallback(TouchCallback callback, float seconds);
    // Widgets give their inner sprite's state; null here.
    virtual engine::GLProgramState* getBaseGLProgramState();
    virtual void setAnchorType(int type);
    // Back to the placed position, stops the enter and exit actions, runs the
    // enter action (wrapped by `wrap` when set), then every child element's
    // runEnterAction and the on-enter-action delegate. Nothing at all for an
    // element in the form system's skip-enter set.
    virtual void runEnterActionBy(const ActionWrapFunc& wrap);
    virtual void runEnterAction();
    // The same with the exit action and the skip-out set, without returning
    // to the placed position.
    virtual void runOutActionBy(const ActionWrapFunc& wrap);
    virtual void runOutAction();
    // Applies the alignment flags once the children are built.
    virtual void onChildCreateComplete();
    // True while there is no cover layer.
    virtual bool isTouchEnable() const;
    // false lays a transparent cover layer over the element that claims and
    // stops every touch reaching it; true forgets the cover at once and
    // removes it on the engine thread's next run.
    virtual void setTouchEnable(bool enable);
    // Whether the content rectangle at the element's window-space origin
    // meets the design area.
    virtual bool isInScreen();
    virtual void setEnableUserTouch(bool enable);
    virtual bool getEnableUserTouch() const;
    // Every child element's beforeRunEnterAction.
    virtual void beforeRunEnterAction();
    // Spans the element from a's left edge to b's right edge (horizontal) or
    // over the gap between a's bottom edge and b's top edge (vertical).
    virtual void alignWith(bool vertical, UIBase* a, UIBase* b);

    // ---- Engine node operations -----------------------------------------------
    bool init() override;
    // Also places the touch rectangle by the anchor type.
    void setContentSize(const engine::Size& size) override;
    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int localZOrder) override;
    void addChild(engine::Node* child, int localZOrder, int tag) override;
    void addChild(engine::Node* child, int localZOrder, const std::string& name) override;
    // With fit, the node is first scaled to this element's content size.
    void addChild(engine::Node* child, int localZOrder, bool fit);
    void removeFromParent() override;
    void removeFromParentAndCleanup(bool cleanup) override;
    // Removing an element child (or the cover layer) by any path also drops
    // it from the child element list (or the cover), so neither ever points
    // at a released node.
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void onEnter() override;
    // The on-exit delegate, the engine's exit, then the element's plain and
    // named refresh callbacks are dropped.
    void onExit() override;

    // ---- Identity and children -------------------------------------------------
    // Stores the pair and caches its layout index; a known pair with a
    // non-empty element name also gives the alignment flags (value 5).
    void setUIElementName(const std::string& formName, const std::string& elementName);
    const std::string& getFormName() const { return _formName; }
    const std::string& getElementName() const { return _elementName; }
    int getFormIndex() const { return _formIndex; }
    int getElementIndex() const { return _elementIndex; }
    // The pair's element in this subtree (this one included), or null.
    UIBase* findChildByName(const std::string& formName, const std::string& elementName);
    UIBase* findChildByIndex(int formIndex, int elementIndex);
    const std::vector<UIBase*>& getChildElements() const { return _childElements; }

    // ---- Geometry ------------------------------------------------------------------
    // The position plus those of the element ancestors (no scale or rotation).
    engine::Vec2 getWorldPosition() const;
    // The touch rectangle at the element's engine world position; empty for
    // an anchor type outside 0 to 8.
    engine::Rect getTouchRectInWorldTransform() const;
    const engine::Rect& getTouchRect() const { return _touchRect; }
    int getAnchorType() const { return _anchorType; }
    // The rectangle of layout values 9 to 12 (editor units, top-left origin).
    const engine::Rect& getEditorRect() const { return _editorRect; }
    void setEditorRect(const engine::Rect& rect) { _editorRect = rect; }
    const engine::Vec2& getBasePosition() const { return _basePosition; }
    void setBasePosition(const engine::Vec2& position) { _basePosition = position; }
    // Sets the editor rectangle from layout values 9 to 12 (times the form
    // system's layout scales, truncated), the position to its centre in
    // engine coordinates (in the parent's space when there is a parent) as
    // position and placed position, and the content size to its size.
    void placeByEditorRect();
    // The same from the layout record with those indices (a code-built
    // element that is not named after it).
    void placeByEditorRect(int formIndex, int elementIndex);

    // ---- Layout record values kept by the element ------------------------------
    int getAlignFlags() const { return _alignFlags; }
    void setAlignFlags(int flags) { _alignFlags = flags; }
    int getUILocalZOrder() const { return _uiLocalZOrder; }
    void setUILocalZOrder(int z) { _uiLocalZOrder = z; }
    int getEnterActionId() const { return _enterActionId; }
    void setEnterActionId(int id) { _enterActionId = id; }
    int getOutActionId() const { return _outActionId; }
    void setOutActionId(int id) { _outActionId = id; }
    float getFollowFactor() const { return _followFactor; }
    void setFollowFactor(float factor) { _followFactor = factor; }
    bool isActionRunning() const { return _actionRunning; }
    void setActionRunning(bool running) { _actionRunning = running; }
    int getTouchGroupBits() const { return _touchGroupBits; }
    void setTouchGroupBits(int bits) { _touchGroupBits = bits; }

    // ---- Layout and actions ----------------------------------------------------------
    // onFormReadyLogic of this element, then onFormReady of every child
    // element in list order.
    void onFormReady();
    // The action wrapped in the ease of that type; an unknown type gives the
    // action as it is, a null action null.
    static engine::FiniteTimeAction* createUIEaseAction(int easeType, engine::FiniteTimeAction* action);

    // ---- Touch ------------------------------------------------------------------------
    const TouchCallback& getTouchEnterCallback() const { return _touchEnterCallback; }
    const TouchCallback& getTouchingCallback() const { return _touchingCallback; }
    const TouchCallback& getTouchEndCallback() const { return _touchEndCallback; }
    const TouchCallback& getTouchDoubleCallback() const { return _touchDoubleCallback; }
    const TouchCallback& getTouchCancelCallback() const { return _touchCancelCallback; }
    const TouchCallback& getTouchAndHoldCallback() const { return _touchAndHoldCallback; }
    float getTouchAndHoldTime() const { return _touchAndHoldTime; }
    engine::EventListener* getTouchListener() const { return _touchListener; }
    void setCascadeColorAndOpacityEnabled(bool enabled);
    engine::LayerColor* getCoverLayer() const { return _coverLayer; }

    // ---- Delegates, each called with the element ---------------------------------------
    ElementDelegate& getOnEnterDelegate() { return _onEnterDelegate; }
    ElementDelegate& getOnExitDelegate() { return _onExitDelegate; }
    ElementDelegate& getOnEnterActionDelegate() { return _onEnterActionDelegate; }
    ElementDelegate& getOnOutActionDelegate() { return _onOutActionDelegate; }

    WeakLifeToken getLifeToken() const { return _lifeToken; }

protected:
    // Calls the callback with this element when it is set (a copy, so the
    // callback may replace itself).
    void callTouchCallback(const TouchCallback& callback);
    // The widget's touch listener (registered by the widget).
    void setTouchListener(engine::EventListener* listener) { _touchListener = listener; }
    // Keeps an element that lives deeper in this element's node tree (in a
    // container node of its own) in the child element list, so that lookups
    // and the form's passes reach it; the caller forgets it again before the
    // element can be released.
    void keepChildElement(UIBase* child);
    void forgetChildElement(const engine::Node* child);

private:
    void runActionOf(int actionId, int tag, const ActionWrapFunc& wrap);

    engine::LayerColor* _coverLayer = nullptr;
    int _anchorType = Anchor_Center;
    engine::EventListener* _touchListener = nullptr;

    TouchCallback _touchEnterCallback;
    TouchCallback _touchingCallback;
    TouchCallback _touchEndCallback;
    TouchCallback _touchDoubleCallback;
    TouchCallback _touchCancelCallback;
    float _touchAndHoldTime = 0.5f;
    TouchCallback _touchAndHoldCallback;

    ElementDelegate _onEnterDelegate;
    ElementDelegate _onExitDelegate;
    ElementDelegate _onEnterActionDelegate;
    ElementDelegate _onOutActionDelegate;

    engine::Rect _touchRect;
    engine::Rect _editorRect;

    int _alignFlags = -1;
    int _uiLocalZOrder = -1;
    int _enterActionId = -1;
    int _outActionId = -1;
    float _followFactor = 1.0f;
    bool _actionRunning = false;

    std::vector<UIBase*> _childElements;  // not retained: the engine owns them

    std::string _formName;
    std::string _elementName;
    int _formIndex = -1;
    int _elementIndex = -1;

    engine::Vec2 _basePosition;
    bool _enableUserTouch = true;
    LifeToken _lifeToken;
    int _touchGroupBits = 0;
};

}  // namespace kx
