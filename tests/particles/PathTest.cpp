// Motion paths of effect nodes: the ease table, passes, the four ways a path
// repeats, path events and the text form of path points.
#include <cmath>

#include "EmitterFixture.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "orvelCore/component/editorData/PathData.h"
#include "orvelCore/effects/ParticleNode.h"

using namespace particle_test;
using kx::ExtendParticleDataManager;

namespace {

// A kind 0 point moves the node by its target, from where it stands. A variance of 4 on a target
// of 10 gives a distance from 6 up to 14.
Writer::PathPoint move(double duration, double x, double y, double varianceX = 0) {
    Writer::PathPoint p;
    p.kind = 0;
    p.duration = duration;
    p.target = {x, y, 0};
    p.targetVariance = {varianceX, 0, 0};
    return p;
}

// The two flags select the four ways to repeat: counted or endless, and with one pass used again
// or a pass built anew each time. The looping paths below give a repeat count of 0.
Writer::Path path(const std::string& name, std::vector<Writer::PathPoint> points, bool loop, int repeat,
                  bool rebuild) {
    Writer::Path p;
    p.name = name;
    p.loopForever = loop;
    p.repeatCount = repeat;
    p.rebuildEachPass = rebuild;
    p.points = std::move(points);
    return p;
}

}  // namespace

class PathTest : public EmitterTest {
protected:
    void loadPaths(std::vector<Writer::Path> paths) {
        Writer::File f;
        f.paths = std::move(paths);
        load(f);
    }
    // A particle node at base position (100, 50) in the scene.
    kx::ParticleNode* node() {
        // The base position is where runPathToNode() puts the node before the path begins,
        // whatever its position was until then.
        kx::ParticleNode* n = kx::ParticleNode::create();
        n->setBasePosition(engine::Vec3(100, 50, 0));
        scene->addChild(n);
        return n;
    }
    // x after each of `passes` passes of `seconds`, from the start.
    std::vector<float> xsAfterPasses(kx::ParticleNode* n, int passes, float seconds) {
        // Read before any frame, so the first entry is the place the path starts from and a list
        // for n passes has n + 1 entries.
        std::vector<float> xs{n->getPositionX()};
        harness.step(1, 0.25f);  // the action's first step starts it
        for (int i = 0; i < passes; ++i) {
            harness.stepSeconds(seconds, 0.25f);
            xs.push_back(n->getPositionX());
        }
        return xs;
    }
};

TEST_F(PathTest, EaseTypesMapToTheEnginesEases) {
    auto* action = engine::MoveBy::create(1, engine::Vec2(1, 0));
    // Type 0 means no ease: the action comes back as it is, without a wrapper.
    EXPECT_EQ(ExtendParticleDataManager::createEaseAction(0, action), action);
    for (int type = 1; type <= 30; ++type) {
        engine::FiniteTimeAction* eased = ExtendParticleDataManager::createEaseAction(type, engine::MoveBy::create(1, engine::Vec2(1, 0)));
        ASSERT_NE(dynamic_cast<engine::ActionEase*>(eased), nullptr) << type;
    }
    // The elastic types need a period, which the caller cannot give; the table sets 0.3.
    auto* elastic = dynamic_cast<engine::EaseElasticInOut*>(ExtendParticleDataManager::createEaseAction(14, action));
    ASSERT_NE(elastic, nullptr);
    EXPECT_FLOAT_EQ(elastic->getPeriod(), 0.3f);
    EXPECT_NE(dynamic_cast<engine::EaseSineOut*>(ExtendParticleDataManager::createEaseAction(30, action)), nullptr);
    EXPECT_NE(dynamic_cast<engine::EaseBackIn*>(ExtendParticleDataManager::createEaseAction(1, action)), nullptr);
    // The valid types run from 0 to 30. Anything outside gives null, which callers have to handle;
    // a null action gives null even with a valid type.
    for (int bad : {-1, 31, 127}) EXPECT_EQ(ExtendParticleDataManager::createEaseAction(bad, action), nullptr) << bad;
    EXPECT_EQ(ExtendParticleDataManager::createEaseAction(3, nullptr), nullptr);
}

TEST_F(PathTest, APassNeedsAPathANodeAndAPointThatMoves) {
    // Kind 2 yields no action at all, not even for the rotation that is switched on.
    Writer::PathPoint still = move(1, 10, 0);
    still.kind = 2;
    still.rotateEnabled = true;
    // An ease outside the table drops the point. Together with the kind 2 point this leaves the
    // path "still" with nothing to run, hence no pass.
    Writer::PathPoint badEase = move(1, 10, 0);
    badEase.ease = 40;
    Writer::Path badPathEase = path("bad_path_ease", {move(1, 10, 0)}, false, 1, false);
    // Here the point is fine, but 31 is one past the last ease type, and a bad ease on the path
    // discards the whole pass.
    badPathEase.ease = 31;
    loadPaths({path("empty", {}, false, 1, false), path("still", {still, badEase}, false, 1, false), badPathEase,
               path("good", {move(1, 10, 0)}, false, 1, false)});
    ExtendParticleDataManager* m = manager();
    kx::ParticleNode* n = node();
    EXPECT_EQ(m->getPathAction("unknown", n), nullptr);
    EXPECT_EQ(m->getPathAction("good", nullptr), nullptr);
    EXPECT_EQ(m->getPathAction("empty", n), nullptr);
    EXPECT_EQ(m->getPathAction("still", n), nullptr);
    EXPECT_EQ(m->getPathAction("bad_path_ease", n), nullptr);
    EXPECT_NE(m->getPathAction("good", n), nullptr);

    // Unknown: the node stays put; known without a pass: placed, nothing runs.
    n->setPosition(1, 2);
    m->runPathToNode("unknown", n);
    EXPECT_EQ(n->getPosition(), engine::Vec2(1, 2));
    // The path is known, so the node goes from (1, 2) to its base (100, 50) even though there is
    // no action to start.
    m->runPathToNode("empty", n);
    EXPECT_EQ(n->getPosition(), engine::Vec2(100, 50));
    EXPECT_EQ(n->getActionByTag(ExtendParticleDataManager::kPathActionTag), nullptr);
    // A null node must be accepted quietly; the check is that the call returns.
    m->runPathToNode("good", nullptr);
}

TEST_F(PathTest, ARepeatedPassRepeatsTheSameRandomValues) {
    loadPaths({path("same", {move(1, 10, 0, 4)}, false, 3, false), path("fresh", {move(1, 10, 0, 4)}, false, 3, true)});
    // A fixed seed makes the drawn distances the same in every run, so the comparison of the
    // passes below cannot change by chance.
    engine::RandomHelper::seed(3);
    struct Case {
        const char* name;
        bool independent;
    };
    for (Case c : {Case{"same", false}, Case{"fresh", true}}) {
        SCOPED_TRACE(c.name);
        kx::ParticleNode* n = node();
        manager()->runPathToNode(c.name, n);
        ASSERT_NE(n->getActionByTag(ExtendParticleDataManager::kPathActionTag), nullptr);
        // One pass more than the paths have, to see that the node stands still during the fourth.
        const std::vector<float> xs = xsAfterPasses(n, 4, 1);
        EXPECT_FLOAT_EQ(xs[0], 100);
        std::vector<float> steps;
        for (int i = 1; i <= 3; ++i) {
            // The distance of a single pass. It stays between 6 and 14 for "fresh" as well, so a
            // rebuilt pass of a counted path goes on from where the last one ended and does not
            // return to the base.
            steps.push_back(xs[i] - xs[i - 1]);
            EXPECT_GE(steps.back(), 6 - 1e-3f);
            EXPECT_LT(steps.back(), 14 + 1e-3f);
        }
        EXPECT_NEAR(xs[4], xs[3], 1e-4f);  // three passes, then it stops
        // Without the rebuild the random values are drawn once and the three distances agree; with
        // it every pass draws its own.
        const bool allSame = std::fabs(steps[0] - steps[1]) < 1e-3f && std::fabs(steps[1] - steps[2]) < 1e-3f;
        EXPECT_EQ(allSame, !c.independent);
        n->removeFromParent();
    }
}

TEST_F(PathTest, LoopingPathsRepeatOrStartAgainFromTheBase) {
    Writer::Path again = path("again", {move(0.5, 10, 0)}, true, 0, true);
    // An offset of 5 with a variance of 2 puts each start between 103 and 107 for the base at x
    // 100.
    again.offset = {5, 0, 0};
    again.offsetVariance = {2, 0, 0};
    loadPaths({path("onward", {move(0.5, 10, 0)}, true, 0, false), again});

    // Not rebuilt: one pass for ever, each from where the last ended.
    kx::ParticleNode* onward = node();
    manager()->runPathToNode("onward", onward);
    const std::vector<float> xs = xsAfterPasses(onward, 3, 0.5f);
    // Three passes of 10 add up, from 100 to 130; there is no return to the base in this form.
    EXPECT_NEAR(xs[3], 130, 1e-3f);

    // Rebuilt: each pass starts at the base plus a new offset.
    kx::ParticleNode* n = node();
    manager()->runPathToNode("again", n);
    float high = 0;
    std::vector<float> starts{n->getPositionX()};
    // Five seconds in steps of an eighth, with a pass taking half a second. The path moves toward
    // larger x, so a fall in x marks the start of a new pass.
    for (int frame = 0; frame < 40; ++frame) {
        const float before = n->getPositionX();
        harness.step(1, 0.125f);
        high = std::max(high, n->getPositionX());
        if (n->getPositionX() < before) starts.push_back(n->getPositionX());
    }
    EXPECT_GE(starts.size(), 4u);
    for (float x : starts) {
        EXPECT_GE(x, 103);
        EXPECT_LT(x, 107);
    }
    // The largest start, 107, plus one move of 10. Offsets that piled up from pass to pass would
    // go beyond it.
    EXPECT_LT(high, 117 + 1e-3f);
}

TEST_F(PathTest, APassThatTakesNoTimeRunsOnceAFrame) {
    // With a duration of 0 an endless path could go round without end inside one frame. The event
    // counts the passes: 10 frames must give about 10 calls, with some room for the starting
    // frames.
    Writer::PathPoint instant = move(0, 1, 0);
    instant.events = {{6, "tick", 0, 0, ""}};
    // listen() just notes the callback and load() hands it to the manager after clearing it, so
    // listening has to come before loading.
    listen(6);
    loadPaths({path("spin", {instant}, true, 0, false), path("spin_again", {instant}, true, 0, true)});
    for (const char* name : {"spin", "spin_again"}) {
        SCOPED_TRACE(name);
        fired.clear();
        kx::ParticleNode* n = node();
        manager()->runPathToNode(name, n);
        harness.step(10);
        EXPECT_GE(fired.size(), 8u);
        EXPECT_LE(fired.size(), 10u);
        n->removeFromParent();
    }
}

TEST_F(PathTest, PathEventsCallTheirCallbacksWithThePlaceOfTheNode) {
    listen(0);
    listen(1);
    Writer::PathPoint p = move(0.5, 10, 0);
    // The events of a point are called in their order. Id 9 has no callback and is passed over
    // without stopping the others.
    p.events = {{0, "sound", 0, 0, ""}, {1, "spawn", 0, 0, ""}, {9, "nobody", 0, 0, ""}};
    // A kind 3 point gives no movement and takes its events with it. Its second is not waited for
    // either: the events of p arrive within the first two frames.
    Writer::PathPoint skipped = move(1, 10, 0);
    skipped.kind = 3;
    skipped.events = {{1, "left out", 0, 0, ""}};
    loadPaths({path("events", {skipped, p}, false, 1, false)});

    engine::Node* holder = engine::Node::create();
    holder->setPosition(100, 40);
    scene->addChild(holder);
    kx::ParticleNode* effect = kx::ParticleNode::create();
    effect->setPosition(10, 0);
    effect->setTargetNode(effect);
    holder->addChild(effect);
    kx::ParticleNode* n = kx::ParticleNode::create();
    n->setBasePosition(engine::Vec3(5, 5, 0));
    n->setTargetNode(effect);
    effect->addChild(n);

    manager()->runPathToNode("events", n);
    harness.step(2, 0.1f);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].text1, "sound");
    EXPECT_EQ(fired[0].x, 0.f);
    EXPECT_EQ(fired[0].y, 0.f);
    EXPECT_EQ(fired[0].node, n);
    EXPECT_EQ(fired[0].target, effect);
    // The node's origin, in the space of its target's parent.
    EXPECT_EQ(fired[1].text1, "spawn");
    // The effect's (10, 0) plus the node's (5, 5) is (15, 5). The holder's own (100, 40) is left
    // out, because the place is meant for a child of the holder.
    EXPECT_FLOAT_EQ(fired[1].x, 15);
    EXPECT_FLOAT_EQ(fired[1].y, 5);

    // On a node that is no effect node: (0, 0) and no target.
    fired.clear();
    engine::Node* plain = engine::Node::create();
    scene->addChild(plain);
    // getPathAction() also accepts a plain node, but it only builds the pass; the caller has to
    // run it.
    engine::FiniteTimeAction* pass = manager()->getPathAction("events", plain);
    ASSERT_NE(pass, nullptr);
    plain->runAction(pass);
    harness.step(2, 0.1f);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_TRUE(fired[1].x == 0.f && fired[1].y == 0.f && fired[1].target == nullptr);
}

TEST_F(PathTest, PointsSpawnTheirRotationScaleAndSkew) {
    // A distance of 0 leaves the node at its base during the first second, so the curve after it
    // starts at (100, 50).
    Writer::PathPoint p = move(1, 0, 0);
    p.rotateEnabled = true;
    p.rotateRelative = true;
    p.rotate = {0, 0, 90};
    p.scaleEnabled = true;
    p.scale = {2, 3, 1};
    p.skewEnabled = true;
    p.skewX = 10;
    // Kind 1 is a cubic curve whose control points and end are relative to its start. Halfway, x
    // is 3/8 x 20 + 1/8 x 20 = 10 and y is 3/8 x 10 + 3/8 x 10 = 7.5, giving (110, 57.5).
    Writer::PathPoint curve;
    curve.kind = 1;
    curve.duration = 1;
    curve.target = {20, 0, 0};
    curve.control1 = {0, 10, 0};
    curve.control2 = {20, 10, 0};
    loadPaths({path("shape", {p, curve}, false, 1, false)});
    kx::ParticleNode* n = node();
    n->setSkewX(5);
    manager()->runPathToNode("shape", n);
    harness.step(1, 0.25f);
    harness.stepSeconds(1, 0.25f);
    EXPECT_NEAR(n->getRotation(), 90, 1e-3f);
    EXPECT_NEAR(n->getScaleX(), 2, 1e-4f);
    EXPECT_NEAR(n->getScaleY(), 3, 1e-4f);
    EXPECT_NEAR(n->getSkewX(), 15, 1e-3f);  // a skew-by
    harness.stepSeconds(0.5f, 0.25f);
    EXPECT_NEAR(n->getPositionX(), 110, 1e-3f);  // halfway along the curve
    EXPECT_NEAR(n->getPositionY(), 57.5f, 1e-3f);
    harness.stepSeconds(0.5f, 0.25f);
    EXPECT_NEAR(n->getPositionX(), 120, 1e-3f);
    EXPECT_NEAR(n->getPositionY(), 50, 1e-3f);
}

TEST(PathText, PointsAreParsedFromText) {
    kx::PathData p;
    // Four points are there beforehand to show that parsing replaces the list instead of adding to
    // it.
    p.points.resize(4);
    // Fields: kind, duration, variance, ease, target x y z, ...
    p.parseStringToPathPointData("0&1.5&0.5&21&10&20|1&2||abc&x&&7");
    // "|" separates points and "&" separates fields. The empty part between the two "|" in a row
    // makes no point, so four parts give three.
    ASSERT_EQ(p.points.size(), 3u);
    EXPECT_EQ(p.points[0].kind, 0);
    EXPECT_FLOAT_EQ(p.points[0].duration, 1.5f);
    EXPECT_FLOAT_EQ(p.points[0].durationVariance, 0.5f);
    EXPECT_EQ(p.points[0].easeType, 21);
    EXPECT_FLOAT_EQ(p.points[0].target.x, 10);
    EXPECT_FLOAT_EQ(p.points[0].target.y, 20);
    EXPECT_FLOAT_EQ(p.points[0].target.z, 0);
    EXPECT_EQ(p.points[1].kind, 1);
    // The text of this point ends after the duration; the fields it does not reach keep their
    // empty values.
    EXPECT_FLOAT_EQ(p.points[1].duration, 2);
    EXPECT_FALSE(p.points[1].rotateEnabled);
    // What does not parse is 0.
    EXPECT_EQ(p.points[2].kind, 0);
    EXPECT_EQ(p.points[2].duration, 0.f);
    // An empty field, unlike an empty point, keeps its place: the 7 is still read as the fourth
    // field, the ease.
    EXPECT_EQ(p.points[2].easeType, 7);

    // Every field, then two events; a kind beyond a byte reads as no movement.
    std::string full = "300&1&0&0";
    // Six groups of x, y and z: the target, the first and the second control point, each followed
    // by its variance. The number in a field is its place, so the last z reads 18.
    for (int i = 0; i < 18; ++i) full += "&" + std::to_string(i + 1);  // target .. second control variance
    full += "&1&1&13&0&0&45&0&0&1";   // rotation: relative, enabled, ease, angles, variances
    full += "&2&1&0&2&2&1&0&0&0";     // scale: relative "2" is false
    full += "&0&1&0&4&5&0.5&0.25";    // skew
    full += "&2&7&pop&3&0.5&t&1&spawn&-1&2&";
    p.parseStringToPathPointData(full);
    ASSERT_EQ(p.points.size(), 1u);
    // A reference into the list, which holds until the next parse replaces the points.
    const kx::PathPointData& q = p.points[0];
    EXPECT_EQ(q.kind, -1);
    EXPECT_FLOAT_EQ(q.target.x, 1);
    EXPECT_FLOAT_EQ(q.control2Variance.z, 18);
    EXPECT_TRUE(q.rotateRelative && q.rotateEnabled);
    EXPECT_EQ(q.rotateEase, 13);
    EXPECT_FLOAT_EQ(q.rotate.z, 45);
    EXPECT_FLOAT_EQ(q.rotateVariance.z, 1);
    EXPECT_FALSE(q.scaleRelative);
    EXPECT_TRUE(q.scaleEnabled);
    EXPECT_FLOAT_EQ(q.scale.x, 2);
    EXPECT_TRUE(q.skewEnabled);
    EXPECT_FLOAT_EQ(q.skewY, 5);
    EXPECT_FLOAT_EQ(q.skewVarianceY, 0.25f);
    ASSERT_EQ(q.events.size(), 2u);
    EXPECT_EQ(q.events[0].getCallbackId(), 7);
    EXPECT_EQ(q.events[0].text1, "pop");
    EXPECT_EQ(q.events[0].intParam, 3);
    EXPECT_FLOAT_EQ(q.events[0].floatParam, 0.5f);
    EXPECT_EQ(q.events[0].text2, "t");
    EXPECT_EQ(q.events[1].text1, "spawn");
    // The closing "&" supplies this empty fifth field; an event needs all five to count as whole.
    EXPECT_EQ(q.events[1].text2, "");

    // An event count beyond the fields there are gives the whole events only.
    std::string fields = "0";
    // 47 fields come before the event count. After the count of 9 there are five fields for one
    // event and a single field of a second, which is dropped.
    for (int i = 1; i < 47; ++i) fields += "&0";
    p.parseStringToPathPointData(fields + "&9&1&a&0&0&b&2");
    ASSERT_EQ(p.points.size(), 1u);
    EXPECT_EQ(p.points[0].events.size(), 1u);
    // Empty text clears the point left by the parse before.
    p.parseStringToPathPointData("");
    EXPECT_TRUE(p.points.empty());
}
