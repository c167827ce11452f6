/*
 * Builds a stick from a layout record or from two sprites and moves its thumb each frame. Both
 * ways end in buildCircle, which centres the looks and starts the shared touch handling through
 * setUpCircle. From then on the touch handlers change the tracker's target, and update only reads
 * it to move the thumb.
 */
#include "orvelCore/ui/UIJoyStick.h"

#include <cmath>

#include "engine/render/Sprite.h"
#include "orvelCore/ui/UIControlParameters.h"
#include "orvelCore/ui/UIManager.h"

namespace kx {

namespace {

// Position 0 is not read here.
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
    setJoyIndex(p.intOr(JoyIndex, -1));
}

UIJoyStick::UIJoyStick(engine::Sprite* background, engine::Sprite* thumb, const engine::Vec2& origin,
                       const engine::Size& size, int joyIndex) {
    UIBase::init();
    _backgroundSprite = background;
    _thumbSprite = thumb;
    if (_backgroundSprite) addChild(_backgroundSprite);
    if (_thumbSprite) addChild(_thumbSprite);
    // A width of 125 puts the centre 62 from the origin, while the radius stays 62.5.
    const engine::Vec2 centre(origin.x + std::trunc(size.width / 2), origin.y + std::trunc(size.height / 2));
    buildCircle(engine::Rect(origin, size), centre);
    setJoyIndex(joyIndex);
}

UIJoyStick::~UIJoyStick() = default;

void UIJoyStick::initWith(int formIndex, int elementIndex, TouchMode touchMode) {
    UIBase::init();
    // Must be set before the build: the build leads to Active, which picks the listener by this
    // mode.
    _touchMode = touchMode;
    buildFromLayout(formIndex, elementIndex);
}

void UIJoyStick::buildFromLayout(int formIndex, int elementIndex) {
    const UIManager* manager = ui();
    auto value = [&](int type) { return manager->getBlockDataByType(formIndex, elementIndex, type); };
    setCascadeColorAndOpacityEnabled(true);
    setUILocalZOrder(value(UIManager::LocalZOrder));
    setLocalZOrder(getUILocalZOrder());
    // makePlayer gives null for a negative animation id, and the stick then goes without that
    // look.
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
    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (engine::Node* look : {static_cast<engine::Node*>(_background), static_cast<engine::Node*>(_thumb),
                               static_cast<engine::Node*>(_backgroundSprite), static_cast<engine::Node*>(_thumbSprite)})
        if (look) look->setPosition(centre);
    setUpCircle(centre, rect.size.width / 2);
}

// ---- Frames --------------------------------------------------------------------------------

void UIJoyStick::update(float) {
    _tracker.tick();
    for (engine::Node* thumb : {static_cast<engine::Node*>(_thumb), static_cast<engine::Node*>(_thumbSprite)}) {
        if (!thumb) continue;
        const engine::Vec2 at = thumb->getPosition();
        // Half the remaining way each call, whatever the frame time: towards a target 80 away the
        // thumb stands at 40, 60, 70. A release moves the target to the centre, so the same step
        // brings the thumb back.
        thumb->setPosition(at + (_tracker.getTarget() - at) * 0.5f);
    }
    // Repeats every frame while pressed, even when the finger rests.
    if (_tracker.isPressed()) callTouchCallback(getTouchingCallback());
}

}  // namespace kx
