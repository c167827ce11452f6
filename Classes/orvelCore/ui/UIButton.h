#pragma once

#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/effects/AniPlayState.h"
#include "orvelCore/effects/AnimationID.h"
#include "orvelCore/effects/GameActionID.h"
#include "orvelCore/ui/UIAniBox.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

namespace kx {

// Control type 1: an animation box that takes touches itself, gives press
// and release feedback and reports a touch through the element's callbacks:
// touch enter (press), touching (every tick while pressed), touch end (the
// click), touch double, touch cancel and touch and hold.
//
// Feedback, in order of precedence: the press (release) game action; else,
// with press animation mode 1 or 2, the pressed (normal) animation; else a
// scale to 0.7 (1.0) in 0.05 s.
//
// A single-touch button (any touch mode but 1) presses only for the first
// finger, not while the single-touch cooldown runs or the element's enter or
// exit action runs, and a release counts as a click only when the button did
// not move 20 units or more while pressed (a list under it was dragged),
// unless the form system ignores that check. A multi-touch button follows one
// touch of an all-at-once listener and has none of those tests.
//
// Ticks (double tap, touching, hold) are counted every 0.05 s once one of
// the touching, double or hold callbacks was set: two presses at most 4 ticks
// apart make a double tap.
//
// Parameters by position: 0 anchor type, 1 enter action, 2 exit action,
// 3 press action (-1 none), 4 release action, 5 touch mode (1 multi-touch),
// 6 game-pad button id reported to ControlManager (-1 none), 7 click action
// (-1 none), 8 the single-touch listener swallows when 1, 9 press animation
// mode (0 none, 1 the pressed animation once, 2 looping; from 10
// parameters on), 10 language-dependent images (from 11 on). 9 and 10 are
// read only with the full flag. A definition with fewer parameters than
// these takes the defaults for the rest: no actions and no game-pad id (-1),
// single touch, swallowing.
class UIButton : public CreateSimpleT<UIButton, UIAniBox> {
public:
    static constexpr float kTickSeconds = 0.05f;
    // Two presses at most this many ticks apart are a double tap.
    static constexpr int kDoubleTapTicks = 4;
    static constexpr float kPressedScale = 0.7f;
    static constexpr float kFeedbackSeconds = 0.05f;
    static constexpr const char* kTickKey = "UIButtonTick";

    UIButton();
    // initWith with the full flag set.
    UIButton(const std::string& formName, const std::string& elementName, const UISourceControlData& data);
    ~UIButton() override;

    void initWith(const std::string& formName, const std::string& elementName, const UISourceControlData& data,
                  bool full);
    // A button without form data: a player of the file's action (sequence
    // 0, in the given state) and the touch listener of the touch mode
    // (single touch swallows).
    void initWith(const std::string& fileName, int actionId, AniPlayState state, UIBase::TouchMode touchMode);
    // The bare animation box of that layout record, then the listener.
    void initWith(int formIndex, int elementIndex, UIBase::TouchMode touchMode);

    // ---- Touch handlers -------------------------------------------------------------
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancel(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    // A cancelled tracked touch releases as an end outside the button.
    virtual void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event);

    // ---- Overrides --------------------------------------------------------------------
    // One tick: touching while pressed, hold timing.
    void update(float delta) override;
    // These three also start the tick schedule (once).
    void setTouchingCallback(TouchCallback callback) override;
    void setTouchDoubleCallback(TouchCallback callback) override;
    void setTouchAndHoldCallback(TouchCallback callback, float seconds) override;
    // Multi-touch: switches the listener's work on or off; otherwise the
    // element's cover layer.
    void setTouchEnable(bool enable) override;

    bool isPressed() const { return _pressed; }
    int getTouchMode() const { return _touchMode; }
    int getTrackedTouchId() const { return _trackedTouchId; }
    int getTickCounter() const { return _tickCounter; }
    bool isTickScheduled() const { return _updateScheduled; }
    int getPressActionId() const { return _pressActionId; }
    void setPressActionId(int id) { _pressActionId = id; }
    int getReleaseActionId() const { return _releaseActionId; }
    void setReleaseActionId(int id) { _releaseActionId = id; }
    GameActionID getClickActionId() const { return _clickActionId; }
    void setClickActionId(GameActionID id) { _clickActionId = id; }
    int getPressAnimationMode() const { return _pressAnimationMode; }
    const AnimationID& getNormalAnimationId() const { return _normalAnimationId; }
    const AnimationID& getPressedAnimationId() const { return _pressedAnimationId; }
    bool isGamePadBindingEnabled() const { return _gamePadBinding; }

private:
    void listenForTouches(bool swallow);
    void bindGamePad(int buttonId);
    void pressFeedback();
    void releaseFeedback();
    void doubleTapStep();
    bool takesMultiTouches(bool testMask) const;
    // The touch of the list with the tracked id, or null.
    engine::Touch* findTracked(const std::vector<engine::Touch*>& touches) const;
    void scheduleTicks();

    int _touchMode = 0;
    bool _gamePadBinding = true;
    engine::Vec2 _pressPosition;
    bool _pressed = false;
    int _noTouchId = -1;
    int _trackedTouchId = -1;
    int _tickCounter = 0;
    int _firstTapTick = 0;
    bool _waitingForFirstTap = true;
    bool _updateScheduled = false;
    bool _multiTouchEnabled = true;
    int _pressActionId = -1;
    int _releaseActionId = -1;
    GameActionID _clickActionId = GameActionID_None;
    int _pressAnimationMode = 0;
    AnimationID _normalAnimationId;
    AnimationID _pressedAnimationId;
    bool _holdFired = false;
    float _holdTime = 0.f;
};

}  // namespace kx
