/*
 * Darkens the screen except for one rectangle and waits for a tap. start() builds an inverted
 * clipping node whose stencil shrinks onto the rectangle, and runShowUp() times the finger and the
 * moment taps begin to count. An accepted tap hides the layer at once, then a queued function runs
 * the callback and removes the layer. The rectangle is kept relative to the centre of the visible
 * area, which is also where the clipping node sits.
 */
#include "orvelCore/ui/GuideMaskLayer.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/Touch.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/sched/Scheduler.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/UIManager.h"

GuideMaskLayer::GuideMaskLayer() : _lifeToken(kx::makeLifeToken()) {}

GuideMaskLayer* GuideMaskLayer::Create() {
    auto* layer = new GuideMaskLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

// The returned origin holds the rectangle's centre, not its corner, as start() expects. For a
// visible area of 1280 x 720 at (0, 0), a world centre of (800, 500) gives (160, 140).
engine::Rect GuideMaskLayer::rectAround(const engine::Vec2& worldCentre, const engine::Size& size) {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 centre = worldCentre - (director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2));
    return engine::Rect(centre.x, centre.y, size.width, size.height);
}

void GuideMaskLayer::start(const engine::Rect& rect) {
    // A second call would add another clipping node and run the show-up again.
    if (_started) return;
    _started = true;
    setTouchMode(engine::Touch::DispatchMode::ONE_BY_ONE);
    setTouchEnabled(true);
    setSwallowsTouches(true);
    // Converts centre to corner: centre (160, 140) with size 200 x 100 gives corner (60, 90), and
    // the far corner is (260, 190).
    _spotRect = engine::Rect(rect.origin.x - rect.size.width / 2, rect.origin.y - rect.size.height / 2,
                             rect.size.width, rect.size.height);

    const engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    _clippingNode = engine::ClippingNode::create();
    if (!_clippingNode) return;
    _clippingNode->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
    // Inverted clipping draws the children outside the stencil, so the stencil's area is the hole
    // in the dimming.
    _clippingNode->setInverted(true);
    _clippingNode->setAlphaThreshold(0.f);

    engine::Sprite* stencil = engine::Sprite::createWithSpriteFrameName(kStencilFrame);
    if (stencil) {
        stencil->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        stencil->setPosition(rect.origin);
        const engine::Size& frame = stencil->getContentSize();
        // The hole starts at twice the visible size, so around any centre on the screen it covers
        // the whole view and no dimming shows yet. A frame 64 wide on a 1280 wide view gets scale
        // 40.
        if (frame.width > 0.f) stencil->setScaleX(visible.width * 2 / frame.width);
        if (frame.height > 0.f) stencil->setScaleY(visible.height * 2 / frame.height);
        _clippingNode->setStencil(stencil);
    }
    runShowUp(stencil);

    if (engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, kMaskOpacity), visible.width,
                                                               visible.height)) {
        dim->setIgnoreAnchorPointForPosition(false);
        dim->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // The node's zero point is the screen centre, so a centred anchor here makes the dimming
        // cover the visible area.
        dim->setPosition(engine::Vec2::ZERO);
        _clippingNode->addChild(dim, -1);
    }
    addChild(_clippingNode);
    if (engine::Node* top = kx::SingletonT<kx::UIManager>::getInstance()->getTopLayer()) top->addChild(this);
}

// Two tracks at once: the finger after a moment, and the shrink onto the
// rectangle followed by the wait until taps count. Without a stencil the
// clipping node keeps the time, so the layer still becomes touchable.
void GuideMaskLayer::runShowUp(engine::Node* stencil) {
    engine::Node* clock = stencil ? stencil : _clippingNode;
    clock->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kFingerDelay), engine::CallFunc::create([this] { showFinger(); })}));
    engine::FiniteTimeAction* shrink = engine::DelayTime::create(_lockDelayTime);
    if (stencil) {
        const engine::Size& frame = stencil->getContentSize();
        // A 200 wide rectangle and a 64 wide frame end at scale 3.125. A frame without width keeps
        // its scale, which avoids dividing by zero.
        const float sx = frame.width > 0.f ? _spotRect.size.width / frame.width : stencil->getScaleX();
        const float sy = frame.height > 0.f ? _spotRect.size.height / frame.height : stencil->getScaleY();
        shrink = engine::ScaleTo::create(_lockDelayTime, sx, sy);
    }
    clock->runAction(engine::Sequence::create({shrink, engine::DelayTime::create(kTouchableDelay),
                                               engine::CallFunc::create([this] { _touchable = true; })}));
}

void GuideMaskLayer::showFinger() {
    if (!_showFinger || _finger || !_clippingNode) return;
    _finger = engine::Sprite::createWithSpriteFrameName(kFingerFrame);
    if (!_finger) return;
    engine::Vec2 world = _fingerPosition;
    // Both coordinates must be unset for the default place: the rectangle's lower right corner,
    // pushed outwards by kFingerOffset on each axis.
    if (world.x == kUnsetPosition && world.y == kUnsetPosition) {
        world = _clippingNode->convertToWorldSpace(engine::Vec2(_spotRect.getMaxX(), _spotRect.getMinY())) +
                engine::Vec2(kFingerOffset, -kFingerOffset);
    }
    _finger->setPosition(convertToNodeSpace(world));
    kx::SingletonT<kx::VantaActionDataManager>::getInstance()->runActionByNode(_finger, kFingerActionId, -1);
    // Added to the layer and not to the clipping node, so the stencil does not cut the finger.
    addChild(_finger);
}

// Claims the touch even before taps count; with swallowing on, it does not reach what lies below.
bool GuideMaskLayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void GuideMaskLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!_touchable || !touch || !_clippingNode) return;
    // Brings the touch into the space of _spotRect. The edges count as inside.
    const engine::Vec2 p = _clippingNode->convertToNodeSpace(touch->getLocation());
    const bool inside = p.x >= _spotRect.getMinX() && p.x <= _spotRect.getMaxX() && p.y >= _spotRect.getMinY() &&
                        p.y <= _spotRect.getMaxY();
    if (!_touchAnywhere && !inside) return;
    // Cleared before queueing, so a second tap cannot queue the callback again.
    _touchable = false;
    setVisible(false);
    kx::WeakLifeToken alive = _lifeToken;
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread([this, alive] {
        if (alive.expired()) return;
        // The callback may take the layer's parent away; the layer stays
        // until it has removed itself.
        retain();
        // Calls a copy, so the callback may replace _onClick while it runs.
        if (const ClickCallback callback = _onClick) callback();
        removeFromParent();
        release();
    });
}
