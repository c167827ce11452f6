#pragma once

#include <functional>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "orvelCore/core/NullClass.h"

namespace engine {
class ClippingNode;
class Sprite;
}  // namespace engine

// The tutorial spotlight: dims the whole screen but one rectangle, points a
// finger at it and reports a tap on it.
//
// start() builds the spotlight on the form system's top layer: an inverted
// clipping node at the centre of the visible area holds a black layer at
// opacity 155; its stencil, the sprite frame "img/0.png", starts at twice the
// screen's size (nothing dimmed) and shrinks onto the rectangle over the lock
// delay. One second later the layer takes taps; the finger
// ("img/finger.png", running game action 166) comes 0.3 s after the start.
// The layer swallows every touch while it exists. An accepted tap (inside
// the rectangle, edges included, or anywhere with the touch-anywhere flag)
// hides the layer; on the engine thread's next run the click callback is
// called and the layer removes itself. A spotlight is shown once.
//
// The settings take effect when made before start().
class GuideMaskLayer : public engine::Layer {
public:
    using ClickCallback = std::function<void()>;

    static constexpr float kDefaultLockDelayTime = 0.4f;
    static constexpr float kFingerDelay = 0.3f;
    static constexpr float kTouchableDelay = 1.0f;
    static constexpr int kMaskOpacity = 155;
    static constexpr int kFingerActionId = 166;
    // The finger position that means "not set".
    static constexpr float kUnsetPosition = 9999.f;
    // Where the finger stands by default: the rectangle's lower-right corner
    // moved by this (y upward).
    static constexpr float kFingerOffset = 20.f;
    static constexpr const char* kStencilFrame = "img/0.png";
    static constexpr const char* kFingerFrame = "img/finger.png";

    // Null when the layer cannot be made.
    static GuideMaskLayer* Create();

    // The rectangle's origin is its centre, relative to the screen centre.
    // Only the first call does anything.
    void start(const engine::Rect& rect);
    // The rectangle for start() of that size around a world position.
    static engine::Rect rectAround(const engine::Vec2& worldCentre, const engine::Size& size);
    void setOnClickCallback(ClickCallback callback) { _onClick = std::move(callback); }
    // World coordinates.
    void setFingerPostion(const engine::Vec2& position) { _fingerPosition = position; }
    void setIsCanTouchAnyPostion(bool anywhere) { _touchAnywhere = anywhere; }
    void setLockDelayTime(float seconds) { _lockDelayTime = seconds; }
    void setIsHideFinger() { _showFinger = false; }
    // Adds the finger unless it is hidden.
    void showFinger();

    // Every touch: the layer swallows them all.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // The tap test.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    bool isTouchable() const { return _touchable; }
    bool isStarted() const { return _started; }
    // In the clipping node's space, lower-left origin.
    const engine::Rect& getSpotRect() const { return _spotRect; }
    engine::ClippingNode* getClippingNode() const { return _clippingNode; }
    engine::Sprite* getFinger() const { return _finger; }
    float getLockDelayTime() const { return _lockDelayTime; }

protected:
    GuideMaskLayer();

private:
    void runShowUp(engine::Node* stencil);

    bool _showFinger = true;
    bool _touchable = false;
    bool _touchAnywhere = false;
    bool _started = false;
    float _lockDelayTime = kDefaultLockDelayTime;
    engine::ClippingNode* _clippingNode = nullptr;  // a child
    engine::Sprite* _finger = nullptr;               // a child
    engine::Rect _spotRect;
    ClickCallback _onClick;
    engine::Vec2 _fingerPosition{kUnsetPosition, kUnsetPosition};
    kx::LifeToken _lifeToken;
};
