// The presentation helpers of CommonTools.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "datawriter/SceneConfigWriter.h"
#include "datawriter/SkeletonActionWriter.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/io/Device.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TransitionFade.h"
#include "foundation/CommonTools.h"
#include "foundation/uiData.h"
#include "helpers/HelperFixture.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/GameStateManager.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SceneCommonDataManager.h"
#include "orvelCore/effects/AniPlayer.h"
#include "orvelCore/effects/AnimationID.h"
#include "orvelCore/ui/UIAniBox.h"
#include "support/MemoryAssets.h"
#include "support/PngWriter.h"
#include "support/InputInjector.h"

using namespace helpers_test;
using ::testing::ElementsAre;

namespace {

// A scene id of these tests only.
constexpr int kTestSceneId = 77;

// Registers a factory for the test id and keeps each scene it makes in `built`, so a test can
// compare the pointer that replaceScene returns with the scene that was really created.
class SceneSwitch : public HelperTest {
protected:
    SceneSwitch() {
        kx::SingletonT<kx::GameStateManager>::getInstance()->regiterGameState(kTestSceneId, [this] {
            engine::Scene* made = engine::Scene::create();
            built.push_back(made);
            return made;
        });
        // The stack is static and would carry names from one test to the next, so it is emptied
        // here and again in the destructor. With two names on it, "kept" (size 2) can be told from
        // "emptied" (size 0).
        CommonTools::formNameStack = {};
        CommonTools::formNameStack.push("a");
        CommonTools::formNameStack.push("b");
    }
    ~SceneSwitch() override { CommonTools::formNameStack = {}; }

    // Reads the director anew on each call, because the running scene changes only while the
    // harness steps.
    engine::Scene* running() const { return engine::Director::getInstance()->getRunningScene(); }

    std::vector<engine::Scene*> built;
};

}  // namespace

// 76 lies just beside the registered 77, so no factory answers. The time of 0.5 would empty the
// form names in a switch that succeeds; the failed one must leave both the names and the running
// scene alone, even after a frame.
TEST_F(SceneSwitch, AnUnregisteredIdKeepsTheScene) {
    EXPECT_EQ(CommonTools::replaceScene(76, 0.5f), nullptr);
    harness.step();
    EXPECT_EQ(running(), scene);
    EXPECT_EQ(CommonTools::formNameStack.size(), 2u);
}

TEST_F(SceneSwitch, NoTimeSwitchesAtOnceAndKeepsTheFormNames) {
    engine::Scene* made = CommonTools::replaceScene(kTestSceneId, 0);
    // Exactly one scene was built and it is the one returned, so the call neither builds twice nor
    // hands back a wrapper.
    ASSERT_THAT(built, ElementsAre(made));
    // The replacement is looked at after a frame, when the director has taken up the new scene.
    harness.step();
    EXPECT_EQ(running(), made);
    EXPECT_EQ(CommonTools::formNameStack.size(), 2u);
}

TEST_F(SceneSwitch, ATimeEmptiesTheFormNamesAndFadesOrRunsThePlainTransition) {
    engine::Scene* made = CommonTools::replaceScene(kTestSceneId, 0.5f);
    // Checked before any step: the names go during the call itself, not when the transition ends.
    EXPECT_TRUE(CommonTools::formNameStack.empty());
    harness.step();
    // During the transition the running scene is the transition object, and the new scene is
    // reached through getInScene(). Once its time is over, the new scene itself is running.
    auto* fade = dynamic_cast<engine::TransitionFade*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getInScene(), made);
    // 0.6 s is a little more than the 0.5 s of the fade, so the transition has finished by then.
    harness.stepSeconds(0.6f);
    EXPECT_EQ(running(), made);

    // The first switch left the stack empty, so a name is pushed again; otherwise the check after
    // the second switch would prove nothing.
    CommonTools::formNameStack.push("c");
    engine::Scene* next = CommonTools::replaceScene(kTestSceneId, 0.5f, CommonTools::Transition::Plain);
    EXPECT_TRUE(CommonTools::formNameStack.empty());
    harness.step();
    auto* plain = dynamic_cast<engine::TransitionScene*>(running());
    ASSERT_NE(plain, nullptr);
    // TransitionFade is itself a TransitionScene, so the cast to the base class would accept a
    // fade too. This second cast is what tells the plain transition apart.
    EXPECT_EQ(dynamic_cast<engine::TransitionFade*>(plain), nullptr);
    EXPECT_EQ(plain->getInScene(), next);
}

// The delay is bracketed from both sides: at 0.45 s nothing has run, at 0.55 s the function has
// run once.
TEST_F(HelperTest, DelayTimeDoRunsAfterTheDelayWhileTheNodeLives) {
    int runs = 0;
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    CommonTools::delayTimeDo(node, 0.5f, [&] { ++runs; });
    harness.stepSeconds(0.45f);
    EXPECT_EQ(runs, 0);
    harness.stepSeconds(0.1f);
    EXPECT_EQ(runs, 1);

    engine::Node* gone = engine::Node::create();
    scene->addChild(gone);
    CommonTools::delayTimeDo(gone, 0.2f, [&] { ++runs; });
    // Taking the node out of the scene before its 0.2 s are over drops the pending call. After 0.5
    // s the count is still the 1 left by the first node.
    gone->removeFromParent();
    harness.stepSeconds(0.5f);
    EXPECT_EQ(runs, 1);
}

class Shake : public HelperTest {
protected:
    Shake() {
        node = engine::Node::create();
        // Quarters and halves are exact in binary floating point, so the tests can compare the
        // restored position and scales with EXPECT_EQ, and subtracting the place again yields the
        // offset without rounding error.
        node->setPosition(engine::Vec2(100.25f, 200.5f));
        node->setScaleX(1.5f);
        node->setScaleY(0.75f);
        scene->addChild(node);
    }
    // The node's offsets from its place, one per frame, for `seconds`.
    std::vector<engine::Vec2> offsets(float seconds) {
        std::vector<engine::Vec2> out;
        // Counts on 60 steps a second and rounds to the nearest whole frame: 0.29 s gives 17.4, so
        // 17 frames, and 0.08 s gives 4.8, so 5 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            harness.step();
            out.push_back(node->getPosition() - engine::Vec2(100.25f, 200.5f));
        }
        return out;
    }
    engine::Node* node = nullptr;
};

// Works in two stages: 17 frames are sampled while the 0.3 s shake is running, then three more
// frames carry it past its end, where the place and both scales must be back to the exact start
// values.
TEST_F(Shake, OffsetsStayInThreeQuadrantsAndTheNodeComesBackExactly) {
    // A fixed seed makes the draws from rand() repeat from run to run.
    std::srand(2024);
    CommonTools::shakeNode(node, 0.3f, 0, 0, 3);
    EXPECT_TRUE(node->isScheduled(CommonTools::kShakeKey));
    const std::vector<engine::Vec2> seen = offsets(0.29f);
    ASSERT_FALSE(seen.empty());
    bool negativeX = false, negativeBoth = false;
    for (const engine::Vec2& o : seen) {
        // The quadrant to the right and below is the one that must not occur; the other three may.
        EXPECT_FALSE(o.x > 0 && o.y < 0) << o.x << "," << o.y;
        // With an amplitude of 3, x stays within 1 to 9 units and y within 1 to 12, on either
        // side. The lower bound of 1 means that no sampled frame finds the node at rest on an
        // axis.
        EXPECT_GE(std::abs(o.x), 1);
        EXPECT_LE(std::abs(o.x), 9);
        EXPECT_GE(std::abs(o.y), 1);
        EXPECT_LE(std::abs(o.y), 12);
        // The range checks in this loop would also pass if every offset were positive. The two
        // flags require that the shake really reached the left side, and the quadrant where both
        // offsets are negative, at least once.
        negativeX |= o.x < 0;
        negativeBoth |= o.x < 0 && o.y < 0;
    }
    EXPECT_TRUE(negativeX);
    EXPECT_TRUE(negativeBoth);

    harness.stepSeconds(0.05f);
    // The schedule under kShakeKey has removed itself, so nothing moves the node after it has been
    // put back.
    EXPECT_FALSE(node->isScheduled(CommonTools::kShakeKey));
    EXPECT_EQ(node->getPosition(), engine::Vec2(100.25f, 200.5f));
    EXPECT_EQ(node->getScaleX(), 1.5f);
    EXPECT_EQ(node->getScaleY(), 0.75f);
}

// Delay and duration add up: 0.5 s of waiting and 0.2 s of shaking end 0.7 s after the call. The
// 0.8 s sampled here make 48 frames, enough to see the wait, the shake and the rest after it.
TEST_F(Shake, TheDelayCountsTowardsTheEnd) {
    std::srand(7);
    CommonTools::shakeNode(node, 0.2f, 0.5f, 0, 3);
    const std::vector<engine::Vec2> seen = offsets(0.8f);
    // Still before 0.5 s, shaking from then on until 0.7 s after the call.
    for (size_t i = 0; i + 1 < 30; ++i) EXPECT_EQ(seen[i], engine::Vec2(0, 0)) << i;
    // Index i holds the state after i + 1 frames, so index 31 is 32/60 = 0.53 s, inside the shake.
    // The loop above stops at index 28, which is 0.48 s; the frames right at the 0.5 s border are
    // not checked.
    EXPECT_NE(seen[31], engine::Vec2(0, 0));
    EXPECT_EQ(seen.back(), engine::Vec2(0, 0));
    EXPECT_FALSE(node->isScheduled(CommonTools::kShakeKey));
}

// An amplitude below one, zero or negative still gives a visible shake: each offset is exactly 1
// or -1 on both axes.
TEST_F(Shake, ASmallAmplitudeShakesByOneUnit) {
    for (float amplitude : {0.1f, 0.0f, -2.0f}) {
        std::srand(11);
        CommonTools::shakeNode(node, 0.1f, 0, 0, amplitude);
        for (const engine::Vec2& o : offsets(0.08f)) {
            EXPECT_EQ(std::abs(o.x), 1) << amplitude;
            EXPECT_EQ(std::abs(o.y), 1) << amplitude;
        }
        // 5 sampled frames and 3 more make 0.13 s, past the 0.1 s of the shake. The node is
        // therefore back in its place before the next amplitude starts from there.
        harness.stepSeconds(0.05f);
        EXPECT_EQ(node->getPosition(), engine::Vec2(100.25f, 200.5f));
    }
}

// The same call is made with the switch off and on. Off, nothing may reach the device; on, the
// length arrives unchanged.
TEST_F(HelperTest, VibrateFollowsTheUsersSwitch) {
    engine::Device::reset();
    kx::SingletonT<uiData>::getInstance()->isVibrateOpen = false;
    CommonTools::vibrate(0.3f);
    EXPECT_TRUE(engine::Device::getVibrations().empty());
    kx::SingletonT<uiData>::getInstance()->isVibrateOpen = true;
    CommonTools::vibrate(0.3f);
    EXPECT_THAT(engine::Device::getVibrations(), ElementsAre(0.3f));
    // The device's record is static, so it is cleared for the tests that follow.
    engine::Device::reset();
}

// A name of up to nine bytes passes through; a longer one is cut and gets three dots, which come
// on top of the nine bytes. If byte 9 falls inside a character, the cut moves back to that
// character's start: seven letters and one 3-byte character are 10 bytes, so only the seven
// letters stay. Four 3-byte characters are 12 bytes and byte 9 is a boundary, so three of them
// stay whole.
TEST(CommonTools, SubNickNameCutsAtACharacterBoundaryAtOrBeforeNineBytes) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Anna", "Anna"},
        {"abcdefghi", "abcdefghi"},                 // 9 bytes: as it is
        {"abcdefghij", "abcdefghi..."},             // 10 bytes
        {"abcdefgh\xC3\xA9", "abcdefgh..."},        // a 2-byte character over bytes 8 and 9
        {"abcdefg\xE4\xB8\xAD", "abcdefg..."},      // a 3-byte character over bytes 7 to 9
        {"abcdef\xF0\x9F\x98\x80", "abcdef..."},    // a 4-byte character over bytes 6 to 9
        {"\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE7\xAC\xA6", "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97..."},
        {"abcdef\x80\x80\x80\x80", "abcdef\x80\x80\x80..."},  // not UTF-8: cut at 9
    };
    for (const auto& [name, cut] : cases) EXPECT_EQ(CommonTools::subNickName(name), cut) << name;
}

// popBubble has two ways to bring up an element: it starts the game action of the given id, or, if
// there is no such action, makes the element visible directly.
TEST_F(HelperTest, PopBubbleRunsTheActionOrShowsTheElement) {
    kx::UIBase* form = ui->createFormByName("f", false);
    scene->addChild(form);
    kx::UIBase* a = form->findChildByName("f", "bt1");
    kx::UIBase* b = form->findChildByName("f", "bt2");
    a->setVisible(false);
    b->setVisible(false);
    // Clears whatever is already running on the element, so the count of 1 below comes from
    // popBubble alone.
    a->stopAllActions();
    CommonTools::popBubble(a, 0);  // a 1 s delay
    EXPECT_EQ(a->getNumberOfRunningActions(), 1u);
    // The action is a plain delay that never touches visibility, so the element stays hidden. This
    // shows that popBubble leaves the showing to the action.
    EXPECT_FALSE(a->isVisible());
    CommonTools::popBubble(b, 5);  // no action of that id
    EXPECT_TRUE(b->isVisible());
    CommonTools::popBubble(nullptr, 5);

    // setBtnEnable switches visibility and touch together, so a disabled button is hidden as well
    // as deaf to touches.
    CommonTools::setBtnEnable(a, false);
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(a->getEnableUserTouch());
    CommonTools::setBtnEnable(a, true);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(a->getEnableUserTouch());
}

// Two popups are open and "q" was opened last, so the name decides which one closes, not the order
// of opening.
TEST_F(HelperTest, RemovePopUpClosesThePopupOfTheName) {
    ui->popUpFormByName("p", false);
    ui->popUpFormByName("q", false);
    CommonTools::removePopUp("p");
    EXPECT_EQ(ui->getPopUpForm("p"), nullptr);
    EXPECT_NE(ui->getPopUpForm("q"), nullptr);
}

// A text key without an entry comes back as the text itself, and a negative animation class gives
// no player instead of an empty one.
TEST_F(HelperTest, TextsAndPlayersOfMissingDataFallBack) {
    EXPECT_EQ(CommonTools::toMultiString("no such key"), "no such key");
    EXPECT_EQ(CommonTools::createAniPlayer(kx::AnimationID(-1, 0)), nullptr);
    EXPECT_FALSE(CommonTools::hasNetLoading());
}

class CoinFlight : public HelperTest {
protected:
    // A flight from (100, 100) + (0, 50) to (500, 900): 0.2 s hidden, 0.3 s
    // shown in place, 0.5 s on the curve.
    void fly() {
        // Each call makes its own parent, so child counts in a test concern the latest flight
        // only, while `done` keeps adding up over all flights.
        parent = engine::Node::create();
        scene->addChild(parent);
        CommonTools::coinFly(parent, 0.2f, engine::Vec2(100, 100), engine::Vec2(500, 900), engine::Vec2(0, 50),
                             0.5f, [this] { ++done; });
    }
    engine::Node* parent = nullptr;
    int done = 0;
};

// Follows one flight of 0.2 + 0.3 + 0.5 = 1.0 s by sampling at 0.25 s (shown, waiting), 0.55 s (on
// the curve) and 1.05 s (arrived).
TEST_F(CoinFlight, TheCoinFliesToTheEndWhereTheArrivalAppearsAndTheFunctionRunsOnce) {
    loadEffects({CommonTools::kCoinEffect, CommonTools::kCoinArrivalEffect});
    fly();
    ASSERT_EQ(parent->getChildrenCount(), 1u);
    // The reference keeps the coin alive after it leaves its parent, so its last position can
    // still be read.
    engine::RefPtr<engine::Node> coin(parent->getChildren().front());
    EXPECT_EQ(coin->getName(), CommonTools::kCoinEffect);
    EXPECT_EQ(coin->getLocalZOrder(), INT_MAX);
    EXPECT_EQ(coin->getPosition(), engine::Vec2(100, 150));
    EXPECT_FALSE(coin->isVisible());
    harness.stepSeconds(0.25f);
    EXPECT_TRUE(coin->isVisible());
    EXPECT_EQ(coin->getPosition(), engine::Vec2(100, 150));  // the 0.3 s wait
    harness.stepSeconds(0.3f);
    EXPECT_NE(coin->getPosition(), engine::Vec2(100, 150));  // on its way
    EXPECT_EQ(done, 0);
    harness.stepSeconds(0.5f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(coin->getPosition(), engine::Vec2(500, 900));
    // The coin is gone from the parent and the arrival effect has taken its place at the end
    // point.
    EXPECT_EQ(coin->getParent(), nullptr);
    engine::Node* arrival = parent->getChildByName(CommonTools::kCoinArrivalEffect);
    ASSERT_NE(arrival, nullptr);
    EXPECT_EQ(arrival->getPosition(), engine::Vec2(500, 900));
    EXPECT_EQ(arrival->getLocalZOrder(), INT_MAX);
    harness.stepSeconds(1.0f);
    EXPECT_EQ(done, 1);
    // The one child left is the arrival effect, which never finishes with the fixture's effect
    // data. A second more must not run the function again.
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

// The coin effect is only decoration: without its data an unnamed node goes through the same
// steps, so the function still comes after 1.0 s, between the samples at 0.95 s and 1.05 s.
TEST_F(CoinFlight, WithoutTheCoinEffectTheSameTimingRunsOnAnEmptyNode) {
    loadEffects({CommonTools::kCoinArrivalEffect});
    fly();
    ASSERT_EQ(parent->getChildrenCount(), 1u);
    engine::RefPtr<engine::Node> coin(parent->getChildren().front());
    EXPECT_EQ(coin->getName(), "");
    harness.stepSeconds(0.95f);
    EXPECT_EQ(done, 0);
    harness.stepSeconds(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(coin->getParent(), nullptr);
    EXPECT_NE(parent->getChildByName(CommonTools::kCoinArrivalEffect), nullptr);

    // Without either effect the function still comes.
    loadEffects({});
    fly();
    harness.stepSeconds(1.1f);
    EXPECT_EQ(done, 2);
    // The coin node has been removed and there was no arrival effect to add, so this flight leaves
    // nothing behind.
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(HelperTest, TheTouchLayerSitsOnTopAndLetsTouchesThrough) {
    int below = 0;
    auto* under = engine::EventListenerTouchOneByOne::create();
    // The lower listener swallows touches and sits at z-order 5, under the touch layer at INT_MAX.
    // Its counter can rise only if the touch layer, which is asked first, lets the touch go on.
    under->setSwallowTouches(true);
    under->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    engine::Node* content = engine::Node::create();
    scene->addChild(content, 5);
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(under, content);

    // Taken before the layer is added, so the check below sees just the one listener that the call
    // registers.
    const size_t listeners = scene->getEventDispatcher()->getListenerCount();
    engine::Layer* layer = CommonTools::addScreenTouchParticle(scene, scene->getEventDispatcher());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(scene->getEventDispatcher()->getListenerCount(), listeners + 1);
    EXPECT_EQ(layer->getParent(), scene);
    EXPECT_EQ(layer->getLocalZOrder(), INT_MAX);
    EXPECT_EQ(layer->getPosition(), engine::Vec2(0, 0));

    // Without the effect the touch goes on as well.
    testsupport::InputInjector::touchDown(engine::Vec2(300, 400));
    EXPECT_EQ(below, 1);
    testsupport::InputInjector::touchUp(engine::Vec2(300, 400));
    EXPECT_EQ(layer->getChildrenCount(), 0u);

    // The sparkle appears where the touch starts, in the layer's space, and
    // the touch still reaches what lies below.
    loadEffects({CommonTools::kTouchEffect});
    // With the layer moved off the origin, screen and layer positions differ: a touch at (300,
    // 400) must put the sparkle at (300 - 20, 400 - 30) = (280, 370). At the origin a missing
    // conversion would go unnoticed.
    layer->setPosition(engine::Vec2(20, 30));
    testsupport::InputInjector::touchDown(engine::Vec2(300, 400));
    EXPECT_EQ(below, 2);
    testsupport::InputInjector::touchUp(engine::Vec2(300, 400));
    engine::Node* sparkle = layer->getChildByName(CommonTools::kTouchEffect);
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->getPosition(), engine::Vec2(280, 370));
    // Without a parent no layer is made and null comes back.
    EXPECT_EQ(CommonTools::addScreenTouchParticle(nullptr, nullptr), nullptr);
}

namespace {

// Animation class 0 "ui_a": a skeleton with the actions "a0" and "a1".
class AnimationBoxes : public HelperTest {
protected:
    // Feeds the animation through the same loaders as real data: the class table goes in as a byte
    // stream, the skeleton, atlas, picture and action table as files in memory. Then the form is
    // built and its elements are looked up.
    AnimationBoxes() {
        datawriter::SceneConfigWriter config;
        config.classes.push_back({false, 1, 0, 0, "ui_a"});
        const auto configBytes = config.build();
        kx::InputStream s(configBytes.data(), configBytes.size());
        kx::SingletonT<kx::SceneCommonDataManager>::getInstance()->init(s);

        datawriter::SkeletonActionWriter actions;
        actions.actions = {{"a0", {}, {}}, {"a1", {}, {}}};
        const auto table = actions.build();
        // The picture is 8 by 8 pixels, the size the atlas text below states. The skeleton's
        // animations and the action table likewise use the same names, "a0" and "a1", so action 0
        // or 1 finds its animation.
        const auto png = testsupport::encodePng(testsupport::solidPixels(8, 8, {255, 255, 255, 255}), 8, 8);
        assets.add("EFFECT/ui_a.json",
                   R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "root"}],
                       "slots": [{"name": "face", "bone": "root"}],
                       "skins": [{"name": "default", "attachments": {}}],
                       "animations": {"a0": {}, "a1": {}}})")
            .add("EFFECT/ui_a.atlas", "\nui_a.png\nsize: 8,8\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n")
            .add("EFFECT/ui_a.png", std::string(png.begin(), png.end()))
            .add("ANIMATION/ui_a.sp", std::string(table.begin(), table.end()));
        // The animation caches live in a singleton and outlast a test, so they are emptied before
        // this data is used and again in the destructor, whose body runs while `assets` still
        // exists.
        kx::SingletonT<kx::EditorDataManager>::getInstance()->clearAnimationCaches();

        form = ui->createFormByName("f", false);
        scene->addChild(form);
        // The cast gives null if "or1" is no animation box, so a test must check `box` before
        // using it.
        box = dynamic_cast<kx::UIAniBox*>(form->findChildByName("f", "or1"));
        button = form->findChildByName("f", "bt1");
    }
    ~AnimationBoxes() override { kx::SingletonT<kx::EditorDataManager>::getInstance()->clearAnimationCaches(); }

    // Needs a player whose inner player exists; both pointers are followed without a check.
    int actionOf(kx::AniPlayer* player) const { return player->getPlayer()->getActionID(); }

    testsupport::MemoryAssets assets;
    kx::UIBase* form = nullptr;
    kx::UIAniBox* box = nullptr;
    kx::UIBase* button = nullptr;
};

}  // namespace

// Takes one box through its states: without an animation each helper returns null, with one they
// return its player, and changing the action keeps that same player object.
TEST_F(AnimationBoxes, ThePlayerOfABoxIsFoundAndSwitched) {
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(CommonTools::getAnimation(box), nullptr);  // no animation in its data
    EXPECT_EQ(CommonTools::changeAniAction(box, 1), nullptr);
    EXPECT_EQ(CommonTools::changeAnimation(box, kx::AnimationID(0, 1)), nullptr);

    // The first number is the class and the second the action, so this is class 0 playing "a0".
    box->setAnimationID(kx::AnimationID(0, 0));
    kx::AniPlayer* player = CommonTools::getAnimation(box);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->getPlayer(), nullptr);
    EXPECT_EQ(actionOf(player), 0);

    // A negative class or action changes nothing.
    EXPECT_EQ(CommonTools::changeAnimation(box, kx::AnimationID(-1, 1)), nullptr);
    EXPECT_EQ(CommonTools::changeAnimation(box, kx::AnimationID(0, -1)), nullptr);
    EXPECT_EQ(actionOf(player), 0);
    // The same pointer comes back, so the switch happens inside the existing player, and a caller
    // may keep the pointer across it.
    EXPECT_EQ(CommonTools::changeAnimation(box, kx::AnimationID(0, 1)), player);
    EXPECT_EQ(actionOf(player), 1);
    EXPECT_EQ(CommonTools::changeAniAction(box, 0), player);
    EXPECT_EQ(actionOf(player), 0);

    // Elements that are no boxes have no player.
    EXPECT_EQ(CommonTools::getAnimation(form), nullptr);
    EXPECT_EQ(CommonTools::getAnimation(nullptr), nullptr);
    // `form` is a valid element but not a box, so the type is checked as well as the pointer.
    EXPECT_EQ(CommonTools::changeAniAction(form, 1), nullptr);
    EXPECT_EQ(CommonTools::changeAnimation(nullptr, kx::AnimationID(0, 1)), nullptr);
}

// The player starts in the action of the id, here 1, and not in the class's first action.
TEST_F(AnimationBoxes, CreateAniPlayerMakesAPlayerOfTheId) {
    kx::AniPlayer* player = CommonTools::createAniPlayer(kx::AnimationID(0, 1));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(actionOf(player), 1);
}
