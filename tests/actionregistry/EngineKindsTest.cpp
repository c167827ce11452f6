// The action types that are engine actions: each built from data runs on a
// node exactly as the engine action built by hand, and the data that gives
// nothing sensible (no child, no control point, counts below 0, colours out
// of range) gives no action or clamped values.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "actionregistry/RegistryFixture.h"
#include "engine/actions/ActionCamera.h"
#include "engine/actions/ActionCatmullRom.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"

using namespace actionregistry_test;
using engine::Vec2;
using engine::Vec3;

namespace {

using Make = std::function<engine::FiniteTimeAction*()>;

// The node properties that are compared between the two ways of building an action. A property
// that is not listed here goes unchecked; a new field needs its value in stateOf() and its line in
// expectSame().
struct NodeState {
    Vec2 position;
    float scaleX, scaleY;
    Vec3 rotation;
    float skewX, skewY;
    int opacity;
    engine::Color3B color;
    bool visible;
};

// The values are matched to the fields by position, so the order has to be that of NodeState.
// Neighbours of the same type, such as the two skews, could be swapped without a compile error.
NodeState stateOf(const engine::Node* n) {
    return {n->getPosition(), n->getScaleX(), n->getScaleY(), n->getRotation3D(), n->getSkewX(), n->getSkewY(),
            n->getOpacity(),  n->getColor(),  n->isVisible()};
}

// The checks do not end the test, so one run reports each property that differs. Floats may be a
// few units in the last place apart, as EXPECT_FLOAT_EQ allows; opacity, colour and visibility
// have to match exactly.
void expectSame(const NodeState& fromData, const NodeState& byHand) {
    EXPECT_FLOAT_EQ(fromData.position.x, byHand.position.x);
    EXPECT_FLOAT_EQ(fromData.position.y, byHand.position.y);
    EXPECT_FLOAT_EQ(fromData.scaleX, byHand.scaleX);
    EXPECT_FLOAT_EQ(fromData.scaleY, byHand.scaleY);
    EXPECT_FLOAT_EQ(fromData.rotation.x, byHand.rotation.x);
    EXPECT_FLOAT_EQ(fromData.rotation.y, byHand.rotation.y);
    EXPECT_FLOAT_EQ(fromData.rotation.z, byHand.rotation.z);
    EXPECT_FLOAT_EQ(fromData.skewX, byHand.skewX);
    EXPECT_FLOAT_EQ(fromData.skewY, byHand.skewY);
    EXPECT_EQ(fromData.opacity, byHand.opacity);
    EXPECT_EQ(fromData.color, byHand.color);
    EXPECT_EQ(fromData.visible, byHand.visible);
}

// One action in two forms: the data that is loaded, and a function that builds the same action
// directly. The function is called only when its case has its turn.
struct KindCase {
    Writer::Node data;
    Make byHand;
};

// A child that moves, for the composites and the eases.
Writer::Node moveChild() { return node("moveBy", {n(0.5), pt(100, -40)}); }
// The counterpart of moveChild(). Duration and distance have to be the same in both, or the ease
// cases fail.
engine::FiniteTimeAction* moveByHand() { return engine::MoveBy::create(0.5f, Vec2(100, -40)); }

// Serves the eases that are created from the inner action alone. The elastic ones take a second
// argument, 0.3, and are spelled out in the table.
template <class Ease>
KindCase easeCase(const char* type) {
    return {node(type, {}, {moveChild()}), [] { return Ease::create(moveByHand()); }};
}

// The numbers on both sides of an entry have to agree, because the loaded action is judged by the
// one built next to it. The position of an entry becomes its id, while its type comes from the
// name, so entries may stand in any order.
std::vector<KindCase> engineKinds() {
    using namespace engine;
    // The spline entries capture this by copy, since their functions are called after
    // engineKinds() has returned and this local is gone.
    auto points = [](std::vector<Vec2> v) { return PointArray::create(v); };
    return {
        {node("sequence", {}, {node("moveBy", {n(0.25), pt(40, 0)}), node("scaleTo", {n(0.25), n(2), n(0.5)})}),
         [] { return Sequence::create({MoveBy::create(0.25f, Vec2(40, 0)), ScaleTo::create(0.25f, 2.f, 0.5f)}); }},
        {node("spawn", {}, {node("moveBy", {n(0.5), pt(-30, 60)}), node("fadeTo", {n(0.25), n(40)})}),
         [] { return Spawn::create({MoveBy::create(0.5f, Vec2(-30, 60)), FadeTo::create(0.25f, 40)}); }},
        {node("repeatForever", {}, {node("moveBy", {n(0.2), pt(10, 0)})}),
         [] { return RepeatForever::create(MoveBy::create(0.2f, Vec2(10, 0))); }},
        {node("repeat", {n(3)}, {node("moveBy", {n(0.1), pt(0, 10)})}),
         [] { return Repeat::create(MoveBy::create(0.1f, Vec2(0, 10)), 3); }},
        {node("moveTo", {n(0.5), pt(300, 400)}), [] { return MoveTo::create(0.5f, Vec2(300, 400)); }},
        {node("moveBy", {n(0.5), pt(-50, 25)}), [] { return MoveBy::create(0.5f, Vec2(-50, 25)); }},
        {node("scaleTo", {n(0.4), n(1.5), n(0.5)}), [] { return ScaleTo::create(0.4f, 1.5f, 0.5f); }},
        {node("scaleBy", {n(0.4), n(2), n(3)}), [] { return ScaleBy::create(0.4f, 2.f, 3.f); }},
        {node("rotateTo", {n(0.5), Param::vec3(30, 45, 90)}), [] { return RotateTo::create(0.5f, Vec3(30, 45, 90)); }},
        {node("rotateBy", {n(0.5), Param::vec3(-30, 10, 360)}),
         [] { return RotateBy::create(0.5f, Vec3(-30, 10, 360)); }},
        {node("skewTo", {n(0.5), n(20), n(-10)}), [] { return SkewTo::create(0.5f, 20.f, -10.f); }},
        {node("skewBy", {n(0.5), n(15), n(30)}), [] { return SkewBy::create(0.5f, 15.f, 30.f); }},
        {node("jumpTo", {n(0.6), pt(200, 80), n(40), n(2)}),
         [] { return JumpTo::create(0.6f, Vec2(200, 80), 40.f, 2); }},
        {node("jumpBy", {n(0.6), pt(-60, 0), n(25), n(3)}), [] { return JumpBy::create(0.6f, Vec2(-60, 0), 25.f, 3); }},
        {node("bezierTo", {n(0.5), pt(120, 200), pt(300, 200), pt(400, 50)}),
         [] { return BezierTo::create(0.5f, BezierConfig{Vec2(120, 200), Vec2(300, 200), Vec2(400, 50)}); }},
        {node("bezierBy", {n(0.5), pt(20, 100), pt(80, 100), pt(100, 0)}),
         [] { return BezierBy::create(0.5f, BezierConfig{Vec2(20, 100), Vec2(80, 100), Vec2(100, 0)}); }},
        {node("fadeIn", {n(0.3)}), [] { return FadeIn::create(0.3f); }},
        {node("fadeOut", {n(0.3)}), [] { return FadeOut::create(0.3f); }},
        {node("fadeTo", {n(0.3), n(90)}), [] { return FadeTo::create(0.3f, 90); }},
        {node("tintTo", {n(0.4), n(255), n(0), n(128)}), [] { return TintTo::create(0.4f, 255, 0, 128); }},
        {node("tintBy", {n(0.4), n(-50), n(40), n(-100)}), [] { return TintBy::create(0.4f, -50, 40, -100); }},
        {node("blink", {n(0.5), n(4)}), [] { return Blink::create(0.5f, 4); }},
        {node("delay", {n(0.3)}), [] { return DelayTime::create(0.3f); }},
        {node("orbitCamera", {n(0.5), n(1), n(0), n(0), n(180), n(0), n(45)}),
         [] { return OrbitCamera::create(0.5f, 1.f, 0.f, 0.f, 180.f, 0.f, 45.f); }},
        {node("cardinalSplineTo", splinePoints({n(0.5), n(0.5)}, {pt(100, 50), pt(200, 100), pt(300, 50), pt(400, 100)})),
         [=] { return CardinalSplineTo::create(0.5f, points({{100, 50}, {200, 100}, {300, 50}, {400, 100}}), 0.5f); }},
        {node("cardinalSplineBy", splinePoints({n(0.5), n(0.2)}, {pt(0, 0), pt(50, 50), pt(100, 0)})),
         [=] { return CardinalSplineBy::create(0.5f, points({{0, 0}, {50, 50}, {100, 0}}), 0.2f); }},
        {node("catmullRomTo", splinePoints({n(0.5)}, {pt(100, 50), pt(150, 150), pt(250, 100)})),
         [=] { return CatmullRomTo::create(0.5f, points({{100, 50}, {150, 150}, {250, 100}})); }},
        {node("catmullRomBy", splinePoints({n(0.5)}, {pt(0, 0), pt(40, 80), pt(80, 0), pt(120, 80)})),
         [=] { return CatmullRomBy::create(0.5f, points({{0, 0}, {40, 80}, {80, 0}, {120, 80}})); }},
        easeCase<EaseBounceIn>("bounceIn"),
        easeCase<EaseBounceOut>("bounceOut"),
        easeCase<EaseBounceInOut>("bounceInOut"),
        easeCase<EaseBackIn>("backIn"),
        easeCase<EaseBackOut>("backOut"),
        easeCase<EaseBackInOut>("backInOut"),
        {node("elasticIn", {}, {moveChild()}), [] { return EaseElasticIn::create(moveByHand(), 0.3f); }},
        {node("elasticOut", {}, {moveChild()}), [] { return EaseElasticOut::create(moveByHand(), 0.3f); }},
        {node("elasticInOut", {}, {moveChild()}), [] { return EaseElasticInOut::create(moveByHand(), 0.3f); }},
        easeCase<EaseExponentialIn>("exponentialIn"),
        easeCase<EaseExponentialOut>("exponentialOut"),
        easeCase<EaseExponentialInOut>("exponentialInOut"),
        easeCase<EaseSineIn>("sineIn"),
        easeCase<EaseSineOut>("sineOut"),
        easeCase<EaseSineInOut>("sineInOut"),
    };
}

// Where both nodes start: not at rest in any property the actions change.
void startState(engine::Node* n) {
    n->setPosition(100, 50);
    n->setOpacity(200);
    // Three different values with room on both sides: tintBy with (-50, 40, -100) leads to (50,
    // 190, 100) without meeting a limit, and a mix-up of channels would show.
    n->setColor(engine::Color3B(100, 150, 200));
}

}  // namespace

TEST_F(RegistryTest, EveryEngineKindRunsAsTheEngineActionBuiltByHand) {
    const std::vector<KindCase> cases = engineKinds();
    std::vector<Writer::Node> actions;
    std::set<int> kinds;
    for (const auto& c : cases) {
        // Added in table order, so an index into cases is also the id after loading.
        actions.push_back(c.data);
        kinds.insert(c.data.type);
    }
    // 43 different numbers of which the smallest is 0 and the largest 42 leave no gap, so the
    // three checks together prove that no kind is missing.
    ASSERT_EQ(kinds.size(), 43u);
    EXPECT_EQ(*kinds.begin(), 0);
    EXPECT_EQ(*kinds.rbegin(), 42) << "the table covers the kinds 0 to 42";
    ASSERT_TRUE(loadActions(actions));

    for (size_t id = 0; id < cases.size(); ++id) {
        SCOPED_TRACE(sampleTypes()[static_cast<size_t>(cases[id].data.type)].name);
        engine::Node* fromData = addNode();
        engine::Node* byHand = addNode();
        startState(fromData);
        startState(byHand);
        engine::FiniteTimeAction* expected = cases[id].byHand();
        ASSERT_NE(expected, nullptr);
        // This clone is only asked for its duration and whether it repeats; runActionByNode()
        // fetches another one to run.
        engine::FiniteTimeAction* built = data.getGameActionBy(static_cast<int>(id));
        ASSERT_NE(built, nullptr);
        EXPECT_FLOAT_EQ(built->getDuration(), expected->getDuration());
        EXPECT_EQ(built->repeatsForever(), expected->repeatsForever());

        data.runActionByNode(fromData, static_cast<int>(id), -1);
        // Both actions start between the same two steps, so they have used the same time at each
        // comparison.
        byHand->runAction(expected);
        int frame = 0;
        // These are absolute frame numbers, so the rounds step by the difference: 1, 3, 5, 6, 7,
        // 8, 7, 8. A frame is 1/60 s and the first only starts the action, so frame 45 lies 44/60
        // = 0.73 s in. That is past the longest finite action of 0.6 s, and the end state is
        // compared too.
        for (int until : {1, 4, 9, 15, 22, 30, 37, 45}) {
            director.step(until - frame);
            frame = until;
            SCOPED_TRACE("frame " + std::to_string(frame));
            expectSame(stateOf(fromData), stateOf(byHand));
            // Equal states would not reveal an action that lingers after reaching its end; equal
            // counts do.
            EXPECT_EQ(fromData->getNumberOfRunningActions(), byHand->getNumberOfRunningActions());
        }
        // A repeatForever does not end by itself and would keep running through the remaining
        // cases.
        fromData->stopAllActions();
        byHand->stopAllActions();
    }
}

TEST_F(RegistryTest, SplinesLeaveOutPointsWithACoordinateOfMinusOne) {
    // A list without points, used by ids 0 to 3 for the four spline kinds. Nothing is left to make
    // a path of, so they give no action at all.
    const std::vector<Param> none;
    ASSERT_TRUE(loadActions({
        node("cardinalSplineTo", splinePoints({n(0.5), n(0.5)}, none)),
        node("cardinalSplineBy", splinePoints({n(0.5), n(0.5)}, none)),
        node("catmullRomTo", splinePoints({n(0.5)}, none)),
        node("catmullRomBy", splinePoints({n(0.5)}, none)),
        // Five points, of which two have one coordinate at -1.
        node("catmullRomTo", splinePoints({n(0.5)}, {pt(10, 20), pt(-1, 5), pt(30, 40), pt(7, -1), pt(50, 60)})),
        // One point left.
        node("cardinalSplineTo", splinePoints({n(0.5), n(0.5)}, {pt(-1, -1), pt(150, 75)})),
        node("catmullRomBy", splinePoints({n(0.5)}, {pt(0, 0)})),
    }));
    for (int id = 0; id < 4; ++id) EXPECT_EQ(data.getGameActionBy(id), nullptr) << "ten points dropped, id " << id;

    // The points are read through CardinalSplineTo, which a catmullRomTo action also is.
    auto* three = dynamic_cast<engine::CardinalSplineTo*>(data.getGameActionBy(4));
    ASSERT_NE(three, nullptr);
    ASSERT_NE(three->getPoints(), nullptr);
    // One coordinate of -1 is enough to drop a point: (-1, 5) and (7, -1) go and the others keep
    // their order. Data for a spline can therefore not use a control point whose x or y is -1.
    EXPECT_EQ(three->getPoints()->getControlPoints(), (std::vector<Vec2>{{10, 20}, {30, 40}, {50, 60}}));

    // A path of one point holds the node on it for the whole duration.
    engine::Node* to = addNode();
    engine::Node* by = addNode();
    // Id 5 has only (150, 75) left, an absolute place. Id 6 has the single offset (0, 0), so its
    // node stays where it started, at (100, 50).
    data.runActionByNode(to, 5, -1);
    data.runActionByNode(by, 6, -1);
    for (int frame = 0; frame <= 30; ++frame) {  // the first step starts the 0.5 s
        director.step();
        // This holds from the first step on: the node is put on the point at once and does not
        // glide there from (100, 50).
        EXPECT_EQ(to->getPosition(), Vec2(150, 75)) << frame;
        EXPECT_EQ(by->getPosition(), Vec2(100, 50)) << frame;
    }
    // The 31 steps reach 30/60 = 0.5 s, so the action has run out its duration and ended.
    EXPECT_EQ(to->getNumberOfRunningActions(), 0u);
}

TEST_F(RegistryTest, KindsOfOneChildWithoutAChildGiveNoAction) {
    std::vector<std::string> kinds = {"repeatForever", "repeat", "sequence", "spawn"};
    // Types 28 to 42 are added by number, which makes 4 + 15 = 19 kinds.
    for (int t = 28; t <= 42; ++t) kinds.push_back(sampleTypes()[static_cast<size_t>(t)].name);
    std::vector<Writer::Node> actions;
    for (const auto& k : kinds) {
        // Each kind takes two ids in a row, and the loop below relies on that to get from an id
        // back to its kind.
        actions.push_back(node(k, {n(2)}));                        // no child at all
        // The child is present in the data, but its type has no factory, so it vanishes when the
        // action is built.
        actions.push_back(node(k, {n(2)}, {node("unused")}));      // a child that gives nothing
    }
    // In a sequence, such a node is left out.
    actions.push_back(node("sequence", {}, {node("bounceIn"), node("delay", {n(0.2)}), node("repeat", {n(4)})}));
    ASSERT_TRUE(loadActions(actions));
    // The last action is the sequence that does give something, so the loop stops short of it. For
    // i = 5, i / 2 = 2 picks "sequence", and the odd number means the variant whose child gives
    // nothing.
    for (size_t i = 0; i + 1 < actions.size(); ++i) {
        SCOPED_TRACE(kinds[i / 2]);
        EXPECT_EQ(data.getGameActionBy(static_cast<int>(i)), nullptr) << i;
        engine::Node* target = addNode();
        // Running such an id starts nothing, not even an empty action under tag 100.
        data.runActionByNode(target, static_cast<int>(i), 100);
        EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
    }
    engine::FiniteTimeAction* kept = data.getGameActionBy(static_cast<int>(actions.size() - 1));
    ASSERT_NE(kept, nullptr);
    // The two nodes without a child are gone from the sequence, and the 0.2 s of the delay remain.
    EXPECT_FLOAT_EQ(kept->getDuration(), 0.2f);
}

TEST_F(RegistryTest, ACompositeTakesOnlyItsFirstChild) {
    ASSERT_TRUE(loadActions({node("repeat", {n(2)}, {node("delay", {n(0.25)}), node("delay", {n(5)})}),
                             node("sineOut", {}, {node("delay", {n(0.5)}), node("delay", {n(5)})})}));
    ASSERT_NE(data.getGameActionBy(0), nullptr);
    // 2 x 0.25 s; the delay of 5 s plays no part.
    EXPECT_FLOAT_EQ(data.getGameActionBy(0)->getDuration(), 0.5f);
    ASSERT_NE(data.getGameActionBy(1), nullptr);
    // An ease lasts as long as its inner action, here the first delay alone.
    EXPECT_FLOAT_EQ(data.getGameActionBy(1)->getDuration(), 0.5f);
}

TEST_F(RegistryTest, CountsBelowZeroAreNone) {
    ASSERT_TRUE(loadActions({node("repeat", {n(-1)}, {node("moveBy", {n(0.1), pt(10, 0)})}),
                             node("blink", {n(0.5), n(-3)}),
                             node("jumpBy", {n(0.5), pt(100, 0), n(40), n(-2)})}));
    auto* repeat = dynamic_cast<engine::Repeat*>(data.getGameActionBy(0));
    ASSERT_NE(repeat, nullptr);
    // Read as an unsigned 32-bit number, -1 would be 4294967295. It is taken as 0 instead, so the
    // duration is 0 x 0.1 s.
    EXPECT_EQ(repeat->getTimes(), 0u) << "never four billion repeats";
    EXPECT_FLOAT_EQ(repeat->getDuration(), 0.f);

    engine::Node* repeated = addNode();
    engine::Node* blinking = addNode();
    engine::Node* jumping = addNode();
    data.runActionByNode(repeated, 0, -1);
    data.runActionByNode(blinking, 1, -1);
    data.runActionByNode(jumping, 2, -1);
    for (int frame = 0; frame <= 30; ++frame) {  // the first step starts the 0.5 s
        director.step();
        EXPECT_TRUE(blinking->isVisible()) << "no blinks, frame " << frame;
        // With a height of 40, even a single jump would lift y away from 50 on the way.
        EXPECT_FLOAT_EQ(jumping->getPosition().y, 50.f) << "no jumps: a straight move, frame " << frame;
    }
    // Zero repeats end the action without one pass of the (10, 0) move.
    EXPECT_EQ(repeated->getPosition(), Vec2(100, 50));
    EXPECT_EQ(repeated->getNumberOfRunningActions(), 0u);
    // The distance is still covered in full, 100 + 100, although no jump is made.
    EXPECT_EQ(jumping->getPosition(), Vec2(200, 50));
}

TEST_F(RegistryTest, ColoursAndOpacitiesOutOfRangeAreClamped) {
    // A file whose tint deltas are 32-bit.
    std::vector<Writer::Type> types = sampleTypes();
    // The first entry is the duration and the other three are the deltas, which need 32 bits to
    // carry 40000, -40000 and 70000 unchanged from the data to the factory.
    types[static_cast<size_t>(typeOf("tintBy"))].kinds = {Writer::Fixed, Writer::Int32, Writer::Int32, Writer::Int32};
    // Wrapped to signed 16 bits, 40000 would become -25536 and -40000 would become 25536, so red
    // would fall and green would rise, the reverse of the colours expected at the end.
    ASSERT_TRUE(loadActions({node("fadeTo", {n(0.1), n(300)}),
                             node("fadeTo", {n(0.1), n(-20)}),
                             node("tintTo", {n(0.1), n(300), n(-5), n(128)}),
                             node("tintBy", {n(0.1), n(40000), n(-40000), n(70000)})},
                            types));
    std::vector<engine::Node*> targets;
    for (int id = 0; id < 4; ++id) {
        targets.push_back(addNode());
        // Opacity and colours start between the limits, so reaching 0 or 255 is a real change in
        // either direction.
        targets.back()->setOpacity(100);
        targets.back()->setColor(engine::Color3B(100, 150, 200));
        data.runActionByNode(targets.back(), id, -1);
    }
    // Ten steps are 9/60 = 0.15 s after the starting one, past the 0.1 s of the actions, so final
    // values are compared.
    director.step(10);
    // 300 is cut to 255 and -20 raised to 0. Keeping just the low byte would give 44 and 236.
    EXPECT_EQ(targets[0]->getOpacity(), 255);
    EXPECT_EQ(targets[1]->getOpacity(), 0);
    // Red and green are brought to the nearest limit, while 128 lies in range and passes
    // unchanged.
    EXPECT_EQ(targets[2]->getColor(), engine::Color3B(255, 0, 128));
    // Deltas kept within 16 bits, not wrapped: +40000 stays an increase.
    EXPECT_EQ(targets[3]->getColor(), engine::Color3B(255, 0, 255));
}
