// Check boxes: the state changes and their actions, taps, and the plain and
// multi-layer groups.
#include "buttons/WidgetFixture.h"
#include "orvelCore/ui/UICheckBox.h"
#include "orvelCore/ui/UICheckBoxGroup.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UIMultiLayerCheckBoxGroup.h"

namespace buttons_test {
namespace {

using engine::Vec2;
using kx::UICheckBox;

// Drives check boxes through built forms, simulated taps and direct setter calls, then compares
// their state and the shared recorded() log with the expected order. A test declares its controls,
// loads them, builds the form and looks the boxes up by name, in that order. Delegates and actions
// write to the same log, so one list shows both what ran and in which sequence. The group tests
// make the boxes children of a group control, and the multi-layer tests add layer forms whose
// building, entering and leaving are logged as well.
constexpr int kBox = kx::UIControlType_CheckBox;
// Layouts count y downwards from the top of a 1280-unit screen, while taps use engine space with y
// upwards. Here x = 100 + 50 = 150 and y = 1280 - (200 + 25) = 1055, so a changed rectangle needs
// a new kInside.
const Layout kRect{{100, 200, 100, 50}};  // centre (150, 1055)
const Vec2 kInside(150, 1055);

class CheckBox : public WidgetTest {
protected:
    // A box "cb" whose delegate records "change"; actions 2 (checked) and 3
    // (unchecked) unless `params` say otherwise.
    UICheckBox* makeBox(Params params = {}) {
        // emplace leaves an existing key alone, so a test's own 4 or 5 wins; plain assignment
        // would overwrite it.
        params.emplace(4, Value::int32(2));
        params.emplace(5, Value::int32(3));
        control("cb", kBox, kRect, params);
        load();
        auto* box = find<UICheckBox>(build(), "cb");
        // Attached once the form is built, so nothing that happens during building is recorded as
        // a "change". The null check leaves a failed lookup to the test's own ASSERT_NE.
        if (box) box->getChangeDelegate() += [](kx::UIBase*) { recorded().push_back("change"); };
        return box;
    }
};

TEST_F(CheckBox, ATapTogglesAndEachChangeRunsItsAction) {
    UICheckBox* box = makeBox({{3, Value::int32(1)}});  // starts checked
    ASSERT_NE(box, nullptr);
    harness.step();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(recorded(), (std::vector<std::string>{"action:2"}));  // the initial state's action
    recorded().clear();
    tap(kInside);
    // Stepping after each tap lets that change's action run before the next tap, which is why the
    // final list alternates between "change" and an action.
    harness.step();
    EXPECT_FALSE(box->isChecked());
    tap(kInside);
    harness.step();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(recorded(), (std::vector<std::string>{"change", "action:3", "change", "action:2"}));
}

TEST_F(CheckBox, TheSettersDifferInWhenTheyChangeAndWhetherTheyTell) {
    UICheckBox* box = makeBox();
    ASSERT_NE(box, nullptr);
    harness.step();
    recorded().clear();
    box->setChecked(false);  // already so: nothing
    box->setCheckedWithoutChangeCallFunc(true);
    harness.step();
    // A single entry proves two things: setChecked to the present state ran nothing, and the quiet
    // setter ran the checked action without calling the delegate.
    EXPECT_EQ(recorded(), (std::vector<std::string>{"action:2"}));
    recorded().clear();
    box->setCheckedForce(true);  // even though it is checked
    harness.step();
    EXPECT_EQ(recorded(), (std::vector<std::string>{"change", "action:2"}));
}

TEST_F(CheckBox, TouchesAreRefusedWhileSwitchedOffRunningAnActionOrNotSelectable) {
    // Declared before makeBox, because makeBox loads and builds the form from what has been
    // declared by then.
    control("off", kBox, Layout{{300, 200, 100, 50}}, {{6, Value::int32(0)}});
    UICheckBox* box = makeBox({{4, Value::int32(1)}});  // checked action: mark 1, then 0.5 s
    ASSERT_NE(box, nullptr);
    // makeBox hands back only the box, so the form is reached through its parent to find the
    // sibling "off".
    auto* off = find<UICheckBox>(dynamic_cast<kx::UIBase*>(box->getParent()), "off");
    ASSERT_NE(off, nullptr);
    tap(Vec2(350, 1055));
    EXPECT_FALSE(off->isChecked());  // parameter 6 is 0: never

    tap(kInside);
    harness.step();
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(box->isActionRunning());
    tap(kInside);  // refused while its action runs
    EXPECT_TRUE(box->isChecked());
    // 0.6 s outlasts the 0.5 s action, so the box accepts the next tap.
    harness.stepSeconds(0.6f);
    EXPECT_FALSE(box->isActionRunning());
    tap(kInside);
    EXPECT_FALSE(box->isChecked());

    box->setSelect(false);
    tap(kInside);
    // The setter is refused like the tap. If either had got through, the box would now be checked,
    // so the one expectation below covers both.
    box->setChecked(true);
    EXPECT_FALSE(box->isChecked());
    box->setSelect(true);
    tap(kInside);
    EXPECT_TRUE(box->isChecked());
}

TEST_F(CheckBox, ABoxThatMovedTwentyUnitsCancelsAndDoesNotToggle) {
    control("panel", kx::UIControlType_AniBox, Layout{{50, 150, 300, 200}});
    control("cb", kBox, kRect, {}, "panel");
    load();
    kx::UIBase* form = build();
    auto* box = find<UICheckBox>(form, "cb");
    ASSERT_NE(box, nullptr);
    box->setTouchEndCallback(record("end"));
    box->setTouchCancelCallback(record("cancel"));
    kx::UIBase* panel = form->findChildByName("f", "panel");
    down(kInside);
    // The finger moves up by the same 20 units as the panel, so the release still lands on the
    // box. What cancels the touch is therefore the box's own movement, not a release outside it.
    panel->setPosition(panel->getPosition() + Vec2(0, 20));
    up(kInside + Vec2(0, 20));
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(recorded(), (std::vector<std::string>{"cancel"}));
    // Pressing and releasing at the box's new place without movement toggles it, so the cancelled
    // touch has left nothing behind that blocks later ones.
    down(kInside + Vec2(0, 20));
    up(kInside + Vec2(0, 20));
    EXPECT_TRUE(box->isChecked());
}

// A box with the three looks ui_a 1, ui_b 2 and ui_c 3.
Layout withLooks() {
    Layout l = kRect;
    l.kind = 3;
    // Each pair picks an animation file by index and then an animation in it: 0, 1 is ui_a 1; 1, 2
    // is ui_b 2; 2, 3 is ui_c 3. The three pairs are the unchecked, checked and third look.
    l.ani[0] = 0, l.ani[1] = 1;
    l.ani2[0] = 1, l.ani2[1] = 2;
    l.ani3[0] = 2, l.ani3[1] = 3;
    return l;
}

TEST_F(CheckBox, TheLookModeDecidesWhichLooksShow) {
    struct Case {
        int mode;
        bool uncheckedShowsWhenChecked;
        bool checkedShowsWhenUnchecked;
    };
    // Mode 0 shows just the look of the current state. Mode 1 keeps the unchecked look under the
    // checked one, and mode 5 shows both in either state.
    const Case cases[] = {{0, false, false}, {1, true, false}, {5, true, true}};
    for (const Case& c : cases) control("m" + std::to_string(c.mode), kBox, withLooks(), {{7, Value::int32(c.mode)}});
    load();
    kx::UIBase* form = build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto* box = find<UICheckBox>(form, "m" + std::to_string(c.mode));
        ASSERT_NE(box->getUncheckedLook(), nullptr);
        ASSERT_NE(box->getCheckedLook(), nullptr);
        ASSERT_NE(box->getThirdLook(), nullptr);
        // The order matters in the modes that show both looks: with z 1 against 0, the checked
        // look is drawn over the unchecked one.
        EXPECT_EQ(box->getUncheckedLook()->getLocalZOrder(), 0);
        EXPECT_EQ(box->getCheckedLook()->getLocalZOrder(), 1);
        EXPECT_EQ(inner(box->getCheckedLook())->getAniClass(), 1);
        EXPECT_FALSE(box->getThirdLook()->isVisible());
        EXPECT_TRUE(box->getUncheckedLook()->isVisible());
        EXPECT_EQ(box->getCheckedLook()->isVisible(), c.checkedShowsWhenUnchecked);
        // The looks follow within the call, so they are read without stepping the harness.
        box->setChecked(true);
        EXPECT_TRUE(box->getCheckedLook()->isVisible());
        EXPECT_EQ(box->getUncheckedLook()->isVisible(), c.uncheckedShowsWhenChecked);
    }
}

TEST_F(CheckBox, AnUnselectableBoxShowsItsThirdLook) {
    control("cb", kBox, withLooks(), {{3, Value::int32(1)}});
    load();
    auto* box = find<UICheckBox>(build(), "cb");
    ASSERT_NE(box, nullptr);
    box->setSelect(false);
    EXPECT_FALSE(box->getUncheckedLook()->isVisible());
    EXPECT_FALSE(box->getCheckedLook()->isVisible());
    EXPECT_TRUE(box->getThirdLook()->isVisible());
    box->setSelect(true);  // the looks of its state again
    // Parameter 3 started the box checked, and being unselectable hid that state without changing
    // it, so the checked look comes back rather than the unchecked one.
    EXPECT_FALSE(box->getUncheckedLook()->isVisible());
    EXPECT_TRUE(box->getCheckedLook()->isVisible());
    EXPECT_FALSE(box->getThirdLook()->isVisible());
}

TEST_F(CheckBox, AReplacedLookLeavesOnTheNextRunAndTheNewOneTakesItsPlace) {
    control("cb", kBox, withLooks(), {{0, Value::int32(1)}});
    load();
    auto* box = find<UICheckBox>(build(), "cb");
    ASSERT_NE(box, nullptr);
    kx::AniPlayer* old = box->getCheckedLook();
    ASSERT_NE(old, nullptr);
    // Half of the 100 by 50 box, with y negative: (100 / 2, -50 / 2). The replacement has to land
    // on the same point.
    EXPECT_EQ(old->getPosition(), Vec2(50, -25));  // anchor type 1
    // Keeps the old look alive after the box lets go of it, so its parent can still be read after
    // the step. The release further down balances this.
    old->retain();
    box->setAnimationID(kx::AnimationID(2, 4), UICheckBox::Look_Checked);
    kx::AniPlayer* look = box->getCheckedLook();
    ASSERT_NE(look, nullptr);
    EXPECT_NE(look, old);
    EXPECT_EQ(look->getLocalZOrder(), 1);
    EXPECT_FALSE(look->isVisible());  // as the old one: the box is unchecked
    EXPECT_EQ(look->getPosition(), Vec2(50, -25));
    // Until the next step both looks are children of the box, although getCheckedLook already
    // returns the new one.
    EXPECT_EQ(old->getParent(), box);
    harness.step();
    EXPECT_EQ(old->getParent(), nullptr);
    old->release();
    box->setAnimationID(kx::AnimationID(2, 4), 2);  // no such look
    EXPECT_EQ(box->getCheckedLook(), look);
}

// ---- Groups --------------------------------------------------------------------------------

class CheckBoxGroup : public WidgetTest {
protected:
    // Group "grp" over check boxes A (checked) and B, and a button "C" also
    // named in the list; each box's delegate records "A" or "B"; A's actions
    // are 2 (checked) and 3 (unchecked), B's 4 and 5.
    void makeGroup() {
        control("grp", kx::UIControlType_CheckBoxGroup, Layout{{0, 100, 720, 400}},
                {{3, Value::string("A||B|C")}});
        // The last argument makes each member a child of the group. A starts checked, which gives
        // the tests a current member to keep or replace.
        control("A", kBox, Layout{{100, 200, 100, 50}},
                {{3, Value::int32(1)}, {4, Value::int32(2)}, {5, Value::int32(3)}}, "grp");
        control("B", kBox, Layout{{300, 200, 100, 50}}, {{4, Value::int32(4)}, {5, Value::int32(5)}}, "grp");
        control("C", kx::UIControlType_Button, Layout{{500, 200, 100, 50}}, {}, "grp");
        load();
        kx::UIBase* form = build();
        a = find<UICheckBox>(form, "A");
        b = find<UICheckBox>(form, "B");
        group = find<kx::UICheckBoxGroup>(form, "grp");
        a->getChangeDelegate() += [](kx::UIBase*) { recorded().push_back("A"); };
        b->getChangeDelegate() += [](kx::UIBase*) { recorded().push_back("B"); };
        harness.step(2);  // the group takes its members; the initial actions run
        // Drops the start-up entries, so a test's list holds only what its own calls cause.
        recorded().clear();
    }

    UICheckBox* a = nullptr;
    UICheckBox* b = nullptr;
    kx::UICheckBoxGroup* group = nullptr;
};

TEST_F(CheckBoxGroup, TheCheckedMemberStaysAndAnotherTakesOverSilently) {
    makeGroup();
    ASSERT_NE(group, nullptr);
    // Positions come from the split list, and the empty name between the two bars uses one up. B
    // is therefore at 2, not 1, and the button C has a position though it is no check box.
    EXPECT_EQ(group->getMemberNames(), (std::map<std::string, int>{{"A", 0}, {"", 1}, {"B", 2}, {"C", 3}}));
    // The group puts its members in check-only mode. A tap on the checked A therefore changes
    // nothing and records nothing, and the group is not left without a checked member.
    EXPECT_EQ(a->getToggleMode(), UICheckBox::Toggle_CheckOnly);
    tap(Vec2(150, 1055));
    harness.step();
    EXPECT_TRUE(a->isChecked());
    EXPECT_TRUE(recorded().empty());

    tap(Vec2(350, 1055));
    harness.step();
    EXPECT_TRUE(b->isChecked());
    EXPECT_FALSE(a->isChecked());
    // A was unchecked silently, with its own action.
    EXPECT_EQ(count("B"), 1);
    EXPECT_EQ(count("A"), 0);
    EXPECT_EQ(count("action:3"), 1);
    EXPECT_EQ(count("action:4"), 1);
    // With the counts above, a size of 3 rules out any other entry, while leaving open the order
    // in which the two members' actions run.
    EXPECT_EQ(recorded().size(), 3u);
}

TEST_F(CheckBoxGroup, UncheckingTheCheckedMemberChecksItAgainWithOneAction) {
    makeGroup();
    a->setChecked(false);
    harness.step();
    EXPECT_TRUE(a->isChecked());
    EXPECT_FALSE(b->isChecked());
    // A ends up checked with its delegate told once. Action 3, which belongs to the unchecked
    // state, does not run.
    EXPECT_EQ(recorded(), (std::vector<std::string>{"A", "action:2"}));
}

TEST_F(CheckBoxGroup, AMemberThatIsGoneIsLeftOut) {
    makeGroup();
    // From here the field b points at freed memory, so the rest of the test touches only A. The
    // group must drop B as well before it handles the next change.
    b->removeFromParent();  // the last reference: B is freed
    harness.step();
    // A is already checked, so plain setChecked(true) would do nothing and the group would have no
    // change to handle.
    a->setCheckedForce(true);
    harness.step();
    EXPECT_TRUE(a->isChecked());
    EXPECT_EQ(recorded(), (std::vector<std::string>{"A", "action:2"}));
}

// Declaring is split from building so that one test can declare several tab forms, add the layers
// once, load once and then build each form. makeTabs runs the whole sequence for a single form "t"
// with the switched-off layers below.
class MultiLayerGroup : public WidgetTest {
protected:
    // Group "tabs" (z 5) in form `formName` over check boxes A (checked) and
    // B with the layer forms P and Q, layer z offset 3, switched-off layers
    // below (or above).
    void declareTabs(const std::string& formName, int below) {
        form(formName);
        Layout tabs{{0, 100, 720, 400}};
        tabs.z = 5;
        control("tabs", kx::UIControlType_MultiLayerCheckBoxGroup, tabs,
                {{3, Value::string("A|B")}, {4, Value::string("P|Q")}, {5, Value::int32(below)},
                 {6, Value::int32(3)}});
        control("A", kBox, Layout{{100, 200, 100, 50}}, {{3, Value::int32(1)}}, "tabs");
        control("B", kBox, Layout{{300, 200, 100, 50}}, {}, "tabs");
    }
    void declareLayers() {
        for (const char* layer : {"P", "Q"}) {
            // Starts a new form, and the controls that follow belong to it. A tab form must
            // therefore be fully declared before the layers are.
            form(layer);
            control("inside", kx::UIControlType_AniBox, Layout{{0, 600, 720, 600}});
            recordForm(layer);
        }
    }
    kx::UIMultiLayerCheckBoxGroup* buildTabs(const std::string& formName) {
        // Keeps the form as well as returning the group, because the tests look up the boxes A and
        // B from the form.
        built = build(formName);
        return built ? find<kx::UIMultiLayerCheckBoxGroup>(built, "tabs") : nullptr;
    }
    kx::UIMultiLayerCheckBoxGroup* makeTabs() {
        declareTabs("t", 1);
        declareLayers();
        load();
        return buildTabs("t");
    }

    kx::UIBase* built = nullptr;
};

TEST_F(MultiLayerGroup, TappingAnotherTabBuildsItsLayerOnceAndSendsTheOldOneOut) {
    struct Case {
        int below;
        int offZ;
    };
    // The current layer sits at group z plus offset, 5 + 3 = 8. A switched-off layer goes one
    // lower, 5 - 1 + 3 = 7, or with below 0 one higher, 5 + 1 + 3 = 9.
    const Case cases[] = {{1, 5 - 1 + 3}, {0, 5 + 1 + 3}};
    for (const Case& c : cases) declareTabs("t" + std::to_string(c.below), c.below);
    declareLayers();
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.below);
        recorded().clear();
        auto* tabs = buildTabs("t" + std::to_string(c.below));
        ASSERT_NE(tabs, nullptr);
        // A starts checked: its layer is built and entered with the group.
        EXPECT_EQ(recorded(), (std::vector<std::string>{"build:P", "P-in"}));
        kx::UIBase* p = tabs->getLayer(0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getParent(), tabs);
        EXPECT_EQ(p->getLocalZOrder(), 5 + 3);
        auto* a = find<UICheckBox>(built, "A");
        auto* b = find<UICheckBox>(built, "B");

        recorded().clear();
        tap(Vec2(350, 1055));
        // The old layer is sent out before the new one is built and entered.
        EXPECT_EQ(recorded(), (std::vector<std::string>{"P-out", "build:Q", "Q-in"}));
        kx::UIBase* q = tabs->getLayer(1);
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->getParent(), tabs);
        EXPECT_EQ(q->getLocalZOrder(), 5 + 3);
        EXPECT_EQ(p->getLocalZOrder(), c.offZ);
        // The switched-off layer is put in the skip-enter set, so an enter action run on the whole
        // form leaves it out; the current layer must not be in the set.
        EXPECT_TRUE(ui->isElementSkipEnterAction("P", "P"));
        EXPECT_FALSE(ui->isElementSkipEnterAction("Q", "Q"));
        EXPECT_TRUE(b->isChecked());
        EXPECT_FALSE(a->isChecked());
        EXPECT_EQ(tabs->getCurrentLayerIndex(), 1);

        // Back to A: P is not built again.
        recorded().clear();
        tap(Vec2(150, 1055));
        EXPECT_EQ(recorded(), (std::vector<std::string>{"Q-out", "P-in"}));
        EXPECT_EQ(tabs->getLayer(0), p);
        EXPECT_FALSE(ui->isElementSkipEnterAction("P", "P"));
        EXPECT_TRUE(ui->isElementSkipEnterAction("Q", "Q"));

        // Leaving the scene takes every layer out of the skip-enter set.
        built->removeFromParent();
        // Q is the one to check here, because P already left the set when it became current again.
        EXPECT_FALSE(ui->isElementSkipEnterAction("Q", "Q"));
    }
}

TEST_F(MultiLayerGroup, TheGroupsEnterActionEntersOnlyTheCurrentLayer) {
    auto* tabs = makeTabs();
    ASSERT_NE(tabs, nullptr);
    tap(Vec2(350, 1055));
    auto* b = find<UICheckBox>(built, "B");
    // Running the group out unchecks B, but its current layer is remembered: the form's enter
    // action checks B again and enters Q. P is built too, yet stays out of the log.
    tabs->runOutAction();
    EXPECT_FALSE(b->isChecked());
    recorded().clear();
    built->runEnterAction();
    EXPECT_TRUE(b->isChecked());
    EXPECT_EQ(recorded(), (std::vector<std::string>{"Q-in"}));
}

TEST_F(MultiLayerGroup, SetCurrentLayerSwitchesByIndexAndMovesTheChecks) {
    auto* tabs = makeTabs();
    ASSERT_NE(tabs, nullptr);
    auto* a = find<UICheckBox>(built, "A");
    auto* b = find<UICheckBox>(built, "B");
    recorded().clear();
    tabs->setCurrentLayer(1);  // not built yet
    EXPECT_EQ(recorded(), (std::vector<std::string>{"P-out", "build:Q", "Q-in"}));
    EXPECT_EQ(tabs->getCurrentLayerIndex(), 1);
    EXPECT_TRUE(b->isChecked());
    EXPECT_FALSE(a->isChecked());
    recorded().clear();
    tabs->setCurrentLayer(0);  // built: entered again
    EXPECT_EQ(recorded(), (std::vector<std::string>{"Q-out", "P-in"}));
    EXPECT_TRUE(a->isChecked());
    tabs->setCurrentLayerByCheckBoxName("nobody");
    tabs->setCurrentLayer(7);
    // The index is kept as given and not limited to the two tabs: 7 becomes current and A loses
    // its check.
    EXPECT_EQ(tabs->getCurrentLayerIndex(), 7);
    EXPECT_FALSE(a->isChecked());
}

}  // namespace
}  // namespace buttons_test
