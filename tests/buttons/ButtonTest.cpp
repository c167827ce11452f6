// The button: which presses it takes, its feedback, clicks, moved presses,
// double taps, holds, the game-pad board and multi-touch buttons.
#include "buttons/WidgetFixture.h"
#include "engine/scene/Node.h"
#include "orvelCore/ui/ControlManager.h"
#include "orvelCore/ui/UIButton.h"
#include "orvelCore/ui/UICheckBox.h"
#include "orvelCore/ui/UIControlType.h"
#include "support/InputInjector.h"

namespace buttons_test {
namespace {

using engine::Vec2;
using kx::UIButton;

// Drives buttons built from control records with injected touches and compares the order of the
// logged callbacks and actions. The fixture's helper defines one button, loads, builds and
// attaches the three logging callbacks; tests with several cases define a form for each case
// before the single load. Callbacks are logged during the touch call itself, while actions, ticks
// and pad states need harness steps. A frame is 1/60 s and a button tick takes three frames, so 20
// ticks make a second. The multi-touch tests reuse the helper with different parameters.
constexpr int kButton = kx::UIControlType_Button;
const Layout kRect{{100, 200, 100, 50}};  // centre (150, 1055) in engine space
const Vec2 kInside(150, 1055);
const Vec2 kOutside(600, 100);

class Button : public WidgetTest {
protected:
    // One button "bt" (with `params`) in form "f"; its callbacks record
    // "enter", "end" and "cancel".
    UIButton* makeButton(const Params& params = {}) {
        // Keys in the parameter list are positions in the control's record, so a test names just
        // the few it needs.
        control("bt", kButton, kRect, params);
        load();
        UIButton* button = find<UIButton>(build(), "bt");
        // Callers assert on the result, so a failed lookup ends the test instead of crashing on
        // the callbacks below.
        if (!button) return nullptr;
        button->setTouchEnterCallback(record("enter"));
        button->setTouchEndCallback(record("end"));
        button->setTouchCancelCallback(record("cancel"));
        return button;
    }
    // Frames until the button's tick counter reaches `tick`.
    void stepToTick(UIButton* button, int tick) {
        while (button->getTickCounter() < tick) harness.step();
    }
};

TEST_F(Button, OnlyTheFirstFingerPresses) {
    UIButton* button = makeButton();
    ASSERT_NE(button, nullptr);
    // The first finger lands off the button on purpose: the second is refused because of its touch
    // id, not because the button is already pressed.
    down(kOutside, 0);
    down(kInside, 1);  // touch id 1
    up(kInside, 1);
    up(kOutside, 0);
    EXPECT_TRUE(recorded().empty());
    // The refused touch leaves nothing behind, and a normal tap works straight after it.
    tap(kInside);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"enter", "end"}));
}

TEST_F(Button, PressesAreRefusedByTheSwitchesMaskCooldownAndRunningEnterAction) {
    // Parameter 1 is the enter action, needed for the last case, in which the running action
    // blocks presses.
    UIButton* button = makeButton({{1, Value::int32(0)}});  // enter action: a 1 s delay
    ASSERT_NE(button, nullptr);
    struct Case {
        const char* what;
        std::function<void()> set, unset;
    };
    // Each pair sets one obstacle and takes it away again, so the cases do not depend on their
    // order. The enter action cannot be switched off and is waited out instead: 1.1 s against its
    // 1 s delay.
    const Case cases[] = {
        {"hidden", [&] { button->setVisible(false); }, [&] { button->setVisible(true); }},
        {"user touch", [&] { button->setEnableUserTouch(false); }, [&] { button->setEnableUserTouch(true); }},
        {"mask", [&] { button->setTouchGroupBits(2); }, [&] { button->setTouchGroupBits(1); }},
        {"cooldown", [&] { ui->singleTouchCooldown = 5; }, [&] { ui->singleTouchCooldown = 0; }},
        {"enter action", [&] { button->runEnterAction(); }, [&] { harness.stepSeconds(1.1f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorded().clear();
        c.set();
        tap(kInside);
        EXPECT_TRUE(recorded().empty());
        c.unset();
        // The accepted tap proves that the refusal above came from the obstacle and not from a
        // wrong tap point.
        tap(kInside);
        EXPECT_EQ(recorded(), (std::vector<std::string>{"enter", "end"}));
    }
}

TEST_F(Button, AButtonThatMovedWhilePressedCancelsInsteadOfClicking) {
    struct Case {
        const char* what;
        Vec2 shift;
        bool ignoreScrollCheck;
        bool plainContainer;  // the form sits in an engine node (a list's content)
        bool clicks;
    };
    // The limit applies to each axis on its own: 19 on both still clicks, though the distance is
    // about 27, while 20 on one axis already cancels. Direction does not matter, as the negative y
    // shift shows. A move of the plain outer node counts as well.
    const Case cases[] = {
        {"25 along x", {25, 0}, false, false, false},
        {"25, scroll check off", {25, 0}, true, false, true},
        {"19 on both axes", {19, 19}, false, false, true},
        {"20 along y", {0, -20}, false, false, false},
        {"container 25", {25, 0}, false, true, false},
    };
    form("g");
    control("panel", kx::UIControlType_AniBox, Layout{{50, 150, 300, 200}});
    control("bt", kButton, kRect, {}, "panel");
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorded().clear();
        // Created without the usual build helper so that the form can hang under a plain node,
        // which one case moves in place of the panel.
        kx::UIBase* form = ui->createFormByName("g", false);
        ASSERT_NE(form, nullptr);
        engine::Node* container = engine::Node::create();
        scene->addChild(container);
        container->addChild(form);
        auto* bt = find<UIButton>(form, "bt");
        bt->setTouchEndCallback(record("end"));
        bt->setTouchCancelCallback(record("cancel"));
        ui->setIgnoreScrollCheck(c.ignoreScrollCheck);

        down(kInside);
        // Either node carries the button along as its ancestor; the button's position within its
        // own parent does not change.
        engine::Node* moving = c.plainContainer ? container : form->findChildByName("g", "panel");
        moving->setPosition(moving->getPosition() + c.shift);
        // The finger moves by the same shift and so is still on the button's centre. A cancel can
        // then come from the movement check alone, not from leaving the button.
        up(kInside + c.shift);
        EXPECT_EQ(recorded(), std::vector<std::string>{c.clicks ? "end" : "cancel"});
        EXPECT_FALSE(bt->isPressed());
        // The switch belongs to the shared ui object and would otherwise carry over into the next
        // case.
        ui->setIgnoreScrollCheck(false);
        container->removeFromParent();
    }
}

TEST_F(Button, LeavingTheButtonCancelsOnEveryMoveAndNoClickFollows) {
    UIButton* button = makeButton({{7, Value::int32(5)}});  // click action: mark 5
    ASSERT_NE(button, nullptr);
    down(kInside);
    move(kOutside);
    move(kOutside + Vec2(10, 0));
    // Coming back inside neither presses the button again nor logs anything; the touch is spent
    // once it has left.
    move(kInside);
    up(kInside);
    harness.step();
    // Two moves outside give two cancels. The step before this check gives the click action time
    // to show up if it had been started.
    EXPECT_EQ(recorded(), (std::vector<std::string>{"enter", "cancel", "cancel"}));
}

TEST_F(Button, AClickRunsTheEndCallbackThenTheClickAction) {
    // Parameter 7 is the click action; its number appears in the log as the mark 5.
    UIButton* button = makeButton({{7, Value::int32(5)}});
    ASSERT_NE(button, nullptr);
    tap(kInside);
    harness.step();
    EXPECT_EQ(recorded(), (std::vector<std::string>{"enter", "end", "action:5"}));
    recorded().clear();
    down(kInside);
    // With no move event before it, a release outside gives no cancel either, so the log holds the
    // enter alone.
    up(kOutside);  // released outside: neither
    harness.step();
    EXPECT_EQ(recorded(), (std::vector<std::string>{"enter"}));
}

TEST_F(Button, FeedbackScalesUnlessThereArePressAndReleaseActions) {
    UIButton* plain = makeButton();
    ASSERT_NE(plain, nullptr);
    // An action starts in the frame after it was run: three frames later
    // (0.05 s) it is done.
    down(kInside);
    // Two frames in, the scale is on its way between 1 and 0.7; two more finish it. The release
    // runs the same course back.
    harness.step(2);
    EXPECT_GT(plain->getScaleX(), 0.7f);
    EXPECT_LT(plain->getScaleX(), 1.0f);
    harness.step(2);
    EXPECT_FLOAT_EQ(plain->getScaleX(), 0.7f);
    EXPECT_FLOAT_EQ(plain->getScaleY(), 0.7f);
    up(kInside);
    harness.step(2);
    EXPECT_GT(plain->getScaleX(), 0.7f);
    EXPECT_LT(plain->getScaleX(), 1.0f);
    harness.step(2);
    EXPECT_FLOAT_EQ(plain->getScaleX(), 1.0f);

    // With both actions set, the scale stays at 1 and the actions run instead, each after the
    // callback of its own phase.
    plain->setPressActionId(2);
    plain->setReleaseActionId(3);
    recorded().clear();
    down(kInside);
    harness.step(4);
    EXPECT_FLOAT_EQ(plain->getScaleX(), 1.0f);
    up(kInside);
    harness.step(4);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"enter", "action:2", "end", "action:3"}));
}

TEST_F(Button, TwoPressesAtMostFourTicksApartAreADoubleTap) {
    struct Case {
        // Ticks are counted from the button's counter at the start of the case; the second list is
        // the running total of double taps after each press.
        std::vector<int> ticks;
        std::vector<int> doublesAfterEach;
    };
    // 13 - 10 = 3 is close enough, 15 - 10 = 5 is not. In the third case the late press at 15
    // becomes the start of a new pair, and 18 - 15 = 3 completes it.
    const Case cases[] = {
        {{10, 13}, {0, 1}},
        {{10, 15}, {0, 0}},
        {{10, 15, 18}, {0, 0, 1}},
    };
    // A fresh button per case, each in a form of its own.
    for (size_t i = 0; i < std::size(cases); ++i) {
        form("d" + std::to_string(i));
        control("bt", kButton, kRect);
    }
    load();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        recorded().clear();
        kx::UIBase* form = build("d" + std::to_string(i));
        auto* bt = find<UIButton>(form, "bt");
        ASSERT_NE(bt, nullptr);
        bt->setTouchDoubleCallback(record("double"));
        const int start = bt->getTickCounter();
        for (size_t k = 0; k < c.ticks.size(); ++k) {
            // Waits on the button's own counter rather than on frames, which makes the gap between
            // presses exact in ticks.
            stepToTick(bt, start + c.ticks[k]);
            tap(kInside);
            EXPECT_EQ(count("double"), c.doublesAfterEach[k]) << "after the press at tick " << c.ticks[k];
        }
        // The forms share one rectangle, so an old button left in the scene could take the next
        // case's taps.
        form->removeFromParent();
    }
}

TEST_F(Button, AHoldFiresOnceAfterItsTimeAndNeverWhenReleasedEarlier) {
    UIButton* button = makeButton();
    ASSERT_NE(button, nullptr);
    int firedAtTick = -1;
    int pressTick = 0;
    // The callback notes the tick at which it runs. The time after it is in seconds, and 1 s is 20
    // ticks.
    button->setTouchAndHoldCallback([&](kx::UIBase*) {
        recorded().push_back("hold");
        firedAtTick = button->getTickCounter();
    }, 1.0f);
    pressTick = button->getTickCounter();
    down(kInside);
    // Held for three times the hold time, so a hold that repeated would be counted more than once.
    harness.stepSeconds(3.0f);
    EXPECT_EQ(count("hold"), 1);
    // One tick of slack, since the press can fall anywhere between two ticks.
    EXPECT_NEAR(firedAtTick - pressTick, 20, 1);
    up(kInside);

    recorded().clear();
    down(kInside);
    // 0.9 s is 18 ticks, just short of the 20 needed. The 2 s after the release show that the
    // timer does not run on.
    harness.stepSeconds(0.9f);
    up(kInside);
    harness.stepSeconds(2.0f);
    EXPECT_EQ(count("hold"), 0);
}

TEST_F(Button, TouchingRunsEveryTickWhilePressed) {
    UIButton* button = makeButton();
    ASSERT_NE(button, nullptr);
    button->setTouchingCallback(record("touching"));
    // The callback depends on the tick being scheduled, and setting it is enough for that: no
    // press has happened yet.
    EXPECT_TRUE(button->isTickScheduled());
    // Six frames hold two ticks, and an unpressed button reports neither of them.
    harness.step(6);
    EXPECT_EQ(count("touching"), 0);
    down(kInside);
    harness.step(30);  // 0.5 s: ten ticks
    up(kInside);
    harness.step(30);
    // The 30 frames after the release add nothing, so the total stays at the ten ticks of the
    // press, give or take one.
    EXPECT_NEAR(count("touching"), 10, 1);
}

TEST_F(Button, AGamePadButtonWritesItsTouchesIntoTheControlManager) {
    auto* pad = kx::SingletonT<kx::ControlManager>::getInstance();
    // Makes room for one control, number 0, before the button that writes to it is built.
    // Parameter 6 below binds the button to that number.
    pad->initButtonControlCount(1);
    control("bt", kButton, kRect, {{6, Value::int32(0)}});
    load();
    ASSERT_NE(find<UIButton>(build(), "bt"), nullptr);
    using S = kx::ControlManager;
    down(kInside);
    EXPECT_FALSE(pad->testButtonState(0, S::Pressed));  // on the next run of queued functions
    harness.step();
    EXPECT_TRUE(pad->testButtonState(0, S::Pressed));
    EXPECT_FALSE(pad->testButtonState(0, S::Idle));
    harness.step(3);  // a tick: touching
    // Pressed gives way to Holding on the first touching tick, so the two are not set together.
    EXPECT_FALSE(pad->testButtonState(0, S::Pressed));
    EXPECT_TRUE(pad->testButtonState(0, S::Holding));
    up(kInside);
    // Holding ends within the release itself, whereas Released appears a step later, lasts for one
    // step and then turns into Idle.
    EXPECT_FALSE(pad->testButtonState(0, S::Holding));
    harness.step();
    EXPECT_TRUE(pad->testButtonState(0, S::Released));
    harness.step();
    EXPECT_FALSE(pad->testButtonState(0, S::Released));
    EXPECT_TRUE(pad->testButtonState(0, S::Idle));
}

TEST_F(Button, TheSwallowSwitchDecidesWhetherAButtonUnderneathSeesTheTouch) {
    Layout top = kRect;
    // The higher order puts this button in front, so it is offered the touch first and its switch
    // decides for the one below.
    top.z = 2;
    for (int swallow : {1, 0}) {
        form("s" + std::to_string(swallow));
        control("under", kButton, kRect);
        // Parameter 8 is the swallow switch; 0 lets one touch press both buttons, front one first.
        control("top", kButton, top, {{8, Value::int32(swallow)}});
    }
    load();
    for (int swallow : {1, 0}) {
        SCOPED_TRACE(swallow);
        recorded().clear();
        kx::UIBase* form = build("s" + std::to_string(swallow));
        find<UIButton>(form, "under")->setTouchEnterCallback(record("under"));
        find<UIButton>(form, "top")->setTouchEnterCallback(record("top"));
        tap(kInside);
        const std::vector<std::string> expected =
            swallow ? std::vector<std::string>{"top"} : std::vector<std::string>{"top", "under"};
        EXPECT_EQ(recorded(), expected);
        // Takes both buttons away before the next form puts two more on the same spot.
        form->removeFromParent();
    }
}

TEST_F(Button, ADefinitionWithoutParametersHasNoActionsNorGamePadBinding) {
    // The final 0 is the number of parameters in the record, so everything below comes from
    // defaults.
    control("bt", kButton, kRect, {}, "", 0);
    control("cb", kx::UIControlType_CheckBox, Layout{{300, 200, 100, 50}}, {}, "", 0);
    load();
    kx::UIBase* form = build();
    auto* bt = find<UIButton>(form, "bt");
    ASSERT_NE(bt, nullptr);
    // The press, release and enter actions use -1 for none, while the click action has its own
    // constant.
    EXPECT_EQ(bt->getPressActionId(), -1);
    EXPECT_EQ(bt->getReleaseActionId(), -1);
    EXPECT_EQ(bt->getClickActionId(), kx::GameActionID_None);
    EXPECT_EQ(bt->getEnterActionId(), -1);
    EXPECT_FALSE(bt->getTouchEndCallback());  // no game-pad callbacks
    EXPECT_TRUE(bt->isSwallowTouches());
    auto* cb = find<kx::UICheckBox>(form, "cb");
    ASSERT_NE(cb, nullptr);
    EXPECT_TRUE(cb->getEnableUserTouch());
    EXPECT_EQ(cb->getCheckedActionId(), kx::GameActionID_None);
    tap(kInside);
    // The check box's centre: 300 + 50 across and 1280 - 200 - 25 up.
    tap(Vec2(350, 1055));
    harness.step(4);
    EXPECT_TRUE(recorded().empty());  // no action ran
    // The four frames are enough for the default scale feedback to finish, so the button is back
    // at full size.
    EXPECT_FLOAT_EQ(bt->getScaleX(), 1.0f);
    EXPECT_TRUE(cb->isChecked());
}

TEST_F(Button, PressAnimationModesSwitchBetweenTheNormalAndThePressedAnimation) {
    Layout l = kRect;
    // The first entry is the normal animation and the second the pressed one. Different classes
    // make the switch visible in the checks.
    l.ani[0] = 0, l.ani[1] = 1;
    l.ani2[0] = 1, l.ani2[1] = 3;
    for (int mode : {1, 2}) {
        form("p" + std::to_string(mode));
        // Parameter 9 is the mode: 1 plays the pressed animation once, 2 loops it until the
        // release.
        control("bt", kButton, l, {{9, Value::int32(mode)}});
    }
    load();
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        auto* bt = find<UIButton>(build("p" + std::to_string(mode)), "bt");
        ASSERT_NE(bt, nullptr);
        EXPECT_EQ(bt->getPressedAnimationId(),
                  kx::AnimationID(1, 3, 0, true, mode == 1 ? kx::PlayOnce : kx::PlayLoop));
        down(kInside);
        harness.step(4);
        EXPECT_FLOAT_EQ(bt->getScaleX(), 1.0f);  // no scale with animation feedback
        EXPECT_EQ(inner(bt->getPlayer())->getAniClass(), 1);
        EXPECT_EQ(inner(bt->getPlayer())->getActionID(), 3);
        EXPECT_EQ(inner(bt->getPlayer())->getPlayState(), mode == 1 ? kx::PlayOnce : kx::PlayLoop);
        up(kInside);
        // No step comes between the release and this check: the normal animation returns at once,
        // looping in both modes.
        EXPECT_EQ(inner(bt->getPlayer())->getAniClass(), 0);
        EXPECT_EQ(inner(bt->getPlayer())->getActionID(), 1);
        EXPECT_EQ(inner(bt->getPlayer())->getPlayState(), kx::PlayLoop);
    }
}

// ---- Multi-touch ------------------------------------------------------------------------

class MultiTouchButton : public Button {
protected:
    // Parameter 5 turns on multi-touch. The click action in parameter 7 is there so that a test
    // can show it is not run.
    UIButton* makeMulti() { return makeButton({{5, Value::int32(1)}, {7, Value::int32(5)}}); }
};

TEST_F(MultiTouchButton, FollowsOneTouchWithoutTheSingleTouchTests) {
    UIButton* button = makeMulti();
    ASSERT_NE(button, nullptr);
    // The same cooldown refuses an ordinary button in the test further up; here it has no effect.
    ui->singleTouchCooldown = 5;
    down(kOutside, 0);
    down(kInside, 1);  // the second finger presses a multi-touch button
    EXPECT_TRUE(button->isPressed());
    // The button remembers the id of the finger that pressed it, 1 in this case, and goes back to
    // -1 when it lets go.
    EXPECT_EQ(button->getTrackedTouchId(), 1);
    up(kInside, 1);
    up(kOutside, 0);
    harness.step();
    // No click action: multi-touch buttons have none.
    EXPECT_EQ(recorded(), (std::vector<std::string>{"enter", "end"}));

    // A release outside cancels here, unlike on an ordinary button. Once a move has cancelled the
    // touch, the later release adds no second cancel.
    recorded().clear();
    down(kInside);
    up(kOutside);
    down(kInside);
    move(kOutside);
    up(kOutside);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"enter", "cancel", "enter", "cancel"}));
    EXPECT_EQ(button->getTrackedTouchId(), -1);
}

TEST_F(MultiTouchButton, ACancelledTouchReleasesTheButton) {
    UIButton* button = makeMulti();
    ASSERT_NE(button, nullptr);
    down(kInside);
    harness.step(4);
    // Waits for the full press scale first, so the return to 1 below really comes from the cancel.
    EXPECT_FLOAT_EQ(button->getScaleX(), 0.7f);
    testsupport::InputInjector::touchCancel(kInside);
    harness.step(4);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"enter", "cancel"}));
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(button->getTrackedTouchId(), -1);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
    tap(kInside);  // and takes the next touch
    EXPECT_EQ(count("end"), 1);
}

TEST_F(MultiTouchButton, AButtonHiddenWhilePressedLetsTheTouchGoAndPressesAgainWhenShown) {
    UIButton* button = makeMulti();
    ASSERT_NE(button, nullptr);
    down(kInside);
    button->setVisible(false);
    up(kInside);
    harness.step(4);
    // A release that finds the button hidden logs neither end nor cancel, yet it still clears the
    // tracked touch and the scale. Otherwise the button could not be pressed again once shown.
    EXPECT_EQ(recorded(), (std::vector<std::string>{"enter"}));
    EXPECT_EQ(button->getTrackedTouchId(), -1);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
    button->setVisible(true);
    tap(kInside);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"enter", "enter", "end"}));
}

TEST_F(MultiTouchButton, SwitchingTouchOffStopsPressesWithoutACover) {
    UIButton* button = makeMulti();
    ASSERT_NE(button, nullptr);
    button->setTouchEnable(false);
    // The switch works without adding a cover layer, so the null here is the expected state while
    // touch is off.
    EXPECT_EQ(button->getCoverLayer(), nullptr);
    tap(kInside);
    EXPECT_TRUE(recorded().empty());
    button->setTouchEnable(true);
    tap(kInside);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"enter", "end"}));
}

}  // namespace
}  // namespace buttons_test
