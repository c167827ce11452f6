// Running effects built from their records: layer and emitter counting, the
// finish and the deferred removal, reset on show, the positioned form,
// sub-emitters riding on particles, death effects and the spawn event.
#include <algorithm>
#include <cmath>

#include "EmitterFixture.h"
#include "orvelCore/effects/ParticleGroup.h"
#include "orvelCore/effects/ParticleLayer.h"

using namespace particle_test;

namespace {

// A record under effect "fx" and the given layer that finishes after one
// life of `duration` seconds, its particles living 0.1 s.
Writer::Record finishing(const std::string& layer, const std::string& name, double duration, bool remove) {
    Writer::Record r = record(name);
    // Replaces the path set by record(), whose middle part is fixed as "layer": a layer named "a"
    // looks for its emitter "quick" at "fx\a\quick".
    r.namePath = "fx\\" + layer + "\\" + name;
    r.loopForever = false;
    r.loopCount = 1;
    r.duration = duration;
    r.removeWhenFinished = remove;
    // The short life keeps the finish close to the duration: with 0.2 s of emission the last
    // particle is dead at about 0.3 s.
    setLine(r, line(TL::TL_LIFE, 0.1));
    return r;
}

// The names must match the last part of the records' name paths. The emitters start without
// children; a test that wants sub-emitters adds them to the returned layer.
Writer::Layer layerOf(const std::string& name, std::vector<std::string> emitters) {
    Writer::Layer l;
    l.name = name;
    for (auto& e : emitters) l.emitters.push_back({e, 0, 0, 0, "", {}});
    return l;
}

}  // namespace

class GroupTest : public EmitterTest {
protected:
    // Loads a file whose first effect is "fx", placed at (40, 30) with z order 2. Tests that
    // expect another place or order thereby show that the record's own values were overridden.
    void loadEffect(std::vector<Writer::Layer> layers, std::vector<Writer::Record> records,
                    std::vector<Writer::Effect> more = {}) {
        Writer::File f;
        Writer::Effect fx;
        fx.name = "fx";
        fx.x = 40;
        fx.y = 30;
        fx.zOrder = 2;
        fx.layers = std::move(layers);
        f.effects.push_back(fx);
        for (auto& e : more) f.effects.push_back(e);
        f.records = std::move(records);
        load(f);
    }
};

// A live layer count of 0 does not by itself take an effect out: nothing finishes here, so after
// 30 frames the group is still visible and in the scene.
TEST_F(GroupTest, AnEffectWithoutLayersCountsNothingAndStays) {
    loadEffect({}, {});
    kx::ParticleGroup* fx = manager()->createParticleGroupByName("fx");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(manager()->createParticleGroupByName("nope"), nullptr);
    scene->addChild(fx);
    EXPECT_EQ(fx->getName(), "fx");
    EXPECT_EQ(fx->getPosition(), engine::Vec2(40, 30));
    EXPECT_EQ(fx->getLocalZOrder(), 2);
    // A group is its own target node, and its layers get the group as theirs.
    EXPECT_EQ(fx->getTargetNode(), fx);
    EXPECT_EQ(fx->getLiveLayerCount(), 0);
    EXPECT_EQ(fx->getLayerCount(), 0);
    EXPECT_FALSE(fx->isRunning());
    harness.step(30);
    EXPECT_EQ(fx->getParent(), scene);
    EXPECT_TRUE(fx->isVisible());
}

// With particles living 0.1 s, "quick" is over at about 0.3 s and "slow" at about 0.7 s, which
// leaves a gap to look at one layer without the other.
TEST_F(GroupTest, TwoLayersLeaveOnlyAfterBothEmittersRemovedThemselves) {
    loadEffect({layerOf("a", {"quick"}), layerOf("b", {"slow"})},
               {finishing("a", "quick", 0.2, true), finishing("b", "slow", 0.6, true)});
    kx::ParticleGroup* fx = manager()->createParticleGroupByName("fx");
    ASSERT_NE(fx, nullptr);
    // The scene's removal would otherwise drop the last reference, and the check of getParent()
    // after it needs a live object. The release at the end balances this.
    fx->retain();
    scene->addChild(fx);
    EXPECT_EQ(fx->getLayerCount(), 2);
    EXPECT_EQ(fx->getEmittingLayerCount(), 2);
    EXPECT_TRUE(fx->isRunning());
    ASSERT_NE(fx->getLayer("a"), nullptr);
    EXPECT_EQ(fx->getLayer("a")->getNamePath(), "fx\\a");
    EXPECT_EQ(fx->getLayer("a")->getTargetNode(), fx);

    int completed = 0, removed = 0;
    // The emitting count has already fallen to 0 when this runs, so a callback may read the
    // group's counts as final.
    fx->setCompletionCallback([&](kx::ParticleGroup* g) {
        EXPECT_EQ(g, fx);
        EXPECT_EQ(g->getEmittingLayerCount(), 0);
        ++completed;
    });
    // Completion comes before removal, and both have been called by the time the group is seen
    // hidden.
    fx->setRemovalCallback([&](kx::ParticleGroup*) {
        EXPECT_EQ(completed, 1);
        ++removed;
    });

    // The quick layer is done and gone while the slow one still emits.
    harness.stepSeconds(0.45f);
    // The layer can still be looked up after its emitter has gone; it has merely stopped counting
    // as live.
    EXPECT_EQ(fx->getLayer("a")->getPresentEmitterCount(), 0);
    EXPECT_EQ(fx->getLiveLayerCount(), 1);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(fx->isVisible());

    // Then the slow one: hidden at once, out of the scene a turn later.
    int frames = 0;
    while (fx->isVisible() && frames++ < 120) harness.step(1);
    // The limit of 120 frames ends the loop when the effect never hides, so that a failure shows
    // here instead of as a hang.
    ASSERT_FALSE(fx->isVisible());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(removed, 1);
    // Hiding and leaving are separate steps: the group is still a child in the frame that hides
    // it, and the next frame detaches it.
    EXPECT_EQ(fx->getParent(), scene);
    harness.step(1);
    EXPECT_EQ(fx->getParent(), nullptr);
    fx->release();
}

TEST_F(GroupTest, ARemovalQueuedForADestroyedEffectDoesNothing) {
    loadEffect({layerOf("a", {"quick"})}, {finishing("a", "quick", 0.1, true)});
    kx::ParticleGroup* fx = manager()->createParticleGroupByName("fx");
    ASSERT_NE(fx, nullptr);
    scene->addChild(fx);
    int frames = 0;
    while (fx->isVisible() && frames++ < 120) harness.step(1);
    ASSERT_FALSE(fx->isVisible());
    // Counted while the hidden effect is still a child, so one less at the end means it left once
    // and the queued removal took nothing else with it.
    const size_t children = scene->getChildren().size();
    // Unlike the test before, nothing retains the group, so fx must not be used after this call.
    fx->removeFromParent();  // the last reference: destroyed before the queue runs
    harness.step(2);
    EXPECT_EQ(scene->getChildren().size(), children - 1);
}

TEST_F(GroupTest, EmittersThatStayFinishButKeepTheEffectInTheScene) {
    // The emitter's record has removal switched off. It finishes, which completes the group, but
    // it stays present, so the layer never empties and the removal does not start.
    loadEffect({layerOf("a", {"stay"})}, {finishing("a", "stay", 0.1, false)});
    kx::ParticleGroup* fx = manager()->createParticleGroupByName("fx");
    scene->addChild(fx);
    int completed = 0;
    fx->setCompletionCallback([&](kx::ParticleGroup*) { ++completed; });
    harness.stepSeconds(1.f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(fx->isRunning());
    EXPECT_EQ(fx->getParent(), scene);
    EXPECT_TRUE(fx->isVisible());

    // Showing it again restarts every emitter and counts it as emitting.
    fx->setVisible(false);
    // The restart happens inside this call: the elapsed time and the particle count are checked as
    // 0 before another frame is stepped.
    fx->setVisible(true);
    EXPECT_TRUE(fx->isRunning());
    ParticleSystemExtend* e = fx->getLayer("a")->getEmitter("stay");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->getElapsed(), 0.f);
    EXPECT_EQ(e->getParticleCount(), 0);
    harness.step(1);
    EXPECT_GT(e->getParticleCount(), 0);
    harness.stepSeconds(1.f);
    // The completion callback stays set after its first call, so each finished run adds one.
    EXPECT_EQ(completed, 2);
}

// This form registers no layers by name, so the layer counts read 0 and getLayers() is empty. The
// live count is still 1, and the effect leaves once that layer is done.
TEST_F(GroupTest, ThePositionedFormCountsNoLayersButStillLeaves) {
    loadEffect({layerOf("a", {"quick"})}, {finishing("a", "quick", 0.1, true)});
    kx::ParticleGroup* fx = manager()->createParticleGroupByName("fx", 7, 9);
    ASSERT_NE(fx, nullptr);
    fx->retain();
    scene->addChild(fx);
    // The given place replaces the record's (40, 30), both as the position and as the base
    // position.
    EXPECT_EQ(fx->getPosition(), engine::Vec2(7, 9));
    EXPECT_EQ(fx->getBasePosition(), engine::Vec3(7, 9, 0));
    EXPECT_EQ(fx->getLayerCount(), 0);
    EXPECT_EQ(fx->getEmittingLayerCount(), 0);
    EXPECT_EQ(fx->getLiveLayerCount(), 1);
    EXPECT_TRUE(fx->getLayers().empty());
    harness.stepSeconds(1.f);
    EXPECT_EQ(fx->getParent(), nullptr);
    fx->release();
}

TEST_F(GroupTest, PausingReachesEveryEmitterOnce) {
    // Five seconds each, so neither emitter can finish and go. The flags are read without stepping
    // a frame, which means the pause must reach the emitters within the call.
    loadEffect({layerOf("a", {"e1", "e2"})}, {finishing("a", "e1", 5, false), finishing("a", "e2", 5, false)});
    kx::ParticleGroup* fx = manager()->createParticleGroupByName("fx");
    scene->addChild(fx);
    fx->setPauseEmissions(true);
    for (auto& [name, e] : fx->getLayer("a")->getEmitters()) EXPECT_TRUE(e->isPaused()) << name;
    fx->setPauseEmissions(false);
    for (auto& [name, e] : fx->getLayer("a")->getEmitters()) EXPECT_FALSE(e->isPaused()) << name;
}

TEST_F(GroupTest, SubEmittersRideOnTheirParticleSlots) {
    Writer::Layer l = layerOf("a", {"stars"});
    // The child is described by a record of its own, found under its parent emitter's path. That
    // is why the path from finishing(), "fx\a\trail", is replaced below by "fx\a\stars\trail".
    l.emitters[0].children.push_back({"trail", 0, 0, 0, "", {}});
    Writer::Record stars = finishing("a", "stars", 5, false);
    // The capacity decides how many sub-emitters are made: one per particle slot, here 4, whether
    // or not a particle lives there yet.
    stars.totalParticles = 4;
    setLine(stars, line(TL::TL_MAX_COUNT, 4));
    setLine(stars, line(TL::TL_LIFE, 0.5));
    setLine(stars, line(TL::TL_SPEED, 100));
    Writer::Record trail = finishing("a", "trail", 5, false);
    trail.namePath = "fx\\a\\stars\\trail";
    loadEffect({l}, {stars, trail});
    kx::ParticleGroup* fx = manager()->createParticleGroupByName("fx");
    scene->addChild(fx);
    ParticleSystemExtend* e = fx->getLayer("a")->getEmitter("stars");
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->getSubEmitters().count("trail"), 1u);
    const auto& subs = e->getSubEmitters().at("trail");
    ASSERT_EQ(subs.size(), 4u);
    for (ParticleSystemExtend* s : subs) {
        // A sub-emitter waits paused until a particle is born in its slot.
        EXPECT_TRUE(s->isPaused());
        EXPECT_EQ(s->getNamePath(), "fx\\a\\stars\\trail");
        EXPECT_EQ(s->getParent(), e);
    }

    harness.step(1);
    ASSERT_GE(e->getParticleCount(), 1);
    EXPECT_FALSE(subs[0]->isPaused());
    harness.step(5);
    // Both places are in the same space, because the sub-emitter is a child of the emitter that
    // holds the particles.
    EXPECT_EQ(subs[0]->getPosition(), engine::Vec2(e->getParticleData().posx[0], e->getParticleData().posy[0]));
    EXPECT_GT(subs[0]->getParticleCount(), 0);

    // Growing past the capacity extends the list.
    e->setTotalParticles(9);
    // The list is kept as long as the capacity: going from 4 to 9 adds five sub-emitters.
    EXPECT_EQ(e->getSubEmitters().at("trail").size(), 9u);
}

TEST_F(GroupTest, EachDyingParticleSpawnsItsDeathEffectOnce) {
    Writer::Record r = record("dies");
    r.deathEffectName = "boom";
    r.totalParticles = 3;
    r.duration = 100;
    // Having no layers, "boom" never finishes, so the spawned groups stay as children and can be
    // counted.
    Writer::Effect boom;
    boom.name = "boom";
    Writer::File f;
    f.effects.push_back(boom);
    f.records = {r};
    load(f);
    TestEmitter* e = add("dies");
    ASSERT_NE(e, nullptr);
    e->addParticles(3);
    ASSERT_EQ(e->getParticleCount(), 3);
    auto& d = e->data();
    // Each slot gets a place of its own: (10, -5), (20, -10) and (30, -15). With slots 0 and 2
    // dead, the particle at x 20 must end up in slot 0.
    for (int i = 0; i < 3; ++i) {
        d.posx[i] = 10.f * (i + 1);
        d.posy[i] = -5.f * (i + 1);
    }
    d.timeToLive[0] = 0.f;
    d.timeToLive[2] = 0.f;
    e->removeDead();
    EXPECT_EQ(e->getParticleCount(), 1);
    EXPECT_EQ(d.posx[0], 20.f);
    std::vector<engine::Vec2> at;
    for (engine::Node* child : e->getChildren())
        if (child->getTag() == kx::ParticleGroup::kSpawnedEffectTag) {
            EXPECT_EQ(child->getName(), "boom");
            at.push_back(child->getPosition());
        }
    // Sorted because the order of the spawns follows the order of the removal, which need not be
    // that of the slots.
    std::sort(at.begin(), at.end(), [](const engine::Vec2& a, const engine::Vec2& b) { return a.x < b.x; });
    EXPECT_EQ(at, (std::vector<engine::Vec2>{{10, -5}, {30, -15}}));
}

TEST_F(GroupTest, TheSpawnEventAddsTheEffectBesideItsTarget) {
    loadEffect({}, {});
    // No listen() was called in this test, so the callback under id 1 is the one the manager
    // brings itself.
    auto spawn = manager()->getGlobleParticleEventCallBack(1);
    ASSERT_TRUE(spawn);
    engine::Node* target = engine::Node::create();
    scene->addChild(target, 3);
    const size_t before = scene->getChildren().size();
    // An unknown effect name and a null target are both ignored without adding a node.
    spawn(1, "nope", 0, 0, "", target, target, 5, 6);
    spawn(1, "fx", 0, 0, "", target, nullptr, 5, 6);
    EXPECT_EQ(scene->getChildren().size(), before);
    spawn(1, "fx", 0, 0, "", target, target, 5, 6);
    engine::Node* fx = scene->getChildByTag(kx::ParticleGroup::kSpawnedEffectTag);
    ASSERT_NE(fx, nullptr);
    // One above the target's z order of 3, not the record's 2; the place likewise comes from the
    // event and not from the record.
    EXPECT_EQ(fx->getLocalZOrder(), 4);
    EXPECT_EQ(fx->getPosition(), engine::Vec2(5, 6));
}

TEST_F(GroupTest, TheBuiltInTestEffectRuns) {
    manager()->clear();
    manager()->initTestData();
    kx::ParticleGroup* fx = manager()->createParticleGroupByName("test1");
    ASSERT_NE(fx, nullptr);
    scene->addChild(fx);
    harness.step(20);
    ParticleSystemExtend* e = fx->getLayer("layer1")->getEmitter("emitter1");
    ASSERT_NE(e, nullptr);
    EXPECT_GT(e->getParticleCount(), 0);
    EXPECT_EQ(e->getSubEmitters().at("child1").size(), 10u);
}

TEST_F(GroupTest, ADeathPausesItsSubEmitterAndTradesItWithTheLastSlot) {
    Writer::Record parent = record("p");
    // The capacity is 3 but at most 2 particles live, so the third sub-emitter has no particle and
    // shows the paused state.
    parent.totalParticles = 3;
    parent.duration = 100;
    parent.colorMode = 1;  // the colour stays
    setLine(parent, line(TL::TL_MAX_COUNT, 2));
    setLine(parent, line(TL::TL_ANGLE, 30));
    setLine(parent, line(TL::TL_SPEED, 50));
    // Colours are written as 0 to 255 and held as 0 to 1: 51 / 255 = 0.2 and 153 / 255 = 0.6.
    setLine(parent, line(TL::TL_START_COLOR_R, 51));
    setLine(parent, line(TL::TL_START_COLOR_G, 102));
    setLine(parent, line(TL::TL_START_COLOR_B, 153));
    setLine(parent, line(TL::TL_START_COLOR_A, 255));
    Writer::Record child = record("c");
    child.namePath = "fx\\layer\\p\\c";
    child.duration = 100;
    child.colorMode = 1;
    child.flags105[4] = true;  // parent angle
    child.flags105[5] = true;  // parent speed
    child.flags105[6] = true;  // parent colour
    load({parent, child});
    TestEmitter* e = add("p");
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->addParticleSystem({"c"}, 0));
    // A second list under the same name and a name without a record are refused, and the first
    // list is left as it was.
    EXPECT_FALSE(e->addParticleSystem({"c"}, 0));
    EXPECT_FALSE(e->addParticleSystem({"missing"}, 0));
    // A copy, since a death reorders the emitter's own list and the checks below need the order
    // from before.
    std::vector<ParticleSystemExtend*> subs = e->getSubEmitters().at("c");
    ASSERT_EQ(subs.size(), 3u);

    e->addParticles(2);
    EXPECT_FALSE(subs[0]->isPaused());
    EXPECT_FALSE(subs[1]->isPaused());
    EXPECT_TRUE(subs[2]->isPaused());

    // The child's births take the parent particle's angle, speed and colour.
    harness.step(1);
    ASSERT_GT(subs[0]->getParticleCount(), 0);
    const ParticleDataExtend& cd = subs[0]->getParticleData();
    EXPECT_NEAR(std::atan2(cd.dirY[0], cd.dirX[0]) * 180 / 3.14159265, 30, 0.01);
    EXPECT_NEAR(std::hypot(cd.dirX[0], cd.dirY[0]), 50, 0.01);
    EXPECT_NEAR(cd.colorR[0], 0.2, 1e-4);
    EXPECT_NEAR(cd.colorB[0], 0.6, 1e-4);

    // Slot 0 dies: its sub-emitter pauses but keeps its particles and trades
    // places with the last slot's, which moves with its particle.
    const int last = e->getParticleCount() - 1;
    // With a single live particle slot 0 would be the last slot too, and there would be nothing to
    // trade.
    ASSERT_GE(last, 1);
    const int childParticles = subs[0]->getParticleCount();
    e->data().timeToLive[0] = 0.f;
    e->removeDead();
    const auto& now = e->getSubEmitters().at("c");
    // With two live particles last is 1, so the two sub-emitters simply change places.
    EXPECT_EQ(now[0], subs[static_cast<size_t>(last)]);
    EXPECT_EQ(now[static_cast<size_t>(last)], subs[0]);
    EXPECT_TRUE(subs[0]->isPaused());
    EXPECT_FALSE(now[0]->isPaused());
    EXPECT_EQ(subs[0]->getParticleCount(), childParticles);

    // A new birth in that slot starts the paused one again.
    e->addParticles(1);
    // The death lowered the live count by one, so the new particle lands in slot last, where the
    // paused sub-emitter now sits.
    EXPECT_FALSE(now[static_cast<size_t>(last)]->isPaused());
}
