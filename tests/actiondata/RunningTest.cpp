// Building, caching and running the actions of ids: prototypes, clones,
// factories, tags, wrappers and the initial node state.
#include <string>
#include <vector>

#include "actiondata/ActionDataFixture.h"
#include "engine/actions/ActionInstant.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace actiondata_test;

namespace {

// Nodes made by newNode() belong to the fixture, which holds one reference on each until the test
// ends, so a node needs no parent here. The ids used in the tests are positions in the list given
// to load(), counted from 0; each entry there pairs an initial state with a root action.
class Running : public ActionDataTest {
protected:
    Running() { director.runScene(); }

    engine::Node* newNode() {
        auto* n = engine::Node::create();
        n->setPosition(100, 50);
        nodes.push_back(n);
        // The matching release() is in the destructor and goes through nodes, so a node that is
        // retained must also be in that list.
        n->retain();
        return n;
    }
    // Actions are stopped first, so none still runs on a node when the fixture gives up its
    // reference.
    ~Running() override {
        for (auto* n : nodes) {
            n->stopAllActions();
            n->release();
        }
    }
    std::vector<engine::Node*> nodes;
};

// Sets the two offsets and leaves the other fields as they are; a caller can fill in more before
// loading.
Writer::InitialState offsetBy(int x, int y) {
    Writer::InitialState s;
    s.offsetX = x;
    s.offsetY = y;
    return s;
}

}  // namespace

TEST_F(Running, APrototypeIsBuiltOnceAndHandedOutAsClones) {
    ASSERT_TRUE(load({{{}, sequence({delay(0.25), delay(0.5)})}}));
    auto* first = data.getGameActionBy(0);
    auto* second = data.getGameActionBy(0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_FLOAT_EQ(first->getDuration(), 0.75f);
    EXPECT_FLOAT_EQ(second->getDuration(), 0.75f);
    // Two requests, one build: the sequence factory ran once and the delay factory once for each
    // of the two children. Both results are copies of the same kept prototype.
    EXPECT_EQ(calls[kSequence], 1);
    EXPECT_EQ(calls[kDelay], 2);
    EXPECT_EQ(data.getCachedActionCount(), 1u);
}

TEST_F(Running, IdsThatGiveNoAction) {
    // The delay child is there to be counted: it has a factory although its parent has none.
    const Writer::Node unbuilt{kUnbuilt, {}, {delay(1)}, {}};
    ASSERT_TRUE(load({{{}, {}},                        // no action stored
                      {{}, unbuilt},                   // a root type without factory
                      {{}, sequence({unbuilt})}}));    // a sequence of nothing
    struct Case {
        int id;
        const char* what;
    };
    for (const Case& c : std::vector<Case>{{-1, "below the table"}, {0, "no action"}, {1, "no factory"},
                                           {2, "empty sequence"}, {3, "beyond the table"}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(data.getGameActionBy(c.id), nullptr);
        // A failed build is not kept, so the second request goes through the whole build again and
        // has to fail in the same way.
        EXPECT_EQ(data.getGameActionBy(c.id), nullptr);
    }
    EXPECT_EQ(data.getCachedActionCount(), 0u) << "nothing is kept";
    // Ids 1 and 2 contain one delay each and are requested twice, 2 x 2 = 4. Children are
    // therefore built even when the type above them has no factory.
    EXPECT_EQ(calls[kDelay], 4) << "a tree without action is built again on each request";

    log.clear();
    EXPECT_EQ(data.getGameActionBy(kx::GameActionID_None), nullptr);
    EXPECT_TRUE(log.contains("InvalidValue Used"));
    log.clear();
    // Neither a typed id beyond the table nor a plain int of -1 puts the message in the log.
    data.getGameActionBy(static_cast<kx::GameActionID>(5));
    data.getGameActionBy(-1);
    EXPECT_FALSE(log.contains("InvalidValue Used")) << "only the typed none is reported";
}

TEST_F(Running, ChildrenWithoutActionAreDroppedFromTheList) {
    // Type -1, a type without factory and a type beyond the table, between
    // two delays.
    ASSERT_TRUE(load({{{}, sequence({delay(1), Writer::Node{-1, {}, {}, {}}, Writer::Node{kUnbuilt, {}, {}, {}}, Writer::Node{40, {}, {}, {}}, delay(2)})}}));
    // Loading keeps all five children; the three that give no action drop out only when the id is
    // built.
    ASSERT_EQ(data.getControlActions()[0].action.children.size(), 5u);
    auto* action = data.getGameActionBy(0);
    ASSERT_NE(action, nullptr);
    // One sequence was built, and its factory received just the two delays, 1 + 2 = 3 s.
    EXPECT_EQ(childCounts, (std::vector<size_t>{2}));
    EXPECT_FLOAT_EQ(action->getDuration(), 3.f);
}

TEST_F(Running, RegisteringATypeAgainReplacesItsFactory) {
    ASSERT_TRUE(load({{{}, delay(1)}}));
    int replaced = 0;
    // The replacement comes after loading but before the first request. The factory is looked up
    // when the prototype is built, so it still takes effect, and 9 s instead of the stored 1 s
    // shows which one ran.
    data.registActionCreaterFunc(kDelay, [&](const kx::ActionData&, const Children&) {
        ++replaced;
        return engine::DelayTime::create(9.f);
    });
    auto* action = data.getGameActionBy(0);
    ASSERT_NE(action, nullptr);
    EXPECT_FLOAT_EQ(action->getDuration(), 9.f);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(calls[kDelay], 0);
}

TEST_F(Running, ASecondFileAppendsItsIdsAndClearingFirstReplacesTheFirstFile) {
    ASSERT_TRUE(load({{{}, delay(0.25)}}));
    // This request puts the prototype of id 0 in the cache before the second file arrives.
    ASSERT_NE(data.getGameActionBy(0), nullptr);
    ASSERT_TRUE(load({{{}, delay(2)}}));
    // The second file's only entry lands behind the first file's and so becomes id 1.
    ASSERT_EQ(data.getControlActions().size(), 2u);
    EXPECT_FLOAT_EQ(data.getGameActionBy(0)->getDuration(), 0.25f) << "the first file's id 0 stays";
    EXPECT_FLOAT_EQ(data.getGameActionBy(1)->getDuration(), 2.f);

    // The table, the types, the prototypes and the float pool have to go together: a prototype
    // left behind would answer for id 0 with 0.25 s after the next load.
    data.clear();
    EXPECT_TRUE(data.getControlActions().empty());
    EXPECT_TRUE(data.getActionTypes().empty());
    EXPECT_EQ(data.getCachedActionCount(), 0u);
    EXPECT_EQ(data.getFloatPoolSize(), 0u);
    EXPECT_EQ(data.getGameActionBy(0), nullptr);

    ASSERT_TRUE(load({{{}, delay(2)}}));
    ASSERT_EQ(data.getControlActions().size(), 1u);
    auto* action = data.getGameActionBy(0);
    ASSERT_NE(action, nullptr) << "the factories stay registered";
    EXPECT_FLOAT_EQ(action->getDuration(), 2.f);
    EXPECT_EQ(data.getActionTypes().size(), testTypes().size());
    // One float, the 2 s just loaded; the earlier files have left nothing in the pool.
    EXPECT_EQ(data.getFloatPoolSize(), 1u);
}

TEST_F(Running, TagsAndWrappers) {
    ASSERT_TRUE(load({{{}, delay(1)}}));
    auto* untagged = newNode();
    // A tag of -1 means none: the action keeps INVALID_TAG and is found under it, while 0 and 100
    // find nothing.
    data.runActionByNode(untagged, 0, -1);
    ASSERT_EQ(untagged->getNumberOfRunningActions(), 1u);
    for (int tag : {0, 100}) EXPECT_EQ(untagged->getActionByTag(tag), nullptr) << tag;
    ASSERT_NE(untagged->getActionByTag(engine::Action::INVALID_TAG), nullptr);
    EXPECT_EQ(untagged->getActionByTag(engine::Action::INVALID_TAG)->getTag(), engine::Action::INVALID_TAG);

    auto* tagged = newNode();
    data.runActionByNode(tagged, 0, 100);
    auto* running = tagged->getActionByTag(100);
    ASSERT_NE(running, nullptr);
    // Unlike -1, 0 is an ordinary tag.
    data.runActionByNode(tagged, 0, 0);
    EXPECT_NE(tagged->getActionByTag(0), nullptr);

    auto* wrapped = newNode();
    engine::FiniteTimeAction* given = nullptr;
    // The wrapper gets the clone and hands back the action to run, which is also the one that
    // receives the tag. Here 1 s of clone and 2 s of delay give 3 s.
    data.runActionByNodeBy(
        wrapped, 0,
        [&](engine::FiniteTimeAction* a) {
            given = a;
            return engine::Sequence::create({a, engine::DelayTime::create(2.f)});
        },
        7);
    auto* ran = dynamic_cast<engine::FiniteTimeAction*>(wrapped->getActionByTag(7));
    ASSERT_NE(ran, nullptr);
    EXPECT_NE(ran, given) << "what the wrapper returns runs";
    EXPECT_FLOAT_EQ(ran->getDuration(), 3.f);

    auto* refused = newNode();
    // A wrapper that returns null cancels the run, though the id has an action.
    data.runActionByNodeBy(refused, 0, [](engine::FiniteTimeAction*) { return nullptr; }, 1);
    EXPECT_EQ(refused->getNumberOfRunningActions(), 0u);
    data.runActionByNodeBy(refused, 0, nullptr, -1);
    EXPECT_EQ(refused->getNumberOfRunningActions(), 1u) << "an empty wrapper runs the clone itself";
    data.runActionByNode(nullptr, 0, 1);  // nothing to run on
}

TEST_F(Running, TheInitialStateIsAppliedOnEveryRun) {
    Writer::InitialState full = offsetBy(10, 0);
    full.scaleX = 0.5;
    full.scaleY = 1.5;
    full.rotationX = 15;
    full.rotationY = -20;
    full.rotationZ = 45;
    full.r = 1;
    full.g = 2;
    full.b = 3;
    full.a = 64;
    // Id 0 has a state and an action, id 1 only a state, id 2 only an action.
    ASSERT_TRUE(load({{full, delay(1)}, {offsetBy(-5, 7), {}}, {{}, delay(1)}}));

    auto* node = newNode();
    data.runActionByNode(node, 0, -1);
    // The second run adds the offset to the current position, 100 + 10 + 10 = 120. Scale,
    // rotation, colour and opacity are set outright, so the scale stays 0.5 and does not become
    // 0.25.
    data.runActionByNode(node, 0, -1);
    EXPECT_EQ(node->getPosition(), engine::Vec2(120, 50)) << "the offset adds up run after run";
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.5f);
    EXPECT_EQ(node->getRotation3D(), engine::Vec3(15, -20, 45));
    EXPECT_EQ(node->getColor(), engine::Color3B(1, 2, 3));
    EXPECT_EQ(node->getOpacity(), 64);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);

    // An id without action still gets its state; one without state keeps the node.
    auto* other = newNode();
    data.runActionByNode(other, 1, -1);
    EXPECT_EQ(other->getPosition(), engine::Vec2(95, 57));
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    // The false result says that there was no state to apply; it does not keep the action of id 2
    // from running.
    EXPECT_FALSE(data.setInitDataTo(other, 2));
    data.runActionByNode(other, 2, -1);
    EXPECT_EQ(other->getPosition(), engine::Vec2(95, 57));
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);

    for (int id : {-1, 3}) {
        data.runActionByNode(other, id, -1);
        EXPECT_FALSE(data.setInitDataTo(other, id));
    }
    EXPECT_FALSE(data.setInitDataTo(nullptr, 0));
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(other->getPosition(), engine::Vec2(95, 57));
}

TEST_F(Running, TheRunActionMovesTheNode) {
    // The running clone really steps on the node: the sequence's delays end
    // after their total time.
    ASSERT_TRUE(load({{{}, sequence({delay(0.1), delay(0.1)})}}));
    auto* node = newNode();
    // Time has to pass for this action, so the node joins the running scene first.
    director.runScene()->addChild(node);
    data.runActionByNode(node, 0, 3);
    director.stepSeconds(0.1f);
    EXPECT_NE(node->getActionByTag(3), nullptr);
    // With this, 0.25 s have been stepped for an action of 0.2 s. The extra time leaves room for
    // the first step, which only starts the action.
    director.stepSeconds(0.15f);
    EXPECT_EQ(node->getActionByTag(3), nullptr);
}
