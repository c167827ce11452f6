/*
 * Shows one of several looks for a checked or unchecked state and changes that state on a tap.
 * Building creates up to three looks from the layout record, places them, then applies the
 * starting state. Every change of state goes through the three-argument setChecked, which switches
 * the looks, tells the delegate and runs the state's action, in that order. While that action
 * runs, new touches are refused. A box that is not selectable shows its third look and ignores
 * changes until it is selectable again.
 */
#include "orvelCore/ui/UICheckBox.h"

#include <memory>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/sched/Scheduler.h"
#include "orvelCore/core/Tools.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/UIAnchorTable.h"
#include "orvelCore/ui/UIControlParameters.h"
#include "orvelCore/ui/UIManager.h"
#include "orvelCore/ui/UITouchRules.h"

namespace kx {

namespace {

enum Param : int {
    AnchorType = 0,
    EnterAction = 1,
    OutAction = 2,
    StartsChecked = 3,
    CheckedAction = 4,
    UncheckedAction = 5,
    UserTouch = 6,
    LookMode = 7,
    LanguageImages = 8,
    Swallow = 9,
};

// With 0 the two looks replace each other; with 1 the unchecked look stays visible and the checked
// one is added to it. For other values the looks are not switched by state.
enum LookModeValue : int {
    LookMode_OneOf = 0,
    LookMode_Over = 1,
};

UIManager* ui() { return SingletonT<UIManager>::getInstance(); }

}  // namespace

UICheckBox::UICheckBox() = default;

UICheckBox::UICheckBox(const std::string& formName, const std::string& elementName,
                       const UISourceControlData& data) {
    initWith(formName, elementName, data);
}

UICheckBox::~UICheckBox() = default;

UICheckBox::Player* UICheckBox::makeLook(int fileValue, int actionValue, int frameValue) {
    // A negative action means there is no such look. The null ends up in the look's field, so code
    // using the looks has to test for it. Frames 0 and -1 both begin at frame 0, but 0 stays
    // paused there and -1 loops.
    if (actionValue < 0) return nullptr;
    // A frame of -1 loops the action from its start; another holds.
    const bool hold = frameValue != -1;
    Player* look = UIAniPlayerLink::create(ui()->getAniFileNameByUIAniID(fileValue), actionValue,
                                           hold ? frameValue : 0, true, hold ? PlayPaused : PlayLoop, PlayForward,
                                           false);
    if (look && _languageImages) UIAniPlayerLink::useLanguageImages(look);
    return look;
}

void UICheckBox::initWith(const std::string& formName, const std::string& elementName,
                          const UISourceControlData& data) {
    UIBase::init();
    // Comes before the lookups below, which find the layout record by the element's form and
    // element index.
    setUIElementName(formName, elementName);
    const UIControlParameters p(data);
    const UIManager* manager = ui();
    auto value = [&](int type) { return manager->getBlockDataByType(getFormIndex(), getElementIndex(), type); };

    // makeLook reads this flag, so it has to be set before the first look is made.
    _languageImages = p.isOn(LanguageImages);
    _lookMode = p.intAt(LookMode);
    _uncheckedLook = makeLook(value(UIManager::AniFile), value(UIManager::AniAction), value(UIManager::AniFrame));
    if (_uncheckedLook) addChild(_uncheckedLook, Look_Unchecked);
    _checkedLook = makeLook(value(UIManager::Ani2File), value(UIManager::Ani2Action), value(UIManager::Ani2Frame));
    if (_checkedLook) addChild(_checkedLook, Look_Checked);
    _thirdLook = makeLook(value(UIManager::Ani3File), value(UIManager::Ani3Action), value(UIManager::Ani3Frame));
    // Stays hidden until setSelect(false) asks for it.
    if (_thirdLook) {
        addChild(_thirdLook);
        _thirdLook->setVisible(false);
    }

    setUILocalZOrder(value(UIManager::LocalZOrder));
    setLocalZOrder(getUILocalZOrder());
    const float x = value(UIManager::RectX), y = value(UIManager::RectY);
    const float w = value(UIManager::RectWidth), h = value(UIManager::RectHeight);
    setEditorRect(engine::Rect(x, y, w, h));
    setPosition(Tools::ConvertPointFromGL(engine::Vec2(x + w / 2, y + h / 2)));
    setContentSize(engine::Size(w, h));

    // Needs the looks, the editor rectangle and the content size from above, because it works out
    // the placement from this element and shifts the looks to match.
    setAnchorType(p.intAt(AnchorType));
    setEnterActionId(p.intOr(EnterAction, -1));
    setOutActionId(p.intOr(OutAction, -1));
    _checkedActionId = static_cast<GameActionID>(p.intOr(CheckedAction, GameActionID_None));
    _uncheckedActionId = static_cast<GameActionID>(p.intOr(UncheckedAction, GameActionID_None));
    // The three-argument form is used because it applies the looks even if the state does not
    // change. It is not silent, so the delegate is called during building and the state's action
    // may run; the action ids must therefore be set before it.
    setChecked(p.isOn(StartsChecked), false, false);
    setEnableUserTouch(p.intOr(UserTouch, 1) == 1);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(p.intOr(Swallow, 1) == 1);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    setTouchListener(listener);

    if (value(UIManager::StartHidden) == 1) setVisible(false);
}

// ---- State ------------------------------------------------------------------------------

void UICheckBox::showLooksOfState() {
    if (_lookMode != LookMode_OneOf && _lookMode != LookMode_Over) return;
    if (_checkedLook) _checkedLook->setVisible(_checked);
    // In mode 0 a checked box hides the unchecked look; in mode 1 both are visible. Unchecked,
    // both modes show the unchecked look alone.
    if (_uncheckedLook) _uncheckedLook->setVisible(_lookMode == LookMode_Over || !_checked);
}

void UICheckBox::setChecked(bool checked, bool, bool silent) {
    // A change to a box that is not selectable is dropped whole: no new state, no delegate call,
    // no action. Setting the value it already has is not filtered here; the callers that want that
    // test it themselves.
    if (!_selectable) return;
    // Lets a change notice that it was overtaken. If change 5 calls the delegate and that sets the
    // state again, the inner call becomes 6 and runs its own action. Back in change 5 the serial
    // no longer matches, so the final state's action is not started twice.
    const unsigned int change = ++_changeSerial;
    _checked = checked;
    showLooksOfState();
    if (!silent) _changeDelegate(this);
    // A delegate that changed the state again ran that change's action.
    if (_changeSerial != change) return;
    runStateAction();
}

void UICheckBox::runStateAction() {
    const GameActionID id = _checked ? _checkedActionId : _uncheckedActionId;
    if (id == GameActionID_None) return;
    engine::FiniteTimeAction* action = SingletonT<VantaActionDataManager>::getInstance()->getGameActionBy(id);
    if (!action) return;
    // The two calls bracket the action so that isActionRunning is true for its whole length, which
    // is what onTouchBegan tests to refuse taps in the meantime.
    runAction(engine::Sequence::create({engine::CallFunc::create([this] { setActionRunning(true); }), action,
                                        engine::CallFunc::create([this] { setActionRunning(false); })}));
}

void UICheckBox::setChecked(bool checked) {
    if (checked != _checked) setChecked(checked, false, false);
}

void UICheckBox::setCheckedWithoutChangeCallFunc(bool checked) {
    // Silent leaves out only the delegate; the looks change and the state's action still runs.
    if (checked != _checked) setChecked(checked, false, true);
}

// Reports and runs the action even when the state stays the same, but a box that is not selectable
// still refuses it.
void UICheckBox::setCheckedForce(bool checked) { setChecked(checked, false, false); }

void UICheckBox::setSelect(bool selectable) {
    // _checked is left alone, so a box made selectable again returns to the look of the state it
    // had.
    _selectable = selectable;
    if (selectable) {
        if (_lookMode == LookMode_OneOf || _lookMode == LookMode_Over) {
            showLooksOfState();
        } else {
            // Looks that are never switched show as they were built.
            if (_uncheckedLook) _uncheckedLook->setVisible(true);
            if (_checkedLook) _checkedLook->setVisible(true);
        }
        if (_thirdLook) _thirdLook->setVisible(false);
        return;
    }
    if (_uncheckedLook) _uncheckedLook->setVisible(false);
    if (_checkedLook) _checkedLook->setVisible(false);
    if (_thirdLook) _thirdLook->setVisible(true);
}

void UICheckBox::setAnimationID(const AnimationID& id, int look) {
    if (look != Look_Unchecked && look != Look_Checked) return;
    Player*& slot = look == Look_Unchecked ? _uncheckedLook : _checkedLook;
    // The new look takes over the old one's visibility, so replacing the checked look of an
    // unchecked box does not make it appear. An empty slot counts as visible.
    const bool visible = slot ? slot->isVisible() : true;
    if (Player* old = slot) {
        // Not inside the current node walk: the old look leaves between frames.
        old->retain();
        std::shared_ptr<engine::Node> held(old, [](engine::Node* node) { node->release(); });
        getScheduler()->performFunctionInEngineThread([held] {
            if (held->getParent()) held->removeFromParent();
        });
    }
    slot = UIAniPlayerLink::create(id, false);
    // On failure the slot stays empty, and the old look is still removed.
    if (!slot) return;
    addChild(slot, look);
    slot->setVisible(visible);
    // setAnchorType offsets only the looks that exist when it runs, so a later one has to be
    // placed here.
    slot->setPosition(UIAnchorTable::playerOffset(getAnchorType(), getContentSize()));
}

// ---- Touch ------------------------------------------------------------------------------

bool UICheckBox::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!isVisible() || !UITouchRules::isInTouchGroupMask(*this)) return false;
    if (touch->getID() != 0 || UITouchRules::isEnterOrOutActionRunning(*this)) return false;
    if (!getEnableUserTouch() || isActionRunning() || !_selectable) return false;
    if (!UITouchRules::isInWorldTouchRect(*this, *touch)) return false;
    UITouchRules::keepForFrame(*this);
    _pressed = true;
    _pressPosition = UITouchRules::getEngineWorldPosition(*this);
    callTouchCallback(getTouchEnterCallback());
    return true;
}

// Sliding out does not cancel the press. Only the lift decides, so a finger that leaves and comes
// back still toggles the box.
void UICheckBox::onTouchMoved(engine::Touch*, engine::Event*) {}

void UICheckBox::onTouchEnded(engine::Touch* touch, engine::Event*) {
    UITouchRules::keepForFrame(*this);
    // A box that was carried along during the press, as in a dragged list, reports a cancel and
    // keeps its state.
    if (UITouchRules::hasMoved(_pressPosition, UITouchRules::getEngineWorldPosition(*this))) {
        callTouchCallback(getTouchCancelCallback());
    } else if (UITouchRules::isInWorldTouchRect(*this, *touch)) {
        if (_pressed) callTouchCallback(getTouchEndCallback());
        // The flip is worked out after the end callback, which therefore still sees the old state;
        // a change made there is what gets flipped. Toggle_CheckOnly can only switch on, so
        // tapping a checked box leaves it checked.
        if (_toggleMode == Toggle_Flip)
            setChecked(!_checked, false, false);
        else if (_toggleMode == Toggle_CheckOnly && !_checked)
            setChecked(true, false, false);
    }
    _pressed = false;
}

// ---- Placement --------------------------------------------------------------------------

void UICheckBox::setPosition(float x, float y) {
    UIBase::setPosition(x, y);
    // Keeps the base position in step, so a move made through here also becomes the placed
    // position.
    setBasePosition(engine::Vec2(x, y));
}

void UICheckBox::setAnchorType(int type) {
    UIBase::setAnchorType(type);
    const engine::Rect rect = UIAnchorTable::placementRect(*this);
    // The size comes from the placement rectangle and is set before the position. The looks are
    // offset from that same size, so box and looks stay aligned for the new anchor type.
    setContentSize(rect.size);
    const engine::Vec2 offset = UIAnchorTable::playerOffset(type, rect.size);
    if (_uncheckedLook) _uncheckedLook->setPosition(offset);
    if (_checkedLook) _checkedLook->setPosition(offset);
    setPosition(UIAnchorTable::position(type, rect));
}

}  // namespace kx
