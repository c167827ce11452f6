#include "orvelCore/ui/UIJoyStick.h"

#include <cmath>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/Sprite.h"
#include "orvelCore/core/Tools.h"
#include "orvelCore/ui/UIControlParameters.h"
#include "orvelCore/ui/UIManager.h"

namespace kx {

namespace {

enum Param : int {
    EnterAction = 1,
    OutAction = 2,
    JoyIndex = 3,
};

UIManager* ui() { return SingletonT<UIManager>::getInstance(); }

}  // namespace

UIJoyStick::UIJoyStick() = default;

UIJoyStick::UIJoyStick(const std::string& formName, const std::string& elementName, const UISourceControlData& data) {
    UIBase::init();
    setUIElementName(formName, elementName);
    buildFromLayout(getFormIndex(), getElementIndex());
    const UIControlParameters p(data);
    setEnterActionId(p.intOr(EnterAction, -1));
    setOutActionId(p.intOr(OutAction, -1));
    _joyIndex = p.intOr(JoyIndex, -1);
    if (_joyIndex >= 0) UIJoyStickTracker::reportToControlManager(*this, _joyIndex, _tracker);
}

UIJoyStick::UIJoyStick(engine::Sprite* background, engine::Sprite* thumb, const engine::Vec2& origin,
                       const engine::Size& size, int joyIndex) {
    UIBase::init();
    _backgroundSprite = background;
    _thumbSprite = thumb;
    if (_backgroundSprite) addChild(_backgroundSprite);
    if (_thumbSprite) addChild(_thumbSprite);
    const engine::Vec2 centre(origin.x + std::trunc(size.width / 2), origin.y + std::trunc(size.height / 2));
    buildCircle(engine::Rect(origin, size), centre);
    _joyIndex = joyIndex;
    if (_joyIndex >= 0) UIJoyStickTracker::reportToControlManager(*this, _joyIndex, _tracker);
}

UIJoyStick::~UIJoyStick() = default;

void UIJoyStick::initWith(int formIndex, int elementIndex, TouchMode touchMode) {
    UIBase::init();
    _touchMode = touchMode;
    buildFromLayout(formIndex, elementIndex);
}

void UIJoyStick::buildFromLayout(int formIndex, int elementIndex) {
    const UIManager* manager = ui();
    auto value = [&](int type) { return manager->getBlockDataByType(formIndex, elementIndex, type); };
    setCascadeColorAndOpacityEnabled(true);
    setUILocalZOrder(value(UIManager::LocalZOrder));
    setLocalZOrder(getUILocalZOrder());
    _background = UIJoyStickTracker::makePlayer(value(UIManager::AniFile), value(UIManager::AniAction),
                                                value(UIManager::AniFrame));
    if (_background) addChild(_background);
    _thumb = UIJoyStickTracker::makePlayer(value(UIManager::Ani2File), value(UIManager::Ani2Action),
                                           value(UIManager::Ani2Frame));
    if (_thumb) addChild(_thumb);
    const engine::Rect rect(value(UIManager::RectX), value(UIManager::RectY), value(UIManager::RectWidth),
                            value(UIManager::RectHeight));
    buildCircle(rect, UIJoyStickTracker::layoutCentre(rect));
}

void UIJoyStick::buildCircle(const engine::Rect& rect, const engine::Vec2& centre) {
    setEditorRect(rect);
    _tracker.setCircle(centre, rect.size.width / 2);
    for (engine::Node* look : {static_cast<engine::Node*>(_background), static_cast<engine::Node*>(_thumb),
                               static_cast<engine::Node*>(_backgroundSprite), static_cast<engine::Node*>(_thumbSprite)})
        if (look) look->setPosition(centre);
    Active();
    scheduleUpdate();
    const float diameter = 2 * _tracker.getRadius();
    setContentSize(engine::Size(diameter, diameter));
}

// ---- Activity ------------------------------------------------------------------------------

void UIJoyStick::Active() {
    if (_active) return;
    _active = true;
    _tracker.setFollowedTouch(UIJoyStickTracker::kNoTouch);
    _tracker.resetFrames();
    if (_touchMode == TouchMode_AllAtOnce) {
        _allAtOnceListener = UIJoyStickTracker::listenAllAtOnce(*this);
    } else {
        setTouchListener(UIJoyStickTracker::listenOneByOne(*this));
    }
}

void UIJoyStick::InActive() {
    if (!_active) return;
    _active = false;
    unscheduleUpdate();
    UIJoyStickTracker::dropListener(_allAtOnceListener);
    engine::EventListener* own = getTouchListener();
    UIJoyStickTracker::dropListener(own);
    setTouchListener(own);
}

// ---- Touches -------------------------------------------------------------------------------

void UIJoyStick::onTap() {
    if (getTouchDoubleCallback() && _tracker.tapMakesDouble(_touchMode == TouchMode_AllAtOnce
                                                                 ? kDoubleTapFramesAllAtOnce
                                                                 : kDoubleTapFramesOneByOne))
        callTouchCallback(getTouchDoubleCallback());
}

bool UIJoyStick::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!_active) return false;
    const engine::Vec2 point = touch->getLocation();
    if (!_tracker.isInCircle(point)) return false;
    _tracker.press(point);
    callTouchCallback(getTouchEnterCallback());
    onTap();
    return true;
}

void UIJoyStick::onTouchMoved(engine::Touch* touch, engine::Event*) { _tracker.follow(touch->getLocation()); }

void UIJoyStick::onTouchEnded(engine::Touch*, engine::Event*) {
    _tracker.release();
    callTouchCallback(getTouchEndCallback());
}

void UIJoyStick::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (!_active || (ui()->touchGroupMask & 1) == 0) return;
    engine::Touch* touch = _tracker.firstTouchInContent(*this, touches);
    if (!touch) return;
    _tracker.setFollowedTouch(touch->getID());
    _tracker.press(convertToNodeSpace(touch->getLocation()));
    setVisible(true);
    callTouchCallback(getTouchEnterCallback());
    onTap();
}

void UIJoyStick::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (engine::Touch* touch = _tracker.followedTouch(touches); touch && _tracker.isPressed())
        _tracker.follow(convertToNodeSpace(touch->getLocation()));
}

void UIJoyStick::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (!_tracker.followedTouch(touches)) return;
    callTouchCallback(getTouchEndCallback());
    _tracker.setFollowedTouch(UIJoyStickTracker::kNoTouch);
    _tracker.release();
}

// ---- Frames --------------------------------------------------------------------------------

void UIJoyStick::update(float) {
    _tracker.tick();
    for (engine::Node* thumb : {static_cast<engine::Node*>(_thumb), static_cast<engine::Node*>(_thumbSprite)}) {
        if (!thumb) continue;
        const engine::Vec2 at = thumb->getPosition();
        thumb->setPosition(at + (_tracker.getTarget() - at) * 0.5f);
    }
    if (_tracker.isPressed()) callTouchCallback(getTouchingCallback());
}

}  // namespace kx
