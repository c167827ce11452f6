// Node-changing actions: end states after stepping with uneven frame times,
// and the states on the way where they matter.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionCamera.h"
#include "engine/actions/ActionCatmullRom.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// Each test drives its own ActionManager by hand with update(dt), so the frame times are exact and
// no real clock is involved. One node serves as the usual target.
class NodeActions : public ::testing::Test {
protected:
    void SetUp() override {
        manager = new ActionManager();
        node = Node::create();
        // create() gives an autoreleased node; this reference keeps it alive until the matching
        // release in TearDown, even when a test takes it out of a parent.
        node->retain();
    }
    void TearDown() override {
        manager->release();
        node->release();
        AutoreleasePool::getInstance()->clear();
    }

    // Runs the action on the node with uneven frame times until it is done;
    // returns false when it never finishes.
    bool runToEnd(Action* a) {
        // The seven times add up to 0.706 seconds, so 200 updates give about 20 seconds; an action
        // longer than that counts as never finishing.
        static const float kUneven[] = {0.016f, 0.05f, 0.1f, 0.033f, 0.2f, 0.007f, 0.3f};
        manager->addAction(a, node, false);
        for (int i = 0; i < 200; ++i) {
            manager->update(kUneven[i % 7]);
            // Counts whatever runs on the node, so actions left over from earlier in the test
            // would delay the true.
            if (manager->getNumberOfRunningActionsInTarget(node) == 0) return true;
        }
        return false;
    }

    ActionManager* manager = nullptr;
    Node* node = nullptr;
};

// The tolerance absorbs rounding from adding up uneven steps. Failures are reported at these
// lines, so callers need a SCOPED_TRACE to tell which case failed.
void expectVec3(const Vec3& v, const Vec3& e) {
    EXPECT_NEAR(v.x, e.x, 1e-3);
    EXPECT_NEAR(v.y, e.y, 1e-3);
    EXPECT_NEAR(v.z, e.z, 1e-3);
}

PointArray* points(std::vector<Vec2> p) { return PointArray::create(p); }

// Runs a table of actions on one shared node. Each case goes through reset, setup, make, stepping
// and check, in that order; make is a function so that the action is created only after setup has
// put the node into its starting state.
TEST_F(NodeActions, EndStatesAfterUnevenSteps) {
    struct Case {
        const char* name;
        std::function<void(Node*)> setup;
        std::function<Action*()> make;
        std::function<void(Node*)> check;
    };
    auto at = [](float x, float y) { return [=](Node* n) { n->setPosition(x, y); }; };
    // z is checked even when left out, so a 2-D move that disturbs it fails.
    auto pos = [](float x, float y, float z = 0.f) { return [=](Node* n) { expectVec3(n->getPosition3D(), Vec3(x, y, z)); }; };
    // A "to" action ends on its argument, a "by" action on start plus argument: from (10, 10), the
    // cardinal spline ending at (90, 20) stops at (90, 20) in one form and at (100, 30) in the
    // other. Jump arcs are back at height zero at the end, so jump by 100 lands on (110, 10).
    // Rotate to 270 ends at 270 - 360 = -90, while rotate by 450 from 10 keeps the full 460.
    const Case cases[] = {
        {"move to", at(10, 10), [] { return MoveTo::create(0.5f, Vec2(100, -40)); }, pos(100, -40)},
        {"move by", at(10, 10), [] { return MoveBy::create(0.5f, Vec2(30, 40)); }, pos(40, 50)},
        {"move by 3-D", at(10, 10), [] { return MoveBy::create(0.5f, Vec3(1, 2, 3)); }, pos(11, 12, 3)},
        {"move to 3-D", at(10, 10), [] { return MoveTo::create(0.5f, Vec3(-5, 6, 7)); }, pos(-5, 6, 7)},
        {"move by keeps z", [](Node* n) { n->setPosition3D(Vec3(0, 0, 9)); },
         [] { return MoveBy::create(0.5f, Vec2(1, 1)); }, pos(1, 1, 9)},
        {"jump by", at(10, 10), [] { return JumpBy::create(0.5f, Vec2(100, 0), 50.f, 3); }, pos(110, 10)},
        {"jump to", at(10, 10), [] { return JumpTo::create(0.5f, Vec2(-20, 30), 80.f, 2); }, pos(-20, 30)},
        {"bezier by", at(10, 10),
         [] { return BezierBy::create(0.5f, BezierConfig{Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)}); }, pos(110, 10)},
        {"bezier to", at(10, 10),
         [] { return BezierTo::create(0.5f, BezierConfig{Vec2(0, 100), Vec2(100, 100), Vec2(50, 60)}); }, pos(50, 60)},
        {"cardinal spline to", at(10, 10),
         [] { return CardinalSplineTo::create(0.5f, points({{0, 0}, {50, 80}, {90, 20}}), 0.3f); }, pos(90, 20)},
        {"cardinal spline by", at(10, 10),
         [] { return CardinalSplineBy::create(0.5f, points({{0, 0}, {50, 80}, {90, 20}}), 0.3f); }, pos(100, 30)},
        {"catmull-rom to", at(10, 10), [] { return CatmullRomTo::create(0.5f, points({{1, 2}, {3, 4}, {5, 6}})); },
         pos(5, 6)},
        {"catmull-rom by", at(10, 10), [] { return CatmullRomBy::create(0.5f, points({{0, 0}, {3, 4}, {5, 6}})); },
         pos(15, 16)},
        {"place", at(10, 10), [] { return Place::create(Vec2(7, 8)); }, pos(7, 8)},
        {"scale to x y", [](Node*) {}, [] { return ScaleTo::create(0.5f, 2.f, 3.f); },
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getScaleX(), 2.f);
             EXPECT_FLOAT_EQ(n->getScaleY(), 3.f);
             EXPECT_FLOAT_EQ(n->getScaleZ(), 1.f);
         }},
        {"scale to x y z", [](Node*) {}, [] { return ScaleTo::create(0.5f, 2.f, 3.f, 4.f); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getScaleZ(), 4.f); }},
        {"scale by", [](Node* n) { n->setScale(1.5f); }, [] { return ScaleBy::create(0.5f, 2.f); },
         [](Node* n) {
             // The factor multiplies the scale found at the start: 1.5 * 2 = 3.
             EXPECT_FLOAT_EQ(n->getScaleX(), 3.f);
             EXPECT_FLOAT_EQ(n->getScaleY(), 3.f);
         }},
        {"rotate to", [](Node*) {}, [] { return RotateTo::create(0.5f, 90.f); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 90.f); }},
        {"rotate to goes the shorter way", [](Node*) {}, [] { return RotateTo::create(0.5f, 270.f); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), -90.f); }},
        {"rotate by", [](Node* n) { n->setRotation(10.f); }, [] { return RotateBy::create(0.5f, 450.f); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 460.f); }},
        {"rotate by 3-D", [](Node*) {}, [] { return RotateBy::create(0.5f, Vec3(10, 20, 30)); },
         [](Node* n) { expectVec3(n->getRotation3D(), Vec3(10, 20, 30)); }},
        {"rotate to 3-D", [](Node* n) { n->setRotation3D(Vec3(5, 5, 5)); },
         [] { return RotateTo::create(0.5f, Vec3(0, 180, -45)); },
         [](Node* n) { expectVec3(n->getRotation3D(), Vec3(0, 180, -45)); }},
        {"rotate by skew angles", [](Node*) {}, [] { return RotateBy::create(0.5f, 30.f, 60.f); },
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getRotationSkewX(), 30.f);
             EXPECT_FLOAT_EQ(n->getRotationSkewY(), 60.f);
         }},
        {"skew to", [](Node* n) { n->setSkewX(5.f); }, [] { return SkewTo::create(0.5f, 10.f, 20.f); },
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getSkewX(), 10.f);
             EXPECT_FLOAT_EQ(n->getSkewY(), 20.f);
         }},
        {"skew by", [](Node* n) { n->setSkewX(5.f); }, [] { return SkewBy::create(0.5f, 10.f, 20.f); },
         [](Node* n) {
             // Relative: 5 from setup plus 10 gives 15, and y goes from 0 to 20.
             EXPECT_FLOAT_EQ(n->getSkewX(), 15.f);
             EXPECT_FLOAT_EQ(n->getSkewY(), 20.f);
         }},
        {"fade in", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(0.5f); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"fade out", [](Node*) {}, [] { return FadeOut::create(0.5f); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"fade to", [](Node*) {}, [] { return FadeTo::create(0.5f, 128); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 128); }},
        {"tint to", [](Node*) {}, [] { return TintTo::create(0.5f, 10, 20, 30); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(10, 20, 30)); }},
        {"tint by clamps each channel", [](Node* n) { n->setColor(Color3B(200, 200, 200)); },
         [] { return TintBy::create(0.5f, -100, 50, 300); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(100, 250, 255)); }},
        {"blink ends as visible as it began", [](Node*) {}, [] { return Blink::create(0.5f, 3); },
         [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"hide", [](Node*) {}, [] { return Hide::create(); }, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"show", [](Node* n) { n->setVisible(false); }, [] { return Show::create(); },
         [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"toggle", [](Node*) {}, [] { return ToggleVisibility::create(); },
         [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"orbit about y", [](Node*) {}, [] { return OrbitCamera::create(0.5f, 1.f, 0.f, 0.f, 90.f, 0.f, 0.f); },
         [](Node* n) { expectVec3(n->getRotation3D(), Vec3(0, 90, 0)); }},
        {"eased move still ends on target", at(0, 0),
         [] { return EaseElasticOut::create(MoveTo::create(0.5f, Vec2(100, 100))); }, pos(100, 100)},
        {"speed", at(0, 0), [] { return Speed::create(MoveBy::create(2.f, Vec2(10, 0)), 4.f); }, pos(10, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = node;
        // The node still carries the previous case's end state, such as hidden, transparent or
        // tinted, so whatever a case may change is put back first. A new case that touches another
        // property needs its reset here too.
        n->setPosition3D(Vec3());
        n->setScale(1.f);
        n->setScaleZ(1.f);
        n->setRotation3D(Vec3());
        n->setRotation(0.f);
        n->setSkewX(0.f);
        n->setSkewY(0.f);
        n->setOpacity(255);
        n->setColor(Color3B::WHITE);
        n->setVisible(true);
        c.setup(n);
        // A fatal check, because an unfinished action would keep running on the shared node and
        // spoil the cases that follow.
        ASSERT_TRUE(runToEnd(c.make()));
        c.check(n);
    }
}

// Three actions share the node: the move drives x, the jump covers no distance and adds only its
// arc in y, and the fade drives opacity. Move and jump both write the position, so neither may
// overwrite the other's part.
TEST_F(NodeActions, StatesOnTheWay) {
    node->setPosition(0, 0);
    node->setOpacity(0);
    manager->addAction(MoveBy::create(1.f, Vec2(100, 0)), node, false);
    manager->addAction(FadeTo::create(1.f, 100), node, false);
    manager->addAction(JumpBy::create(1.f, Vec2(0, 0), 40.f, 1), node, false);
    // The first update only starts the actions and its 0.1 seconds do not count; otherwise x would
    // be 35 after the next one.
    manager->update(0.1f);   // start
    manager->update(0.25f);  // quarter
    EXPECT_NEAR(node->getPositionX(), 25.f, 1e-3);
    EXPECT_EQ(node->getOpacity(), 25);
    // Jump of height 40 at a quarter of its only arc: 40 * 4 * 0.25 * 0.75.
    EXPECT_NEAR(node->getPositionY(), 30.f, 1e-3);
    manager->update(0.25f);  // half: the top of the arc
    EXPECT_NEAR(node->getPositionX(), 50.f, 1e-3);
    // 40 * 4 * 0.5 * 0.5 = 40, the full height.
    EXPECT_NEAR(node->getPositionY(), 40.f, 1e-3);
}

TEST_F(NodeActions, RelativeMovesStackWithOtherChanges) {
    node->setPosition(0, 0);
    manager->addAction(MoveBy::create(1.f, Vec2(100, 0)), node, false);
    manager->addAction(MoveBy::create(1.f, Vec2(0, 50)), node, false);
    manager->update(0.f);
    manager->update(0.5f);
    // At this point the moves have brought the node to (50, 25). They must add their remaining
    // (50, 25) to (1050, 25); an action that wrote start plus progress would put the node back at
    // x = 100.
    node->setPosition(node->getPosition() + Vec2(1000, 0));  // moved by someone else meanwhile
    manager->update(0.5f);
    EXPECT_NEAR(node->getPositionX(), 1100.f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50.f, 1e-3);
}

TEST_F(NodeActions, BlinkHidesAndShowsOncePerBlink) {
    // Two blinks in one second take 0.5 seconds each, hidden in the first half and shown in the
    // second.
    manager->addAction(Blink::create(1.f, 2), node, false);
    std::vector<bool> seen;
    manager->update(0.f);
    for (int i = 0; i < 4; ++i) {
        // The first step is 0.125 and the later ones 0.25, so the samples fall in the middle of
        // the quarters, away from the moments of switching at 0.25, 0.5 and 0.75.
        manager->update(0.125f + (i ? 0.125f : 0.f));
        seen.push_back(node->isVisible());
    }
    // t = 0.125: hidden, 0.375: shown, 0.625: hidden, 0.875: shown.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
}

TEST_F(NodeActions, ReversesUndoTheirAction) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
    };
    const Case cases[] = {
        {"move by", [] { return MoveBy::create(0.3f, Vec2(40, -10)); }},
        {"jump by", [] { return JumpBy::create(0.3f, Vec2(40, -10), 20.f, 2); }},
        {"bezier by", [] { return BezierBy::create(0.3f, BezierConfig{Vec2(5, 50), Vec2(30, 50), Vec2(40, -10)}); }},
        {"catmull-rom by", [] { return CatmullRomBy::create(0.3f, points({{0, 0}, {20, 30}, {40, -10}})); }},
        {"sequence of moves", [] {
             return Sequence::create({MoveBy::create(0.2f, Vec2(10, 0)), DelayTime::create(0.1f),
                                      MoveBy::create(0.2f, Vec2(0, 10))});
         }},
        {"spawn in a repeat", [] {
             // Three rounds move the node by (30, 15), and the reverse must repeat as often to
             // bring it back.
             return Repeat::create(Spawn::create({MoveBy::create(0.2f, Vec2(10, 0)), MoveBy::create(0.1f, Vec2(0, 5))}), 3);
         }},
        {"eased move", [] { return EaseBackIn::create(MoveBy::create(0.3f, Vec2(10, 20))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A start away from the origin tells an undone move from a jump to (0, 0).
        node->setPosition(3, 4);
        FiniteTimeAction* a = c.make();
        // Taken before the action has run, so the reverse has to come from the parameters alone
        // and not from the node.
        FiniteTimeAction* r = a->reverse();
        ASSERT_NE(r, nullptr);
        EXPECT_FLOAT_EQ(r->getDuration(), a->getDuration());
        // Chaining both in one sequence makes the reverse start from wherever the action really
        // ended, for example (43, -6) after the move by (40, -10).
        ASSERT_TRUE(runToEnd(Sequence::create({a, r})));
        EXPECT_NEAR(node->getPositionX(), 3.f, 1e-3);
        EXPECT_NEAR(node->getPositionY(), 4.f, 1e-3);
    }
    // An absolute move does not know where it will start, so it has no reverse; null tells the
    // caller.
    EXPECT_EQ(MoveTo::create(1.f, Vec2(1, 1))->reverse(), nullptr);
    EXPECT_EQ(ScaleBy::create(1.f, 0.f)->reverse(), nullptr);  // a zero scale cannot be undone
}

TEST_F(NodeActions, ClonesAreFreshAndIndependent) {
    auto* proto = Sequence::create({MoveBy::create(0.2f, Vec2(10, 0)), FadeTo::create(0.2f, 0)});
    auto* other = Node::create();
    other->retain();
    manager->addAction(proto->clone(), node, false);
    manager->addAction(proto->clone(), other, false);
    for (int i = 0; i < 10; ++i) manager->update(0.1f);
    EXPECT_NEAR(node->getPositionX(), 10.f, 1e-3);
    EXPECT_NEAR(other->getPositionX(), 10.f, 1e-3);
    EXPECT_EQ(other->getOpacity(), 0);
    EXPECT_EQ(proto->getTarget(), nullptr);  // the prototype never ran
    other->release();
}

TEST_F(NodeActions, RemoveSelfTakesTheNodeOutOfItsParent) {
    auto* parent = Node::create();
    parent->retain();
    parent->addChild(node);
    ASSERT_TRUE(runToEnd(RemoveSelf::create(false)));
    EXPECT_EQ(node->getParent(), nullptr);
    // Both directions of the link must be gone. The node can still be read here because the
    // fixture holds its own reference.
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    parent->release();
}

TEST_F(NodeActions, FloatTweenReportsEveryValue) {
    std::vector<float> values;
    manager->addAction(ActionFloat::create(1.f, 10.f, 20.f, [&](float v) { values.push_back(v); }), node, false);
    // The zero step reports the start value, and 0.5 seconds the middle, 10 + 10 * 0.5 = 15. The
    // last step overshoots to 1.2 seconds and must be cut to exactly 20.
    for (float dt : {0.f, 0.5f, 0.7f}) manager->update(dt);
    EXPECT_EQ(values, (std::vector<float>{10.f, 15.f, 20.f}));
}

TEST_F(NodeActions, FlipsApplyToSpritesOnly) {
    Sprite* sprite = Sprite::create();
    ASSERT_NE(sprite, nullptr);
    manager->addAction(Sequence::create({FlipX::create(true), FlipY::create(true)}), sprite, false);
    // Both flips are instant, so the whole sequence completes in one update of zero time.
    manager->update(0.f);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
    manager->addAction(FlipX::create(true)->reverse(), sprite, false);
    manager->update(0.f);
    EXPECT_FALSE(sprite->isFlippedX());
    // A plain node has nothing to flip; the action just finishes.
    ASSERT_TRUE(runToEnd(Sequence::create({FlipX::create(true), FlipY::create(false)})));
}

}  // namespace
