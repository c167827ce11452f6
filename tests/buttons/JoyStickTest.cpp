// The two on-screen sticks: claiming and following touches in both modes,
// the thumb's easing, the readings, double taps, the four-button sectors and
// the writes into the control manager.
#include <cmath>

#include "buttons/WidgetFixture.h"
#include "engine/render/Sprite.h"
#include "orvelCore/effects/BaseAniPlayer.h"
#include "orvelCore/ui/ControlManager.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UIJoyStick.h"
#include "orvelCore/ui/UIJoyStickWithFourButton.h"

namespace buttons_test {
namespace {

using engine::Vec2;
using kx::UIJoyStick;
using kx::UIJoyStickWithFourButton;
using S = kx::ControlManager;

constexpr int kStick = kx::UIControlType_JoyStick;
constexpr int kFour = kx::UIControlType_JoyStickWithFourButton;

// At the screen's lower-left corner: the circle (centre (50, 50), radius 50)
// and the stick's node-space rectangle (0, 0, 100, 100) cover the same place.
Layout corner() {
    // The layout's y counts down from the top of a screen 1280 high, so 1180 + 100 ends at the
    // lower edge. Screen points and the stick's own points are then the same, and the tests need
    // no conversion.
    Layout l{{0, 1180, 100, 100}};
    l.ani[0] = 0, l.ani[1] = 0, l.ani[2] = -1;   // background
    l.ani2[0] = 1, l.ani2[1] = 1, l.ani2[2] = 0;  // thumb
    return l;
}
const Vec2 kCentre(50, 50);

class JoyStickTest : public WidgetTest {
protected:
    // The control manager is a singleton that outlives the test, so the slots made by the last
    // test are taken away for the next one.
    ~JoyStickTest() override { kx::SingletonT<kx::ControlManager>::getInstance()->initJoyControlCount(0); }

    // A stick taking touches one by one, over the layout of a plain
    // element "pad" of the form.
    UIJoyStick* oneByOne(const std::string& formName = "f") {
        // The stick is made by hand and borrows the rectangle and pictures of "pad" through its
        // form and element index. It becomes a child of the scene, not of the form, so removing
        // the form does not remove the stick.
        control("pad", kx::UIControlType_AniBox, corner());
        load();
        kx::UIBase* pad = build(formName)->findChildByName(formName, "pad");
        if (!pad) return nullptr;
        UIJoyStick* stick = UIJoyStick::create();
        stick->initWith(pad->getFormIndex(), pad->getElementIndex(), kx::UIBase::TouchMode_OneByOne);
        scene->addChild(stick, 10);
        return stick;
    }
    // Here the form builds the stick itself, which is how it gets the all-at-once touch mode and
    // its parameters.
    UIJoyStick* allAtOnce(const Params& params = {}) {
        control("stick", kStick, corner(), params);
        load();
        return find<UIJoyStick>(build(), "stick");
    }
};

TEST_F(JoyStickTest, OneByOneATouchOnTheCirclesEdgeIsClaimed) {
    UIJoyStick* stick = oneByOne();
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->getTouchMode(), kx::UIBase::TouchMode_OneByOne);
    EXPECT_EQ(stick->getTracker().getCentre(), kCentre);
    EXPECT_FLOAT_EQ(stick->getTracker().getRadius(), 50);
    stick->setTouchEnterCallback(record("enter"));
    stick->setTouchEndCallback(record("end"));

    // One unit past the radius of 50 is refused, while exactly 50 is claimed. The refused touch
    // calls neither callback, so the record holds a single "enter" and "end".
    down({101, 50});
    EXPECT_FALSE(stick->isPressed());
    up({101, 50});
    down({100, 50});
    EXPECT_TRUE(stick->isPressed());
    EXPECT_EQ(stick->getTracker().getTarget(), Vec2(100, 50));
    up({100, 50});
    EXPECT_FALSE(stick->isPressed());
    EXPECT_EQ(stick->getStrength(), 0);  // the release reads at the centre
    EXPECT_EQ(recorded(), (std::vector<std::string>{"enter", "end"}));
}

TEST_F(JoyStickTest, AllAtOnceTheFirstTouchInTheRectangleIsFollowed) {
    UIJoyStick* stick = allAtOnce();
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->getTouchMode(), kx::UIBase::TouchMode_AllAtOnce);
    EXPECT_EQ(stick->getContentSize(), engine::Size(100, 100));
    stick->setTouchEndCallback(record("end"));

    down({200, 200}, 0);  // outside the rectangle
    EXPECT_FALSE(stick->isPressed());
    // The point is about 65 from the centre and still claimed, since this mode tests the rectangle
    // and not the circle. The target stays at (4, 4): a press is not pulled in to the edge.
    down({4, 4}, 1);  // in the rectangle's corner, outside the circle
    EXPECT_TRUE(stick->isPressed());
    EXPECT_EQ(stick->getTracker().getFollowedTouch(), 1);
    down({60, 60}, 2);  // a touch is followed already
    move({70, 50}, 2);
    EXPECT_EQ(stick->getTracker().getTarget(), Vec2(4, 4));
    // Lifting a touch that is not followed must not release the stick; only the end of touch 1
    // may.
    up({70, 50}, 2);
    up({200, 200}, 0);
    EXPECT_TRUE(stick->isPressed());
    move({50, 90}, 1);
    EXPECT_EQ(stick->getTracker().getTarget(), Vec2(50, 90));
    // The end callback reads the push before the stick lets go.
    float degreeAtEnd = -1;
    // The start value -1 is no possible reading, so the 0 found later also shows that the callback
    // ran.
    stick->setTouchEndCallback([&](kx::UIBase*) { degreeAtEnd = stick->getDegree(); });
    up({50, 90}, 1);
    EXPECT_FALSE(stick->isPressed());
    EXPECT_FLOAT_EQ(degreeAtEnd, 0.f);
    // With the target back at the centre and no touch followed, the stick is ready to claim the
    // next press.
    EXPECT_EQ(stick->getTracker().getTarget(), kCentre);
    EXPECT_EQ(stick->getTracker().getFollowedTouch(), kx::UIJoyStickTracker::kNoTouch);
}

TEST_F(JoyStickTest, ADragFarOutsideKeepsTheTargetOnTheEdgeAndTheThumbHalvesTheWay) {
    UIJoyStick* stick = allAtOnce();
    ASSERT_NE(stick, nullptr);
    kx::AniPlayer* thumb = stick->getThumbPlayer();
    ASSERT_NE(thumb, nullptr);
    ASSERT_NE(stick->getBackgroundPlayer(), nullptr);
    EXPECT_EQ(thumb->getPosition(), kCentre);
    EXPECT_EQ(stick->getBackgroundPlayer()->getPosition(), kCentre);
    down(kCentre);
    move({300, 50});
    EXPECT_EQ(stick->getTracker().getTarget(), Vec2(100, 50));
    // The strength is the square of the distance over the radius, times 100: 1 at the edge gives
    // 100, and 25 / 50 gives 25.
    EXPECT_EQ(stick->getStrength(), 100);
    EXPECT_EQ(stick->getDirection(), Vec2(1, 0));
    // Each frame moves the thumb half of the way that is left to the target: 50, 75, 87.5. The
    // readings come from the target, so they do not wait for the thumb.
    harness.step();
    EXPECT_FLOAT_EQ(thumb->getPosition().x, 75);
    harness.step();
    EXPECT_FLOAT_EQ(thumb->getPosition().x, 87.5f);
    // Half the radius: a quarter of the strength.
    move({75, 50});
    EXPECT_EQ(stick->getStrength(), 25);
    up({75, 50});
    harness.step();
    // From 87.5 one frame back towards the centre gives 68.75, which is 18.75 away. Twenty more
    // halvings leave far less than the tolerance below.
    EXPECT_LT(std::fabs(thumb->getPosition().x - 50), 20.f);
    EXPECT_GT(thumb->getPosition().x, 50.f);
    harness.step(20);
    EXPECT_NEAR(thumb->getPosition().x, 50, 1e-3);
    EXPECT_EQ(stick->getStrength(), 0);
    EXPECT_EQ(stick->getDirection(), Vec2(0, 0));
}

TEST_F(JoyStickTest, TheDegreeIsClockwiseFromUpWithTheStretchOfThreePointOneFour) {
    UIJoyStick* stick = oneByOne();
    ASSERT_NE(stick, nullptr);
    struct Case {
        Vec2 point;
        float degree;
    };
    // The angle is turned into degrees with 3.14 in place of pi, so 90 reads as 90 * pi / 3.14 =
    // 90.0456. The left half is counted back from 360: 360 - 90.0456 = 269.9544. The narrow
    // tolerance keeps this stretch from being lost.
    const Case cases[] = {{{50, 100}, 0.f}, {{100, 50}, 90.0456f}, {{50, 0}, 180.0913f}, {{0, 50}, 269.9544f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degree);
        down(c.point);
        EXPECT_NEAR(stick->getDegree(), c.degree, 1e-3);
        EXPECT_EQ(stick->getStrength(), 100);
        up(c.point);
    }
}

TEST(JoyStickTracker, AnEmptyCircleReadsNothingAndDividesByNothing) {
    kx::UIJoyStickTracker tracker;
    // With radius 0 only the centre itself counts as inside. Strength and direction would both
    // divide by zero here, so they have to answer 0 without dividing.
    tracker.setCircle({30, 40}, 0);
    EXPECT_EQ(tracker.getStrength(), 0);
    EXPECT_EQ(tracker.getDirection(), Vec2(0, 0));
    EXPECT_EQ(tracker.getDegree(), 0.f);
    EXPECT_TRUE(tracker.isInCircle({30, 40}));
    EXPECT_FALSE(tracker.isInCircle({31, 40}));
    // A push there stays at the centre: strength and direction stay defined.
    tracker.press({30, 40});
    tracker.follow({90, 40});
    EXPECT_EQ(tracker.getTarget(), Vec2(30, 40));
    EXPECT_EQ(tracker.getStrength(), 0);
    EXPECT_EQ(tracker.getDirection(), Vec2(0, 0));
}

TEST_F(JoyStickTest, DoubleTapsCountFramesUpToEachSticksLimit) {
    struct Case {
        const char* name;
        int type;
        bool oneByOne;
        int gap;
        bool doubled;
    };
    // The gaps lie on both sides of each limit. A gap of 10 frames still counts for both modes of
    // the plain stick but is too long for the four-button one, which takes 4.
    const Case cases[] = {
        {"stick one by one, 10", kStick, true, 10, true},    {"stick one by one, 20", kStick, true, 20, false},
        {"stick all at once, 10", kStick, false, 10, true},  {"stick all at once, 16", kStick, false, 16, false},
        {"four-button, 10", kFour, false, 10, false},        {"four-button, 4", kFour, false, 4, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorded().clear();
        // A form of its own for each case.
        const std::string name = "case" + std::to_string(n++);
        form(name);
        kx::UIBase* stick = nullptr;
        // The two ways end in different places: the stick made by hand hangs in the scene next to
        // its form, the other inside the form. That is why the clean-up below removes both the
        // stick and the form.
        if (c.oneByOne) {
            stick = oneByOne(name);
        } else {
            control("s", c.type, corner());
            load();
            stick = build(name)->findChildByName(name, "s");
        }
        ASSERT_NE(stick, nullptr);
        stick->setTouchDoubleCallback(record("double"));
        tap(kCentre);
        harness.step(c.gap);
        tap(kCentre);
        EXPECT_EQ(count("double"), c.doubled ? 1 : 0);
        stick->removeFromParent();
        // Goes through a copy of the child list, because removing a form changes the list itself.
        // Without this clean-up the old controls would lie under the same point and take the next
        // case's taps.
        for (engine::Node* child : std::vector<engine::Node*>(scene->getChildren()))
            if (auto* built = dynamic_cast<kx::UIBase*>(child); built && built->getFormName() == name)
                built->removeFromParent();
        harness.step();
    }
}

TEST_F(JoyStickTest, OnlyTheJoystickWaitsForTheFirstTouchGroup) {
    control("stick", kStick, corner());
    load();
    kx::UIBase* form = build();
    auto* stick = find<UIJoyStick>(form, "stick");
    ASSERT_NE(stick, nullptr);
    // The mask 2 leaves out the first group's bit. It stays set for the rest of the test, so the
    // four-button stick is pressed under the same mask that stops the plain one.
    ui->touchGroupMask = 2;
    down(kCentre);
    EXPECT_FALSE(stick->isPressed());
    up(kCentre);
    stick->removeFromParent();

    control("four", kFour, corner());
    load();
    auto* four = find<UIJoyStickWithFourButton>(build(), "four");
    ASSERT_NE(four, nullptr);
    down(kCentre);
    EXPECT_TRUE(four->isPressed());
    up(kCentre);
}

TEST_F(JoyStickTest, AnInactiveStickTakesNoTouchesAndNoFrames) {
    UIJoyStick* stick = allAtOnce();
    ASSERT_NE(stick, nullptr);
    harness.step(3);
    EXPECT_EQ(stick->getTracker().getFrames(), 3);
    stick->InActive();
    // A second call must change nothing. The single Active() further down is enough to undo both,
    // so the calls are not counted.
    stick->InActive();
    EXPECT_FALSE(stick->isActive());
    harness.step(3);
    EXPECT_EQ(stick->getTracker().getFrames(), 3);
    down(kCentre);
    EXPECT_FALSE(stick->isPressed());
    up(kCentre);
    stick->Active();
    EXPECT_TRUE(stick->isActive());
    // Activating starts the frame count again from 0 and does not go on from 3.
    EXPECT_EQ(stick->getTracker().getFrames(), 0);
    down(kCentre);
    EXPECT_TRUE(stick->isPressed());
    up(kCentre);
}

TEST_F(JoyStickTest, AStickOfSpritesIsCentredWithoutConversion) {
    engine::Sprite* back = engine::Sprite::create("img/field.png");
    engine::Sprite* thumb = engine::Sprite::create("img/field.png");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(thumb, nullptr);
    UIJoyStick* stick = UIJoyStick::create(back, thumb, Vec2(10, 20), engine::Size(101, 101), -1);
    ASSERT_NE(stick, nullptr);
    scene->addChild(stick);
    // Half of 101 is cut to 50 for the centre, giving (10 + 50, 20 + 50), while the radius keeps
    // its 50.5.
    EXPECT_EQ(stick->getTracker().getCentre(), Vec2(60, 70));
    EXPECT_EQ(back->getPosition(), Vec2(60, 70));
    EXPECT_EQ(stick->getEnterActionId(), -1);
    EXPECT_EQ(stick->getThumbSprite(), thumb);
    // Built from code, it takes touches all at once in its node-space rectangle.
    down({100, 100});
    move({300, 70});
    harness.step();
    // The drag is held at the edge, 60 + 50.5 = 110.5, and one frame takes the thumb halfway
    // there: 85.25.
    EXPECT_FLOAT_EQ(thumb->getPosition().x, 60 + 50.5f / 2);
    up({300, 70});
}

TEST_F(JoyStickTest, FourButtonPartsLightInTheirSectorsWhenPushedHardEnough) {
    Layout parts = corner();
    parts.ani[0] = 0, parts.ani[1] = 0, parts.ani[2] = -1;
    control("four", kFour, parts);
    load();
    auto* four = find<UIJoyStickWithFourButton>(build(), "four");
    ASSERT_NE(four, nullptr);
    // The parts 0 to 3 are centred at 0, 90, 180 and 270 degrees, and each reaches 45 to both
    // sides. An index that is not a part gives an empty sector or null.
    EXPECT_FLOAT_EQ(four->getSector(0).halfWidth, 45);
    EXPECT_FLOAT_EQ(four->getSector(3).centre, 270);
    EXPECT_FLOAT_EQ(four->getSector(2).minStrength, 20);
    EXPECT_FLOAT_EQ(four->getSector(4).halfWidth, 0);
    EXPECT_EQ(four->getPart(-1), nullptr);

    struct Case {
        int part;
        float degree;
        int strength;
        bool lit;
    };
    // The border is left out on both sides, so at exactly 45 degrees neither part 0 nor part 1 is
    // lit. Part 0 reaches across 0: 315.1 is 44.9 away and lit, 315 is 45 away and dark. The least
    // strength, 20, is itself enough.
    const Case cases[] = {
        {0, 0, 50, true},     {0, 0, 10, false},    {0, 44.9f, 50, true}, {0, 45, 50, false},
        {0, 315, 50, false},  {0, 315.1f, 50, true}, {1, 90, 20, true},   {1, 45, 50, false},
        {1, 134.9f, 50, true}, {3, 300, 100, true}, {3, 10, 100, false},  {7, 0, 100, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(four->isPartLit(c.part, c.degree, c.strength), c.lit)
            << "part " << c.part << " at " << c.degree << ", " << c.strength;

    // Pushed up at strength 50 the up part shows its lit action, at 10 its idle one.
    kx::BaseAniPlayer* up0 = inner(four->getPart(0));
    // In this form part 0 has action 0 when idle and 1 when lit, and part 1 is idle with action 2.
    kx::BaseAniPlayer* right1 = inner(four->getPart(1));
    ASSERT_NE(up0, nullptr);
    ASSERT_NE(right1, nullptr);
    EXPECT_EQ(up0->getActionID(), 0);
    EXPECT_EQ(right1->getActionID(), 2);
    // Turns the strength formula round: 50 * sqrt(0.5) is about 35.36, and its square over 50
    // squared is one half. The added 0.01 keeps rounding from giving 49.
    const float half = 50 * std::sqrt(0.5f);  // strength 50
    down(kCentre);
    move({50, 50 + half + 0.01f});
    // The parts choose their action once a frame, so the push shows only after a step.
    harness.step();
    EXPECT_EQ(four->getStrength(), 50);
    EXPECT_EQ(up0->getActionID(), 1);
    EXPECT_EQ(right1->getActionID(), 2);
    move({50, 50 + 50 * std::sqrt(0.1f)});  // strength 10
    harness.step();
    EXPECT_EQ(up0->getActionID(), 0);
    up({50, 60});
    harness.step();
    EXPECT_EQ(up0->getActionID(), 0);
}

TEST_F(JoyStickTest, AStickWithAnIndexWritesItsTouchesIntoTheControlManager) {
    auto* board = kx::SingletonT<kx::ControlManager>::getInstance();
    // Makes one slot, for index 0, which parameter 3 gives to the stick below.
    board->initJoyControlCount(1);
    UIJoyStick* stick = allAtOnce({{3, Value::int32(0)}});
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->getJoyIndex(), 0);
    down({100, 50});
    EXPECT_TRUE(board->testJoyState(0, S::Holding));
    // The board holds whole degrees, so the stick's 90.0456 arrives as 90.
    EXPECT_EQ(board->getJoyState(0, S::Holding).degree, 90);
    EXPECT_EQ(board->getJoyState(0, S::Holding).strength, 100);
    // Holding is written with the touch itself, but Pressed can be read only from the next frame
    // on.
    EXPECT_FALSE(board->testJoyState(0, S::Pressed));
    harness.step();
    EXPECT_TRUE(board->testJoyState(0, S::Pressed));
    move({50, 75});
    harness.step();  // holding follows the push every frame
    EXPECT_EQ(board->getJoyState(0, S::Holding).degree, 0);
    EXPECT_EQ(board->getJoyState(0, S::Holding).strength, 25);
    // Holding ends at once, and Released follows a frame later. It carries the last push, strength
    // 25, and not the 0 of the centred stick, and it can be read for a single frame.
    up({50, 75});
    EXPECT_FALSE(board->testJoyState(0, S::Holding));
    harness.step();
    EXPECT_TRUE(board->testJoyState(0, S::Released));
    EXPECT_EQ(board->getJoyState(0, S::Released).strength, 25);
    harness.step();
    EXPECT_FALSE(board->testJoyState(0, S::Released));
}

}  // namespace
}  // namespace buttons_test
