// Binding buttons, closing popups by name, removing children and the other
// small helpers of STools.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "engine/io/AudioEngine.h"
#include "engine/scene/Node.h"
#include "foundation/STools.h"
#include "helpers/HelperFixture.h"
#include "support/InputInjector.h"
#include "orvelCore/effects/AnimationID.h"
#include "orvelCore/ui/UIButton.h"

using namespace helpers_test;
using ::testing::ElementsAre;

namespace {

// A click: the button's touch-end callback, as the widget calls it.
void click(kx::UIBase* button) { button->getTouchEndCallback()(button); }

// Counts plays of the press sound since the last clearCalls(); other audio calls and other sounds
// are left out.
int pushSounds() {
    int n = 0;
    for (const auto& c : engine::AudioEngine::getCalls())
        if (c.op == "play2d" && c.path == STools::kButtonPushSound) ++n;
    return n;
}

}  // namespace

class ButtonBinding : public HelperTest {
protected:
    // Leaves the button without a callback, so each test binds its own and can also check that
    // nothing was bound.
    ButtonBinding() {
        form = ui->createFormByName("f", false);
        scene->addChild(form);
        button = dynamic_cast<kx::UIButton*>(form->findChildByName("f", "bt1"));
    }
    // A click at the default time plus `ms` milliseconds.
    void clickAt(int64_t ms) {
        // at() takes seconds from the default time, so 1400 ms becomes 1.4, whatever the clock
        // showed before.
        at(static_cast<double>(ms) / 1000.0);
        click(button);
    }

    kx::UIBase* form = nullptr;
    kx::UIButton* button = nullptr;
    std::vector<int64_t> runs;  // the click times fn ran at
    // The bound function gets no argument, so a test stores the click time here before clicking
    // and the function copies it into `runs`.
    int64_t now = 0;
};

TEST_F(ButtonBinding, ClicksCloserThanTheIntervalToTheLastAcceptedOneAreIgnored) {
    ASSERT_NE(button, nullptr);
    STools::ButtonBindCallback(button, [this] { runs.push_back(now); }, 500);
    // The list has a click on each side of the 500 ms limit: 499 ms after the last accepted one is
    // refused, exactly 500 ms is accepted.
    for (int64_t ms : {1000, 1400, 1500, 1999, 2000}) {
        now = ms;
        clickAt(ms);
    }
    // 1400 is ignored and does not move the time, so 1500 is 500 after
    // 1000; 1999 is too close to 1500, 2000 exactly the interval after it.
    EXPECT_THAT(runs, ElementsAre(1000, 1500, 2000));
}

TEST_F(ButtonBinding, AClockSetBackDoesNotLockTheButton) {
    STools::ButtonBindCallback(button, [this] { runs.push_back(now); }, 1000);
    // 5000 lies before the last accepted click at 60000, so a plain difference would be negative
    // and block the button for almost a minute. 5400 is only 400 ms after the new start and is
    // ignored; 6000 is exactly 1000 ms after it and counts.
    for (int64_t ms : {60000, 5000, 5400, 6000}) {
        now = ms;
        clickAt(ms);
    }
    // The clock went back 55 s: that click counts and the interval runs
    // from it.
    EXPECT_THAT(runs, ElementsAre(60000, 5000, 6000));
}

TEST_F(ButtonBinding, ARebindReplacesTheFunctionAndTheIntervalStartsAgain) {
    std::vector<std::string> calls;
    STools::ButtonBindCallback(button, [&] { calls.push_back("first"); }, 1000);
    clickAt(0);
    STools::ButtonBindCallback(button, [&] { calls.push_back("second"); }, 1000);
    // Only 100 ms after the first click, which the interval of 1000 ms would refuse if the rebind
    // had kept the old time. That "first" is not called again shows that the old function is
    // replaced, not added to.
    clickAt(100);
    EXPECT_THAT(calls, ElementsAre("first", "second"));
}

// ButtonBindCallback also sets the touch-enter callback that plays the press sound. The callback
// is run directly here, so the click interval plays no part and two touches give two sounds.
TEST_F(ButtonBinding, TheTouchEnterPlaysThePressSoundOncePerTouch) {
    STools::ButtonBindCallback(button, [] {}, 1000);
    ASSERT_TRUE(button->getTouchEnterCallback());
    engine::AudioEngine::clearCalls();
    button->getTouchEnterCallback()(button);
    EXPECT_EQ(pushSounds(), 1);
    button->getTouchEnterCallback()(button);
    EXPECT_EQ(pushSounds(), 2);
    for (const auto& c : engine::AudioEngine::getCalls()) EXPECT_FALSE(c.loop);

    // Another sound replaces it.
    STools::ButtonBindSound(button, "sounds/other.mp3");
    engine::AudioEngine::clearCalls();
    button->getTouchEnterCallback()(button);
    EXPECT_EQ(pushSounds(), 0);
    // Exactly one call is recorded: the new sound is played instead of the press sound, not along
    // with it.
    ASSERT_EQ(engine::AudioEngine::getCalls().size(), 1u);
    EXPECT_EQ(engine::AudioEngine::getCalls()[0].path, "sounds/other.mp3");
}

TEST_F(ButtonBinding, ARealTapOnTheButtonPlaysThePressAndRunsTheFunction) {
    int taps = 0;
    STools::ButtonBindCallback(button, [&] { ++taps; }, 1000);
    harness.step();
    engine::AudioEngine::clearCalls();
    // "bt1" covers (210, 200) to (510, 300) in editor units: its centre is
    // (360, 1030) on the screen of 720 x 1280.
    testsupport::InputInjector::tap(engine::Vec2(360, 1030), 1);
    harness.step();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(pushSounds(), 1);
}

// This form of the call looks the element up by name and returns it, so a caller can see from a
// null result that nothing was bound.
TEST_F(ButtonBinding, BindingByControlNameFindsTheFormsElement) {
    int runsOfBt2 = 0;
    EXPECT_EQ(STools::ButtonBindCallback(form, "bt2", [&] { ++runsOfBt2; }, 1000), form->findChildByName("f", "bt2"));
    click(form->findChildByName("f", "bt2"));
    EXPECT_EQ(runsOfBt2, 1);
    // "bt1" belongs to the same form and must stay unbound when only "bt2" was named.
    EXPECT_FALSE(button->getTouchEndCallback());

    EXPECT_EQ(STools::ButtonBindCallback(form, "bt9", [] {}, 1000), nullptr);
    EXPECT_EQ(STools::ButtonBindCallback(nullptr, "bt1", [] {}, 1000), nullptr);
    STools::ButtonBindCallback(nullptr, [] {}, 1000);  // nothing
    EXPECT_FALSE(button->getTouchEndCallback());
}

// Opens "p", "q" and "p" again, so the name fits two popups. Only the lower one, opened first, may
// play its way out.
TEST_F(HelperTest, PopFormRunOutActionPlaysOutTheOldestPopupOfTheName) {
    std::vector<kx::UIBase*> playedOut;
    auto open = [&](const std::string& name) {
        kx::UIBase* popUp = ui->popUpFormByName(name, false);
        // Each popup reports itself here when it plays out, so the list shows which ones did and
        // in what order.
        popUp->getOnOutActionDelegate() += [&](kx::UIBase* f) { playedOut.push_back(f); };
        return popUp;
    };
    kx::UIBase* lower = open("p");
    open("q");
    open("p");
    STools::PopFormRunOutAction("p");
    EXPECT_THAT(playedOut, ElementsAre(lower));
    // A name without an open popup does nothing, and the list stays at one entry.
    STools::PopFormRunOutAction("none");
    EXPECT_EQ(playedOut.size(), 1u);
}

// A name that is not there leaves the children as they are, and a null parent is accepted.
TEST_F(HelperTest, RemoveChildByNameIfExist) {
    engine::Node* parent = engine::Node::create();
    scene->addChild(parent);
    engine::Node* a = engine::Node::create();
    a->setName("a");
    parent->addChild(a);
    STools::RemoveChildByNameIfExist(parent, "b");
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    STools::RemoveChildByNameIfExist(parent, "a");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    STools::RemoveChildByNameIfExist(nullptr, "a");
}

// Key 1 keeps its 10 although 99 is offered; key 2 is new and gets 20.
TEST(STools, AddIfNoExistKeepsAnExistingEntry) {
    std::map<int, int> counts{{1, 10}};
    STools::AddIfNoExist(counts, 1, 99);
    STools::AddIfNoExist(counts, 2, 20);
    EXPECT_EQ(counts, (std::map<int, int>{{1, 10}, {2, 20}}));
}

// Each of the three creators answers missing data with null, so callers have to check the result
// before adding it to a scene.
TEST_F(HelperTest, EffectNodesOfMissingDataAreNull) {
    EXPECT_EQ(STools::CreateSpine("nobody"), nullptr);
    EXPECT_EQ(STools::CreateAniPlayer(kx::AnimationID(-1, 0)), nullptr);
    EXPECT_EQ(STools::CreateParticle("no_such_effect"), nullptr);
}
