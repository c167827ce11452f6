/*
 * Turns raw touches into a pressed state, visual feedback and the element's callbacks. Each way of
 * building sets the touch mode before it registers the listener, because the mode decides between
 * the single-touch and the multi-touch handlers. The handlers share _pressed: a press sets it, and
 * leaving, ending or cancelling clears it. A repeating tick reads that flag to report touching and
 * to time a hold, and its counter is the clock for double taps. Game-pad output is built on the
 * same callbacks, so it follows the touch handlers without code of its own in them.
 */
#include "orvelCore/ui/UIButton.h"

#include <algorithm>

#include "engine/actions/ActionInterval.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/ControlManager.h"
#include "orvelCore/ui/UIControlParameters.h"
#include "orvelCore/ui/UIManager.h"
#include "orvelCore/ui/UITouchRules.h"

namespace kx {

namespace {

enum Param : int {
    PressAction = 3,
    ReleaseAction = 4,
    TouchModeParam = 5,
    GamePadId = 6,
    ClickAction = 7,
    Swallow = 8,
    PressAnimationMode = 9,
    LanguageImagesParam = 10,
};

enum PressAnimation : int {
    PressAnimation_None = 0,
    PressAnimation_Once = 1,
    PressAnimation_Loop = 2,
};

UIManager* ui() { return SingletonT<UIManager>::getInstance(); }
VantaActionDataManager* actions() { return SingletonT<VantaActionDataManager>::getInstance(); }

}  // namespace

UIButton::UIButton() = default;

UIButton::UIButton(const std::string& formName, const std::string& elementName, const UISourceControlData& data) {
    initWith(formName, elementName, data, true);
}

UIButton::~UIButton() = default;

void UIButton::initWith(const std::string& formName, const std::string& elementName, const UISourceControlData& data,
                        bool full) {
    const UIControlParameters p(data);
    // Set ahead of the base initWith so that the flag already holds while the base builds the
    // element. The count must be at least 11 for position 10 to exist.
    if (full && p.count() > LanguageImagesParam) _languageImages = p.isOn(LanguageImagesParam);
    UIAniBox::initWith(formName, elementName, data, false);
    _touchMode = p.intAt(TouchModeParam);
    // A missing id becomes -1, and the feedback methods take only ids of 0 or more as actions.
    _pressActionId = p.intOr(PressAction, -1);
    _releaseActionId = p.intOr(ReleaseAction, -1);
    _clickActionId = static_cast<GameActionID>(p.intOr(ClickAction, GameActionID_None));
    if (full && p.count() > PressAnimationMode) {
        _pressAnimationMode = p.intAt(PressAnimationMode);
        if (_pressAnimationMode != PressAnimation_None) {
            // The file and action fields used here are not filled by this method, so this block
            // has to stay behind the base initWith. Mode 1 gives the pressed animation PlayOnce;
            // mode 2 gives it PlayLoop.
            _normalAnimationId = AnimationID(classOfUIAni(_aniFile), _aniAction);
            _pressedAnimationId = AnimationID(classOfUIAni(_ani2File), _ani2Action, 0, true,
                                              _pressAnimationMode == PressAnimation_Once ? PlayOnce : PlayLoop);
        }
    }
    setCascadeColorAndOpacityEnabled(true);
    listenForTouches(p.intOr(Swallow, 1) == 1);
    const int gamePadId = p.intOr(GamePadId, -1);
    // An id of 0 is a real button; only negative ids mean no binding. Binding occupies the
    // button's ordinary touch callbacks and, through two of their setters, also starts the ticks.
    if (gamePadId >= 0) bindGamePad(gamePadId);
}

void UIButton::initWith(const std::string& fileName, int actionId, AniPlayState state, UIBase::TouchMode touchMode) {
    UIBase::init();
    _touchMode = touchMode;
    setCascadeColorAndOpacityEnabled(true);
    // When no player can be created the button still takes touches. The press animation mode keeps
    // its default 0 on this path, so the feedback is the scaling unless an action id is set later.
    if (Player* player = UIAniPlayerLink::create(fileName, actionId, 0, true, state, PlayForward)) adoptPlayer(player);
    listenForTouches(true);
}

void UIButton::initWith(int formIndex, int elementIndex, UIBase::TouchMode touchMode) {
    UIAniBox::initWith(formIndex, elementIndex);
    setCascadeColorAndOpacityEnabled(true);
    _touchMode = touchMode;
    listenForTouches(true);
}

// The lambdas hold a bare this, so the listener must not outlive the button. The swallow argument
// matters only for the one-by-one listener; the all-at-once branch ignores it.
void UIButton::listenForTouches(bool swallow) {
    if (_touchMode == TouchMode_AllAtOnce) {
        auto* listener = engine::EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = [this](const auto& touches, engine::Event* e) { onTouchesBegan(touches, e); };
        listener->onTouchesMoved = [this](const auto& touches, engine::Event* e) { onTouchesMoved(touches, e); };
        listener->onTouchesEnded = [this](const auto& touches, engine::Event* e) { onTouchesEnded(touches, e); };
        listener->onTouchesCancelled = [this](const auto& touches, engine::Event* e) {
            onTouchesCancelled(touches, e);
        };
        // This listener is not passed to setTouchListener. In this mode setTouchEnable flips
        // _multiTouchEnabled instead, and takesMultiTouches checks that flag.
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
        return;
    }
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    // The result decides whether this listener gets the rest of the touch: after false, no move,
    // end or cancel for that touch arrives here.
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancel(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    setTouchListener(listener);
}

void UIButton::bindGamePad(int buttonId) {
    // The button id is captured by value, while _gamePadBinding is looked up at each report, so
    // the flag counts at the moment of the touch and not at binding time.
    auto report = [this, buttonId](int state, bool on) {
        if (_gamePadBinding) SingletonT<ControlManager>::getInstance()->setButtonState(buttonId, state, on);
    };
    // End and cancel share this report, so the game-pad side sees a release in both cases and
    // cannot tell a click from an abandoned press.
    auto released = [report](UIBase*) {
        report(ControlManager::Holding, false);
        report(ControlManager::Released, true);
    };
    setTouchEnterCallback([report](UIBase*) { report(ControlManager::Pressed, true); });
    setTouchingCallback([report](UIBase*) { report(ControlManager::Holding, true); });
    setTouchEndCallback(released);
    setTouchCancelCallback(released);
    setTouchDoubleCallback([report](UIBase*) { report(ControlManager::DoubleTap, true); });
}

// ---- Feedback and ticks -----------------------------------------------------------

void UIButton::pressFeedback() {
    // Ends a release scale that may still be running after a quick second tap; otherwise both
    // would change the scale at once. It also stops everything else running on this node.
    stopAllActions();
    if (_pressActionId >= 0) {
        // An id that yields no action gives no feedback at all: the choice of branch is already
        // made, and the animation or scale does not step in.
        if (engine::FiniteTimeAction* action = actions()->getGameActionBy(_pressActionId)) runAction(action);
    } else if (_pressAnimationMode == PressAnimation_Once || _pressAnimationMode == PressAnimation_Loop) {
        if (_player) UIAniPlayerLink::resetAnimation(_player, _pressedAnimationId);
    } else {
        runAction(engine::ScaleTo::create(kFeedbackSeconds, kPressedScale));
    }
}

// Chooses its branch by the release id, independently of the press. With press action 5, release
// action -1 and animation mode 0, a press runs action 5 and the release scales back to 1.0.
void UIButton::releaseFeedback() {
    stopAllActions();
    if (_releaseActionId >= 0) {
        if (engine::FiniteTimeAction* action = actions()->getGameActionBy(_releaseActionId)) runAction(action);
    } else if (_pressAnimationMode == PressAnimation_Once || _pressAnimationMode == PressAnimation_Loop) {
        if (_player) UIAniPlayerLink::resetAnimation(_player, _normalAnimationId);
    } else {
        runAction(engine::ScaleTo::create(kFeedbackSeconds, 1.0f));
    }
}

void UIButton::doubleTapStep() {
    if (!getTouchDoubleCallback()) return;
    if (_waitingForFirstTap) {
        _firstTapTick = _tickCounter;
        _waitingForFirstTap = false;
    } else if (_tickCounter - _firstTapTick > kDoubleTapTicks) {
        _firstTapTick = _tickCounter;  // too late: this press is the new first tap
    } else {
        _waitingForFirstTap = true;
        callTouchCallback(getTouchDoubleCallback());
    }
}

void UIButton::scheduleTicks() {
    // Three setters lead here, and the flag keeps them to one schedule, however many callbacks are
    // set or replaced.
    if (_updateScheduled) return;
    _updateScheduled = true;
    schedule([this](float delta) { update(delta); }, kTickSeconds, kTickKey);
}

void UIButton::update(float delta) {
    // Counts whether pressed or not, because the two presses of a double tap have a release
    // between them.
    ++_tickCounter;
    if (!_pressed) {
        _holdTime = 0.f;
        _holdFired = false;
        return;
    }
    callTouchCallback(getTouchingCallback());
    if (!getTouchAndHoldCallback()) return;
    _holdTime += delta;
    // Fires once for a hold: _holdFired stays set until a tick finds the button released. With a
    // hold time of 0.5 s and ticks of 0.05 s that is after about ten ticks. The time adds up real
    // deltas, so a late tick does not lengthen the hold.
    if (_holdTime >= getTouchAndHoldTime() && !_holdFired) {
        _holdFired = true;
        callTouchCallback(getTouchAndHoldCallback());
    }
}

void UIButton::setTouchingCallback(TouchCallback callback) {
    UIAniBox::setTouchingCallback(std::move(callback));
    scheduleTicks();
}

void UIButton::setTouchDoubleCallback(TouchCallback callback) {
    UIAniBox::setTouchDoubleCallback(std::move(callback));
    scheduleTicks();
}

void UIButton::setTouchAndHoldCallback(TouchCallback callback, float seconds) {
    UIAniBox::setTouchAndHoldCallback(std::move(callback), seconds);
    scheduleTicks();
}

void UIButton::setTouchEnable(bool enable) {
    if (_touchMode == TouchMode_AllAtOnce)
        _multiTouchEnabled = enable;
    else
        UIAniBox::setTouchEnable(enable);
}

// ---- Single touch ---------------------------------------------------------------------

bool UIButton::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!isVisible() || !getEnableUserTouch() || !UITouchRules::isInTouchGroupMask(*this)) return false;
    // Only the first finger presses a button.
    if (touch->getID() != 0) return false;
    if (ui()->singleTouchCooldown > 0) return false;
    if (UITouchRules::isEnterOrOutActionRunning(*this)) return false;
    if (!UITouchRules::isInWorldTouchRect(*this, *touch)) return false;
    // Has to stay ahead of the callbacks: they run outside code, and this handler still uses the
    // button after they return.
    UITouchRules::keepForFrame(*this);
    _pressed = true;
    // This is the button's own world position, not the finger's. onTouchEnded compares it with the
    // position then, to tell a click from a drag of whatever carries the button.
    _pressPosition = UITouchRules::getEngineWorldPosition(*this);
    callTouchCallback(getTouchEnterCallback());
    pressFeedback();
    doubleTapStep();
    return true;
}

void UIButton::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (UITouchRules::isInWorldTouchRect(*this, *touch)) return;
    UITouchRules::keepForFrame(*this);
    // Sliding out gives up the press for good. Sliding back in does not set _pressed again, so
    // lifting the finger inside afterwards reports no click.
    if (_pressed) releaseFeedback();
    _pressed = false;
    callTouchCallback(getTouchCancelCallback());
}

void UIButton::onTouchEnded(engine::Touch* touch, engine::Event*) {
    UITouchRules::keepForFrame(*this);
    const bool pressed = _pressed;
    // The release feedback must come before the click action below, since its stopAllActions would
    // end a click action that had already started.
    if (pressed) releaseFeedback();
    if (UITouchRules::hasMoved(_pressPosition, UITouchRules::getEngineWorldPosition(*this))) {
        callTouchCallback(getTouchCancelCallback());
    } else if (UITouchRules::isInWorldTouchRect(*this, *touch)) {
        UIManager* manager = ui();
        // Tested again because a cooldown may have begun since the press. In that case the touch
        // finishes with neither the end nor the cancel callback.
        if (manager->singleTouchCooldown <= 0) {
            if (pressed) callTouchCallback(getTouchEndCallback());
            if (pressed && _clickActionId != GameActionID_None) {
                if (engine::FiniteTimeAction* action = actions()->getGameActionBy(_clickActionId)) runAction(action);
            }
            manager->singleTouchCooldown = 0;
        }
    }
    _pressed = false;
}

void UIButton::onTouchCancel(engine::Touch*, engine::Event*) {
    UITouchRules::keepForFrame(*this);
    if (_pressed) releaseFeedback();
    _pressed = false;
    callTouchCallback(getTouchCancelCallback());
}

// ---- Multi-touch -------------------------------------------------------------------------

bool UIButton::takesMultiTouches(bool testMask) const {
    // Only the start of a touch tests the mask. Moves and ends pass false, so a mask that changes
    // during a press does not cut the button off from the finger it follows.
    return isVisible() && (!testMask || UITouchRules::isInTouchGroupMask(*this)) && _multiTouchEnabled &&
           getEnableUserTouch();
}

engine::Touch* UIButton::findTracked(const std::vector<engine::Touch*>& touches) const {
    // With nothing tracked there is no match, which lets the move, end and cancel handlers drop
    // fingers that belong to other elements. Null entries in the list are skipped.
    if (_trackedTouchId == _noTouchId) return nullptr;
    auto it = std::find_if(touches.begin(), touches.end(),
                           [this](const engine::Touch* t) { return t && t->getID() == _trackedTouchId; });
    return it == touches.end() ? nullptr : *it;
}

void UIButton::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    // While one finger is tracked, further fingers are ignored; otherwise the first touch of the
    // list inside the rectangle wins.
    if (!takesMultiTouches(true) || _trackedTouchId != _noTouchId) return;
    for (engine::Touch* touch : touches) {
        if (!touch || !UITouchRules::isInWorldTouchRect(*this, *touch)) continue;
        UITouchRules::keepForFrame(*this);
        _pressed = true;
        _trackedTouchId = touch->getID();
        // Here the feedback starts before the enter callback, the reverse of the single-touch
        // order, so an action that the callback starts on the button is not stopped by it.
        pressFeedback();
        callTouchCallback(getTouchEnterCallback());
        doubleTapStep();
        return;
    }
}

void UIButton::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (!takesMultiTouches(false)) return;
    engine::Touch* touch = findTracked(touches);
    if (!touch || UITouchRules::isInWorldTouchRect(*this, *touch)) return;
    UITouchRules::keepForFrame(*this);
    if (_pressed) releaseFeedback();
    _pressed = false;
    // Dropping the id makes the cancel final. If touch 3 slides out, it is reported once, and its
    // later end finds no tracked touch and does nothing.
    _trackedTouchId = _noTouchId;
    callTouchCallback(getTouchCancelCallback());
}

void UIButton::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    // Looked up before the visibility test, so that a button hidden during the press still gets to
    // let go of its finger.
    engine::Touch* touch = findTracked(touches);
    if (!touch) return;
    UITouchRules::keepForFrame(*this);
    if (!takesMultiTouches(false)) {
        // Hidden or switched off meanwhile: the finger is gone all the same.
        // Let go without reporting, or the button would wait for it for ever.
        if (_pressed) releaseFeedback();
        _pressed = false;
        _trackedTouchId = _noTouchId;
        return;
    }
    if (_pressed) {
        // A finger can lift outside without a move having been handled, so the rectangle decides
        // between end and cancel. _pressed is still true during the callback, and the feedback
        // follows it. The click action id is not used on this path.
        callTouchCallback(UITouchRules::isInWorldTouchRect(*this, *touch) ? getTouchEndCallback()
                                                                          : getTouchCancelCallback());
        releaseFeedback();
    }
    _pressed = false;
    _trackedTouchId = _noTouchId;
}

void UIButton::onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event*) {
    // Unlike an end, a cancel skips takesMultiTouches, so a pressed button reports it even when
    // hidden or switched off.
    if (!findTracked(touches)) return;
    UITouchRules::keepForFrame(*this);
    if (_pressed) {
        callTouchCallback(getTouchCancelCallback());
        releaseFeedback();
    }
    _pressed = false;
    _trackedTouchId = _noTouchId;
}

}  // namespace kx
