/*
 * Builds a skill button out of an inner button and the overlays attached to it, then keeps those
 * overlays in step with a polled state. The three initWith overloads differ in where their data
 * comes from, but each adopts the inner button before making overlays, because the overlay helpers
 * do nothing without it. From then on update() lets the state provider edit the wanted state and
 * changes the cover and label where it differs from what was last shown. Size, visibility and
 * touch calls are passed on to the inner button.
 */
#include "orvelCore/ui/UISkillButton.h"

#include <memory>

#include "engine/sched/Scheduler.h"
#include "engine/text/Label.h"
#include "orvelCore/core/Tools.h"
#include "orvelCore/ui/UIButton.h"
#include "orvelCore/ui/UIControlParameters.h"
#include "orvelCore/ui/UIManager.h"

namespace kx {

namespace {

// Positions 3 to 8 are absent because this class does not read them itself; the inner button
// receives the whole definition.
enum Param : int {
    AnchorType = 0,
    EnterAction = 1,
    OutAction = 2,
    FontFile = 9,
    LabelColor = 11,
    SkillId = 12,
};

// Cover and countdown sit over the inner button's own player.
constexpr int kOverlayZOrder = 1;

UIManager* ui() { return SingletonT<UIManager>::getInstance(); }

// Just these two fields decide, so the default id (-1, -1, -1) fails while class 0 with action 0
// passes.
bool isValid(const AnimationID& id) { return id.aniClass >= 0 && id.actionId >= 0; }

// The cover animation of layout values 19 to 21: a sequence of -1 holds
// sequence 0, another loops from it.
UISkillButton::Player* coverOfLayout(int formIndex, int elementIndex) {
    const UIManager* manager = ui();
    auto value = [&](int type) { return manager->getBlockDataByType(formIndex, elementIndex, type); };
    const int file = value(UIManager::Ani2File);
    if (file < 0) return nullptr;
    const int frame = value(UIManager::Ani2Frame);
    return UIAniPlayerLink::create(manager->getAniFileNameByUIAniID(file), value(UIManager::Ani2Action),
                                   frame == -1 ? 0 : frame, true, frame == -1 ? PlayPaused : PlayLoop, PlayForward);
}

}  // namespace

UISkillButton::UISkillButton() = default;

UISkillButton::UISkillButton(const std::string& formName, const std::string& elementName,
                             const UISourceControlData& data) {
    initWith(formName, elementName, data);
}

UISkillButton::~UISkillButton() = default;

void UISkillButton::adoptButton(UIButton* button) {
    _button = button;
    if (!button) return;
    addChild(button);
    button->setPosition(engine::Vec2::ZERO);
}

// Starts hidden to match _shownReady, which starts true; update() touches the cover on a change of
// that flag, so the two must agree from the start. A null cover leaves the button without one.
void UISkillButton::addCover(Player* cover) {
    if (!cover || !_button) return;
    _coverPlayer = cover;
    _button->addChild(cover, kOverlayZOrder);
    cover->setVisible(false);
}

void UISkillButton::addCountdownLabel(const std::string& fontFile, unsigned int argb) {
    if (!_button) return;
    engine::Label* label = engine::Label::createWithBMFont(fontFile, "");
    if (!label) return;
    label->setColor(engine::Color3B::fromRGB(argb));
    // The top byte is the opacity: 0x80FFFFFF >> 24 gives 128.
    label->setOpacity(static_cast<uint8_t>(argb >> 24));
    _button->addChild(label, kOverlayZOrder);
    label->setVisible(false);
    _countdownLabel = label;
}

void UISkillButton::initWith(const std::string& formName, const std::string& elementName,
                             const UISourceControlData& data) {
    UIBase::init();
    setCascadeColorAndOpacityEnabled(true);
    const UIControlParameters p(data);
    UIButton* button = UIButton::create();
    if (button) button->initWith(formName, elementName, data, false);
    adoptButton(button);

    // The layout lookups below go by form and element index, so the name has to be set before
    // them.
    setUIElementName(formName, elementName);
    const UIManager* manager = ui();
    auto value = [&](int type) { return manager->getBlockDataByType(getFormIndex(), getElementIndex(), type); };
    setUILocalZOrder(value(UIManager::LocalZOrder));
    addCover(coverOfLayout(getFormIndex(), getElementIndex()));
    addCountdownLabel(p.textAt(FontFile), p.uintAt(LabelColor));
    _skillId = p.intAt(SkillId);
    scheduleUpdate();

    const float x = value(UIManager::RectX), y = value(UIManager::RectY);
    const float w = value(UIManager::RectWidth), h = value(UIManager::RectHeight);
    setEditorRect(engine::Rect(x, y, w, h));
    // The editor rectangle is stored by its corner but the node is placed by its centre: x 100 and
    // width 60 give 130 before the conversion.
    const engine::Vec2 centre = Tools::ConvertPointFromGL(engine::Vec2(x + w / 2, y + h / 2));
    setPosition(centre);
    setBasePosition(centre);
    // This is the override below, so it also sizes the inner button, which must already be
    // adopted.
    setContentSize(engine::Size(w, h));
    setAnchorType(p.intAt(AnchorType));
    setEnterActionId(p.intOr(EnterAction, -1));
    setOutActionId(p.intOr(OutAction, -1));
}

// Sets no element name, position, size or skill id; those stay with the caller. The effect is
// attached at once, below the cover's z-order.
void UISkillButton::initWith(const std::string& fileName, int actionId, const AnimationID& effectId,
                             const AnimationID& coverId, const std::string& fontFile, UIBase::TouchMode touchMode) {
    UIBase::init();
    setCascadeColorAndOpacityEnabled(true);
    UIButton* button = UIButton::create();
    if (button) button->initWith(fileName, actionId, PlayPaused, touchMode);
    adoptButton(button);
    if (isValid(effectId)) makeEffectPlayer(effectId, false);
    if (isValid(coverId)) addCover(UIAniPlayerLink::create(coverId));
    addCountdownLabel(fontFile, 0xFFFFFFFF);
    scheduleUpdate();
}

// The indices serve the inner button and the cover lookup but are not stored here, and the skill
// id stays as it was until setSkillId().
void UISkillButton::initWith(int formIndex, int elementIndex, const std::string& fontFile,
                             UIBase::TouchMode touchMode) {
    UIBase::init();
    setCascadeColorAndOpacityEnabled(true);
    UIButton* button = UIButton::create();
    if (button) button->initWith(formIndex, elementIndex, touchMode);
    adoptButton(button);
    if (isValid(_currentEffectId)) makeEffectPlayer(_currentEffectId, false);
    addCover(coverOfLayout(formIndex, elementIndex));
    addCountdownLabel(fontFile, 0xFFFFFFFF);
    scheduleUpdate();
}

// Makes at most one effect player; once _effectPlayer is set, further calls return at the top.
void UISkillButton::makeEffectPlayer(const AnimationID& id, bool deferred) {
    if (_effectPlayer || !_button) return;
    Player* player = UIAniPlayerLink::create(id);
    if (!player) return;
    _currentEffectId = id;
    _effectPlayer = player;
    if (!deferred) {
        _button->addChild(player);
        return;
    }
    // Attached between frames; held until then (or until the queue drops it).
    player->retain();
    // All copies of the closure share this one reference, and the last copy to go releases it,
    // whether or not the function ever ran.
    std::shared_ptr<engine::Node> held(player, [](engine::Node* node) { node->release(); });
    getScheduler()->performFunctionInEngineThread([this, token = getLifeToken(), held] {
        // The control may have been destroyed while the function waited, so the token is tested
        // before any member is read.
        if (token.expired() || !_button || held->getParent()) return;
        _button->addChild(held.get());
    });
}

void UISkillButton::update(float delta) {
    UIBase::update(delta);
    if (_stateProvider) {
        // Called through a copy, so a provider that replaces itself with setStateProvider() does
        // not destroy the function being run. _desiredState persists between frames, so a provider
        // need write just what changes.
        StateProvider provider = _stateProvider;
        provider(this, _desiredState, _skillId);
    }
    const AnimationID& wanted = _desiredState.effectId;
    if (isValid(wanted) && !(wanted == _currentEffectId)) {
        // Recorded before the attempt, so if no player can be created the same id is not tried
        // again on every frame.
        _currentEffectId = wanted;
        if (!_effectPlayer) makeEffectPlayer(wanted, true);
    }
    if (_desiredState.ready != _shownReady) {
        _shownReady = _desiredState.ready;
        if (_coverPlayer) _coverPlayer->setVisible(!_shownReady);
    }
    // The shown value starts at -1, so even a wanted 0 is written on the first update, with the
    // label kept hidden; a later 3 sets the text "3" and shows it.
    if (_desiredState.countdown != _shownCountdown) {
        _shownCountdown = _desiredState.countdown;
        if (_countdownLabel) {
            _countdownLabel->setString(std::to_string(_shownCountdown));
            _countdownLabel->setVisible(_shownCountdown >= 1);
        }
    }
}

// ---- Forwards ----------------------------------------------------------------------

void UISkillButton::setContentSize(const engine::Size& size) {
    UIBase::setContentSize(size);
    if (_button) _button->setContentSize(size);
}

void UISkillButton::setVisible(bool visible) {
    UIBase::setVisible(visible);
    if (_button) _button->setVisible(visible);
}

// Without an inner button the callback is dropped, so set callbacks after initWith.
void UISkillButton::setTouchEnterCallback(TouchCallback callback) {
    if (_button) _button->setTouchEnterCallback(std::move(callback));
}

void UISkillButton::setTouchingCallback(TouchCallback callback) {
    if (_button) _button->setTouchingCallback(std::move(callback));
}

void UISkillButton::setTouchEndCallback(TouchCallback callback) {
    if (_button) _button->setTouchEndCallback(std::move(callback));
}

void UISkillButton::setTouchDoubleCallback(TouchCallback callback) {
    if (_button) _button->setTouchDoubleCallback(std::move(callback));
}

void UISkillButton::setTouchCancelCallback(TouchCallback callback) {
    if (_button) _button->setTouchCancelCallback(std::move(callback));
}

// Unlike setContentSize and setVisible, the touch forwards do not call UIBase, so this node's own
// touch settings stay unchanged.
void UISkillButton::setTouchEnable(bool enable) {
    if (_button) _button->setTouchEnable(enable);
}

void UISkillButton::setEnableUserTouch(bool enable) {
    if (_button) _button->setEnableUserTouch(enable);
}

}  // namespace kx
