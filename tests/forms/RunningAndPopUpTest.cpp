// Running forms on the main form layer, the popup stack and the blurred
// backdrop.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/NodeGrid.h"
#include "engine/render/RenderTexture.h"
#include "forms/FormFixture.h"

using namespace forms_test;
using ::testing::ElementsAre;

namespace {

// Forms "A", "B" and "p" of one button each; "bare" has no definitions.
void loadForms(FormTest& t, std::function<void(const FormWriter&, const ControlWriter&)> load) {
    // Each name needs two entries: the rows of the form itself plus its button in forms, and the
    // definition of bt1 in controls. "bare" goes into forms alone, so a test can ask for a form
    // whose rows exist but whose button was never defined.
    FormWriter forms;
    ControlWriter controls;
    for (const char* name : {"A", "B", "p"}) {
        forms.forms.push_back({name, {element(name, ""), element("bt1", "")}});
        controls.forms.push_back({name, {{"bt1", 1, {}}}});
    }
    forms.forms.push_back({"bare", {element("bare", ""), element("bt1", "")}});
    // Both writers are handed over in one call after the loop, so the forms and their control
    // definitions arrive together.
    load(forms, controls);
}

}  // namespace

class RunningForms : public FormTest {
protected:
    RunningForms() {
        // The lambda turns the free function's last step into a call of this fixture's own load.
        loadForms(*this, [this](const FormWriter& f, const ControlWriter& c) { load(f, c); });
        recordTypes({1});
        // "p" is not recorded here. The tests below pick the form events out by the prefixes "A-"
        // and "B-", while events such as "enter:bt1" come from the button.
        recordForm("A");
        recordForm("B");
    }
};

TEST_F(RunningForms, SwitchingBackRunsTheBuiltFormAgain) {
    ui->runWithFormByName("A", 0);
    kx::UIBase* a = ui->getRunningForm(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getParent(), ui->getMainFormLayer());
    EXPECT_EQ(a->getLocalZOrder(), 0);
    // Running B takes over layer 0 but does not detach A. That is why the third run can bring A
    // back without building it, and why the layer has two children at the end.
    ui->runWithFormByName("B", 0);
    ui->runWithFormByName("A", 0);
    EXPECT_THAT(eventsOf("A-"), ElementsAre("A-in", "A-out", "A-in"));
    EXPECT_THAT(eventsOf("B-"), ElementsAre("B-in", "B-out"));
    // Keeps the events whose second character is a dash, so "A-in" stays and "enter:bt1" is
    // dropped. What is left shows how the two forms interleave, which the separate lists above
    // cannot.
    std::vector<std::string> order;
    for (const std::string& e : events)
        if (e.size() > 2 && e[1] == '-') order.push_back(e);
    // The order differs between a first run and a return. When B is new, its "in" comes before A's
    // "out"; when A is already built, B's "out" comes before A's "in".
    EXPECT_THAT(order, ElementsAre("A-in", "B-in", "A-out", "B-out", "A-in"));
    EXPECT_EQ(ui->getRunningForm(0), a);
    EXPECT_EQ(ui->getFormByName("A", 0), a);  // built once
    EXPECT_EQ(ui->getMainFormLayer()->getChildrenCount(), 2u);

    events.clear();
    ui->runWithFormByName("A", 0);  // the running form again: its enter only
    // The whole list is compared, not one prefix, so an exit or a second build would fail here.
    EXPECT_THAT(events, ElementsAre("A-in", "enter:bt1"));
}

// The number passed with the name is a slot of its own: running B in layer 2 leaves A running in
// layer 0. It also becomes the form's local z order.
TEST_F(RunningForms, LayersAndLookups) {
    ui->runWithFormByName("A", 0);
    ui->runWithFormByName("B", 2);
    kx::UIBase* b = ui->getRunningForm(2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getLocalZOrder(), 2);
    EXPECT_EQ(ui->getRunningForm(1), nullptr);  // never ran a form
    EXPECT_EQ(ui->getFormByName("B", 0), nullptr);
    // With -1 the lookup is not tied to one layer. The same name asked for in layer 0 finds
    // nothing, since B was run in layer 2.
    EXPECT_EQ(ui->getFormByName("B", -1), b);
    EXPECT_EQ(ui->getFormByName<RecordingForm*>("B", 2), b);
    // The pairs come in ascending layer order, and layer 1 gives no entry because nothing ran
    // there.
    EXPECT_THAT(ui->getRunningFormNames(),
                ElementsAre(std::pair<int, std::string>{0, "A"}, std::pair<int, std::string>{2, "B"}));

    // Forgotten, the next run builds a new one beside the old.
    ui->removeExistFormFromMapByName("B", -1);
    EXPECT_EQ(ui->getFormByName("B", -1), nullptr);
    ui->runWithFormByName("B", 2);
    EXPECT_NE(ui->getRunningForm(2), b);
    // Forgetting a form clears the lookup but does not detach it. The old form is still a child of
    // the layer, which also keeps b valid for this check.
    EXPECT_EQ(b->getParent(), ui->getMainFormLayer());

    ui->runWithFormByName("nothing", 0);  // no form data: nothing changes
    EXPECT_EQ(ui->getRunningForm(0)->getFormName(), "A");
}

TEST_F(RunningForms, ARunningFormFreedElsewhereIsBuiltAnew) {
    ui->runWithFormByName("A", 0);
    kx::UIBase* first = ui->getRunningForm(0);
    // Goes behind the manager's back: the form leaves its layer without any call that tells ui.
    // After the next step, first points to a freed object and must not be dereferenced.
    first->removeFromParent();
    harness.step();  // the pool lets it go
    EXPECT_EQ(ui->getRunningForm(0), nullptr);
    EXPECT_EQ(ui->getFormByName("A", 0), nullptr);
    events.clear();
    ui->runWithFormByName("B", 0);  // no exit for the form that is gone
    EXPECT_THAT(eventsOf("A-"), ElementsAre());
    ui->runWithFormByName("A", 0);
    // The events were cleared after the first build, so this single entry can only come from a
    // second one.
    EXPECT_THAT(eventsOf("complete:A"), ElementsAre("complete:A"));  // built again
    ASSERT_NE(ui->getRunningForm(0), nullptr);
    EXPECT_EQ(ui->getRunningForm(0)->getParent(), ui->getMainFormLayer());
}

TEST_F(RunningForms, TheUIRootAndItsLayers) {
    engine::Node* root = ui->getUIRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), scene);
    EXPECT_EQ(root->getLocalZOrder(), 100);
    // Local z order decides which sibling is drawn on top, so these four values stack the layers
    // as main forms, spare, popups and top, from back to front.
    EXPECT_EQ(ui->getMainFormLayer()->getLocalZOrder(), 100);
    EXPECT_EQ(ui->getSpareLayer()->getLocalZOrder(), 101);
    EXPECT_EQ(ui->getPopUpLayer()->getLocalZOrder(), 102);
    EXPECT_EQ(ui->getTopLayer()->getLocalZOrder(), 103);
    EXPECT_NE(dynamic_cast<engine::NodeGrid*>(ui->getMainFormLayer()), nullptr);

    ui->singleTouchCooldown = 2;
    // Five steps are more than the count of 2, so a countdown without a floor would have passed 0
    // by now.
    harness.step(5);
    EXPECT_EQ(ui->singleTouchCooldown, 0);  // never below 0

    // A scene's reset forgets the layers and forms.
    ui->runWithFormByName("A", 0);
    // After this the layer getters give null. Code that keeps a layer pointer across a reset has
    // to fetch it again.
    ui->clearSceneState();
    EXPECT_EQ(ui->getMainFormLayer(), nullptr);
    EXPECT_EQ(ui->getRunningForm(0), nullptr);
    EXPECT_EQ(ui->popUpFormByName("p", false), nullptr);  // no popup layer
}

// ---- Popups ----------------------------------------------------------------------

class PopUps : public FormTest {
protected:
    // No form is recorded by name here. The tests watch the popup stack, the parents of the forms
    // and the events of the buttons.
    PopUps() {
        loadForms(*this, [this](const FormWriter& f, const ControlWriter& c) { load(f, c); });
        recordTypes({1});
    }
};

// Popups are not shared by name as running forms are: each call here builds another "p" with its
// own button, hence two enter events. A lookup by name gives the newest one.
TEST_F(PopUps, TwoOfOneNameAndClosingTheUpperByName) {
    kx::UIBase* lower = ui->popUpFormByName("p", false);
    kx::UIBase* upper = ui->popUpFormByName("p", false);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(lower->getParent(), ui->getPopUpLayer());
    EXPECT_EQ(ui->getTopPopUpForm(), upper);
    EXPECT_EQ(ui->getPopUpForm("p"), upper);
    EXPECT_THAT(eventsOf("enter:"), ElementsAre("enter:bt1", "enter:bt1"));

    // The token is taken while upper is alive, because the raw pointer cannot tell later whether
    // its form was freed.
    const kx::WeakLifeToken upperToken = upper->getLifeToken();
    ui->removePopUpFormByName("p");
    // Closing has two stages. The stack changes at once, so lookups already give lower, while the
    // detach waits for the next step.
    EXPECT_EQ(ui->getPopUpForm("p"), lower);
    EXPECT_TRUE(ui->isPopUpFormExit("p"));
    EXPECT_EQ(upper->getParent(), ui->getPopUpLayer());  // still attached until the queue runs
    harness.step();
    EXPECT_TRUE(upperToken.expired());
    EXPECT_EQ(lower->getParent(), ui->getPopUpLayer());

    // A name that is not on the stack closes nothing, not even the top form.
    ui->removePopUpFormByName("none");
    EXPECT_EQ(ui->getTopPopUpForm(), lower);
}

TEST_F(PopUps, ClosingTheTopAndEverything) {
    kx::UIBase* a = ui->popUpFormByName("A", false);
    kx::UIBase* b = ui->popUpFormByName("B", false);
    ui->removePopUpForm();
    EXPECT_EQ(ui->getTopPopUpForm(), a);
    EXPECT_EQ(b->getParent(), ui->getPopUpLayer());
    harness.step();
    // Closing without a name took B, the one opened last, and the detach on the step left A on the
    // stack.
    EXPECT_EQ(ui->getPopUpForms(), std::vector<kx::UIBase*>{a});

    ui->popUpFormByName("p", false);
    const kx::WeakLifeToken aToken = a->getLifeToken();
    ui->removeAllPopUpForm();
    // The stack is empty straight after the call although the forms are still children of the
    // layer. Being attached therefore does not mean being open.
    EXPECT_FALSE(ui->isPopUpFormExit());
    EXPECT_EQ(a->getParent(), ui->getPopUpLayer());
    harness.step();
    EXPECT_TRUE(aToken.expired());
    EXPECT_EQ(ui->getPopUpLayer()->getChildrenCount(), 0u);
}

TEST_F(PopUps, AnEmptyStackAndAFormWithoutDefinitions) {
    ui->removePopUpForm();
    ui->removeAllPopUpForm();
    EXPECT_FALSE(ui->isPopUpFormExit());
    EXPECT_EQ(ui->getTopPopUpForm(), nullptr);
    // Form rows without control definitions are not enough to open a popup. The result is null and
    // the stack stays empty.
    EXPECT_EQ(ui->popUpFormByName("bare", false), nullptr);
    // Asks for the blur together with a form that cannot be built. The check after the step makes
    // sure that the failed call left no backdrop behind.
    EXPECT_EQ(ui->popUpFormByName("nothing", true), nullptr);
    EXPECT_FALSE(ui->isPopUpFormExit());
    harness.step();
    EXPECT_EQ(ui->getPopUpLayer()->getChildrenCount(), 0u);  // and no backdrop
}

TEST_F(PopUps, APopUpFreedBeforeTheQueueRuns) {
    // Closed, then freed by someone else before its detach task runs.
    kx::UIBase* p = ui->popUpFormByName("p", false);
    // The detach task is queued by the close, so it can outlive the form it was meant for and has
    // to cope with that.
    ui->removePopUpForm();
    p->removeFromParent();
    harness.step(2);  // the detach task finds the form gone

    // Freed while still on the stack: it counts as closed.
    kx::UIBase* q = ui->popUpFormByName("p", false);
    kx::UIBase* r = ui->popUpFormByName("A", false);
    // q lies below r, so the freed entry has to be dropped from the middle of the bookkeeping and
    // not just from the top. r must stay open.
    q->removeFromParent();
    harness.step();
    EXPECT_EQ(ui->getPopUpForm("p"), nullptr);
    EXPECT_EQ(ui->getPopUpForms(), std::vector<kx::UIBase*>{r});
    // Three closes for one remaining form: the first finds no "p", the second closes r and the
    // third meets an empty stack.
    ui->removePopUpFormByName("p");
    ui->removePopUpForm();
    ui->removePopUpForm();
    harness.step();
    EXPECT_FALSE(ui->isPopUpFormExit());
}

TEST_F(PopUps, TheVisiblePopUpLimitFadesTheLowestOnes) {
    // With no limit nothing is ever faded.
    kx::UIBase* a = ui->popUpFormByName("A", false);
    kx::UIBase* b = ui->popUpFormByName("B", false);
    EXPECT_EQ(a->getActionByTag(kx::UIManager::kPopUpVisibilityTag), nullptr);

    ui->setMaxVisiblePopUpCount(1);
    kx::UIBase* c = ui->popUpFormByName("p", false);
    // Three forms are open with a limit of 1, so the 3 - 1 = 2 lowest, a and b, get the fade
    // action and c at the top gets none.
    EXPECT_NE(a->getActionByTag(kx::UIManager::kPopUpVisibilityTag), nullptr);
    EXPECT_NE(b->getActionByTag(kx::UIManager::kPopUpVisibilityTag), nullptr);
    EXPECT_EQ(c->getActionByTag(kx::UIManager::kPopUpVisibilityTag), nullptr);
    // The step is long enough for the fade to finish. The forms are hidden at its end and not when
    // it starts.
    harness.stepSeconds(1.1f);
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(c->isVisible());

    // Now a and b are open and the limit is still 1, so b comes back while a stays hidden. b is
    // made visible before the fade in has run.
    ui->removePopUpForm();  // b is the top again: shown and faded in
    EXPECT_TRUE(b->isVisible());
    EXPECT_NE(b->getActionByTag(kx::UIManager::kPopUpVisibilityTag), nullptr);
    EXPECT_FALSE(a->isVisible());
    ui->setMaxVisiblePopUpCount(-1);
}

TEST_F(PopUps, TheBlurredBackdropFadesInAndOut) {
    ui->popUpFormByName("p", true);
    EXPECT_EQ(ui->getBlurBackdrop(), nullptr);  // made on the next run of the queue
    harness.step();
    engine::Node* backdrop = ui->getBlurBackdrop();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getParent(), ui->getPopUpLayer());
    // The negative order puts the backdrop behind siblings at 0 or above, so it can share the
    // popup layer with the forms.
    EXPECT_EQ(backdrop->getLocalZOrder(), -1);
    ASSERT_NE(ui->getBlurTexture(), nullptr);
    EXPECT_EQ(ui->getBlurTexture()->getContentSize(), engine::Size(720, 1280));
    harness.stepSeconds(0.3f);
    EXPECT_EQ(backdrop->getOpacity(), 255);
    EXPECT_TRUE(backdrop->isVisible());

    ui->popUpFormByName("A", true);  // not the first: no second backdrop
    // Closes A while p, which also asked for the blur, is still open. The backdrop may fade only
    // once the last of them has closed.
    ui->removePopUpForm();
    harness.step();
    EXPECT_TRUE(backdrop->isVisible());
    ui->removePopUpForm();
    harness.step();
    harness.stepSeconds(0.2f);
    EXPECT_FALSE(backdrop->isVisible());

    // Shown again, it is the same backdrop; a new UI root releases it all.
    ui->showBlurEffect(true);
    // Fading out hides the backdrop without releasing it, so the pointer from the first popup is
    // still the current one. After newScene below it must not be used.
    EXPECT_EQ(ui->getBlurBackdrop(), backdrop);
    EXPECT_TRUE(backdrop->isVisible());
    newScene();
    EXPECT_EQ(ui->getBlurBackdrop(), nullptr);
    EXPECT_EQ(ui->getBlurTexture(), nullptr);
}
