#pragma once
// Base of the UI toolkit's widgets.
//
// A widget is a node that can take touches (once touch is enabled it owns a one-by-one touch
// listener with scene-graph priority, swallowing by default), has an enabled and a bright state,
// a highlighted (pressed) state while a touch that began on it stays over it, and reports its
// touches to a touch callback and taps to a click callback.
//
// Touch flow: a touch begins for the widget when the widget and its ancestors are visible, it
// and its widget ancestors are enabled, the point hits the widget (hitTest) and no clipping
// layout above it cuts the point away. The widget then tells its widget parent through
// interceptTouchEvent (so a scroll view under a button can take over a drag), and the same is
// done for moves, the end and cancellation. A touch that ends while the widget is highlighted
// is a tap: the touch callback gets ENDED, then the click callback runs; otherwise the touch
// callback gets CANCELED.
//
// Renderers (sprites, labels, background layers) are protected children: drawn with the
// widget, entered and cleaned up with it, cascading colour and opacity, but not among
// getChildren().
//
// Size: with ignoreContentAdaptWithSize(true) the content size follows the renderer's own size
// (getVirtualRendererSize); otherwise it is the size set (the custom size). A widget whose size
// type is PERCENT takes its size from its parent's size times the size percent when the parent
// lays out; likewise for the position type.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
}  // namespace engine

namespace engine::ui {

class LayoutParameter;

class Widget : public Node {
public:
    enum class FocusDirection { LEFT, RIGHT, UP, DOWN };
    enum class PositionType { ABSOLUTE, PERCENT };
    enum class SizeType { ABSOLUTE, PERCENT };
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    enum class TextureResType { LOCAL = 0, PLIST = 1 };
    enum class BrightStyle { NONE = -1, NORMAL, HIGHLIGHT };

    using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ccWidgetClickCallback = std::function<void(Ref*)>;

    static Widget* create();
    ~Widget() override;
    bool init() override;

    // ---- States ------------------------------------------------------------------------
    // Disabling also darkens (bright off); enabling brightens.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const { return _brightStyle; }
    void setHighlighted(bool highlight);
    bool isHighlighted() const { return _highlight; }

    // ---- Touches -----------------------------------------------------------------------
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // Applies to the touch listener now and to one made later.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    // Whether the widget tells its widget parent about its touches (on by default).
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }

    void addTouchEventListener(const ccWidgetTouchCallback& callback) { _touchEventCallback = callback; }
    void addClickEventListener(const ccWidgetClickCallback& callback) { _clickEventCallback = callback; }

    // Whether a world point lies in the widget's content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // False when a clipping layout above the widget does not contain the world point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // A descendant widget reports one of its touches; the base passes it on to the parent.
    virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
    virtual void propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch);

    // World positions of the current touch.
    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }
    EventListenerTouchOneByOne* getTouchListener() const { return _touchListener; }

    // ---- Size and position -------------------------------------------------------------
    void setContentSize(const Size& size) override;
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    const Size& getCustomSize() const { return _customSize; }
    virtual Size getVirtualRendererSize() const { return _contentSize; }
    virtual Node* getVirtualRenderer() { return this; }

    virtual void setSizePercent(const Vec2& percent);
    const Vec2& getSizePercent() const { return _sizePercent; }
    void setSizeType(SizeType type) { _sizeType = type; }
    SizeType getSizeType() const { return _sizeType; }
    void setPositionPercent(const Vec2& percent);
    const Vec2& getPositionPercent() const { return _positionPercent; }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }
    // Applies the percent size and position against the parent's content size.
    virtual void updateSizeAndPosition();
    virtual void updateSizeAndPosition(const Size& parentSize);

    // Edges of the widget's box in the parent's space.
    float getLeftBoundary() const;
    float getBottomBoundary() const;
    float getRightBoundary() const;
    float getTopBoundary() const;
    Vec2 getWorldPosition() const;

    virtual void setFlippedX(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    virtual void setFlippedY(bool flipped);
    bool isFlippedY() const { return _flippedY; }

    // ---- Layout parameter ----------------------------------------------------------------
    void setLayoutParameter(LayoutParameter* parameter);
    LayoutParameter* getLayoutParameter() const { return _layoutParameter; }

    // ---- Copies --------------------------------------------------------------------------
    // A new widget of the same class with the same properties and cloned widget children.
    Widget* clone();

    // ---- Protected children (renderers) --------------------------------------------------
    void addProtectedChild(Node* child);
    void addProtectedChild(Node* child, int localZOrder);
    void addProtectedChild(Node* child, int localZOrder, int tag);
    Node* getProtectedChildByTag(int tag) const;
    void removeProtectedChild(Node* child, bool cleanup = true);
    void removeProtectedChildByTag(int tag, bool cleanup = true);
    void removeAllProtectedChildren();
    void removeAllProtectedChildrenWithCleanup(bool cleanup);
    void reorderProtectedChild(Node* child, int localZOrder);
    const std::vector<Node*>& getProtectedChildren() const override { return _protectedChildren; }

    // ---- Node overrides --------------------------------------------------------------------
    void removeChild(Node* child, bool cleanup = true) override;
    void reorderChild(Node* child, int localZOrder) override;
    void setCascadeOpacityEnabled(bool enabled) override;
    void setCascadeColorEnabled(bool enabled) override;
    void sortAllChildren() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void setCameraMask(unsigned short mask, bool applyChildren = true) override;

    // The nearest ancestor that is a widget (null when the parent is not one).
    Widget* getWidgetParent() const;

protected:
    Widget();

    virtual void initRenderer() {}
    // Visits protected children and children interleaved by local z, drawing the widget in
    // between (what visit() does after the transform is known).
    void visitAll(Renderer* renderer, uint32_t flags);
    virtual void onSizeChanged();
    // Fits the renderers to the content size (called after size changes and before each draw;
    // widgets keep a flag of what needs fitting).
    virtual void adaptRenderers() {}
    // After a renderer changed its picture: the content size becomes the picture's size when
    // the widget adapts to its renderer, else stays the custom size.
    void updateContentSizeWithTextureSize(const Size& size);
    // A renderer that loads a picture draws in white again; this gives the widget's renderers
    // back their displayed colour and opacity (called after a picture was loaded).
    void updateChildrenDisplayedRGBA();
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    virtual void adaptRenderersFlip() {}

    virtual Widget* createCloneInstance();
    virtual void copySpecialProperties(Widget* model);
    virtual void copyClonedWidgetChildren(Widget* model);
    void copyProperties(Widget* model);

    void pushDownEvent();
    void moveEvent();
    void releaseUpEvent();
    void cancelUpEvent();

    bool isAncestorsEnabled() const;
    bool isAncestorsVisible() const;

    bool _enabled = true;
    bool _bright = true;
    bool _touchEnabled = false;
    bool _highlight = false;
    bool _hitted = false;
    bool _propagateTouchEvents = true;
    bool _swallowTouches = true;
    bool _ignoreSize = false;
    bool _flippedX = false;
    bool _flippedY = false;
    BrightStyle _brightStyle = BrightStyle::NONE;

    Size _customSize;
    SizeType _sizeType = SizeType::ABSOLUTE;
    Vec2 _sizePercent;
    PositionType _positionType = PositionType::ABSOLUTE;
    Vec2 _positionPercent;

    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;

    EventListenerTouchOneByOne* _touchListener = nullptr;
    ccWidgetTouchCallback _touchEventCallback;
    ccWidgetClickCallback _clickEventCallback;
    LayoutParameter* _layoutParameter = nullptr;

    std::vector<Node*> _protectedChildren;
    bool _reorderProtectedChildDirty = false;
};

}  // namespace engine::ui
