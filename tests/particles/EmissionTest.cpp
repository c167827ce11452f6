// Emission over an emitter's lives: continuous rates, bursts, loops and the
// finish, emitter-life and particle-life events, the class statics and the
// particle total.
#include <cmath>
#include <limits>

#include "EmitterFixture.h"

using namespace particle_test;

TEST_F(EmitterTest, ContinuousEmissionGivesOneParticleAtOnceThenTheRate) {
    // Capacity 10, at most 10 particles living 2.5 s: a birth every 0.25 s.
    Writer::Record r = record("rate");
    r.totalParticles = 10;
    setLine(r, line(TL::TL_MAX_COUNT, 10));
    setLine(r, line(TL::TL_LIFE, 2.5));
    r.duration = 100;
    load({r});
    TestEmitter* e = add("rate");
    ASSERT_NE(e, nullptr);

    // The first update gives one even though it is shorter than the interval;
    // its debt is forgiven (the counter never goes below 0 before a birth).
    std::vector<int> counts;
    for (int frame = 1; frame <= 22; ++frame) {
        harness.step(1, 0.125f);
        counts.push_back(e->getParticleCount());
    }
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[7], 4);                // after 1 s
    EXPECT_EQ(counts[15] - counts[7], 4);   // 4 a second
    EXPECT_EQ(counts[17], 9);
    // The tenth is born as the first one's 2.5 s end; from then on a birth
    // fills each place a death leaves.
    EXPECT_EQ(counts[19], 9);
    for (int c : counts) EXPECT_LE(c, 10);
}

TEST_F(EmitterTest, BurstsRefillOnTheirIntervalOrEveryUpdate) {
    listen(4);
    Writer::Record timed = record("timed");
    timed.continuousEmission = false;
    timed.totalParticles = 6;
    timed.duration = 100;
    setLine(timed, line(TL::TL_MAX_COUNT, 4));
    setLine(timed, line(TL::TL_LIFE, 0.2));
    setLine(timed, line(TL::TL_BURST_INTERVAL, 0.5));
    // Without an interval, particles that die in the update of their birth:
    // each update's births show as 0 % particle events.
    Writer::Record every = record("every");
    every.continuousEmission = false;
    every.totalParticles = 4;
    every.duration = 100;
    setLine(every, line(TL::TL_MAX_COUNT, 4));
    setLine(every, line(TL::TL_LIFE, 0.1));
    every.particleEvents = {{4, 0, "born", 0, 0, ""}};
    load({timed, every});
    TestEmitter* t = add("timed");
    add("every");

    // With an interval: a burst of the maximum once the timer has reached it,
    // the timer counting the updates between.
    std::vector<int> births;
    int last = 0;
    for (int frame = 1; frame <= 16; ++frame) {
        fired.clear();
        harness.step(1, 0.125f);
        if (t->getParticleCount() > last) births.push_back(frame);
        last = t->getParticleCount();
        EXPECT_EQ(fired.size(), 4u) << frame;
    }
    EXPECT_EQ(births, (std::vector<int>{5, 10, 15}));
}

TEST_F(EmitterTest, LoopCountRunsLivesThenFinishesOnce) {
    struct Case {
        bool removeWhenFinished;
    };
    for (Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.removeWhenFinished);
        Writer::Record r = record("loops");
        r.loopForever = false;
        r.loopCount = 2;
        r.duration = 1;
        r.removeWhenFinished = c.removeWhenFinished;
        setLine(r, line(TL::TL_LIFE, 0.25));
        load({r});
        TestEmitter* e = add("loops");
        int finished = 0, removed = 0;
        e->setFinishedCallback([&] { ++finished; });
        e->setRemovedCallback([&] {
            ++removed;
            EXPECT_EQ(e->getParent(), scene);  // called before it leaves
        });
        e->retain();

        harness.step(8, 0.125f);  // elapsed 1.0: still the first life
        EXPECT_EQ(e->getLoopsDone(), 0);
        harness.step(1, 0.125f);
        EXPECT_EQ(e->getLoopsDone(), 1);
        EXPECT_FALSE(e->isPaused());
        harness.step(9, 0.125f);
        EXPECT_EQ(e->getLoopsDone(), 2);
        EXPECT_TRUE(e->isPaused());
        EXPECT_GT(e->getParticleCount(), 0);
        EXPECT_EQ(finished, 0);

        // Elapsed counts again; once past the duration with no particle left
        // the emitter finishes, once.
        harness.step(8, 0.125f);
        EXPECT_EQ(e->getParticleCount(), 0);
        EXPECT_EQ(finished, 0);
        harness.step(1, 0.125f);
        EXPECT_EQ(finished, 1);
        harness.step(20, 0.125f);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(removed, c.removeWhenFinished ? 1 : 0);
        EXPECT_EQ(e->getParent() == nullptr, c.removeWhenFinished);
        if (e->getParent()) e->removeFromParent();
        e->release();
    }
}

TEST_F(EmitterTest, AStoppedEmitterNeverFinishes) {
    Writer::Record r = record("stop");
    r.loopForever = false;
    r.duration = 0.5;
    r.removeWhenFinished = true;
    load({r});
    TestEmitter* e = add("stop");
    int finished = 0;
    e->setFinishedCallback([&] { ++finished; });
    harness.step(2, 0.1f);
    e->stopSystem();
    EXPECT_FALSE(e->isActive());
    EXPECT_TRUE(e->isPaused());
    EXPECT_EQ(e->getElapsed(), e->getDuration());
    harness.step(40, 0.1f);
    EXPECT_EQ(e->getParticleCount(), 0);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(e->getParent(), scene);
    // A reset starts it again.
    e->resetSystem();
    harness.step(1, 0.1f);
    EXPECT_GT(e->getParticleCount(), 0);
}

TEST_F(EmitterTest, ARemovedEmitterLivesUntilItsUpdateReturns) {
    Writer::Record r = record("gone");
    r.loopForever = false;
    r.duration = 0.1;
    r.removeWhenFinished = true;
    setLine(r, line(TL::TL_LIFE, 0.05));
    load({r});
    TestEmitter* e = add("gone");
    harness.step(3, 0.1f);
    ASSERT_EQ(e->getParent(), scene);
    ASSERT_EQ(e->getParticleCount(), 0);
    // Only the scene holds it: the update takes it out and the frame's pool
    // keeps it until the frame ends.
    e->update(0.1f);
    EXPECT_EQ(e->getParent(), nullptr);
    EXPECT_EQ(e->getReferenceCount(), 1u);
    EXPECT_TRUE(ParticleSystemExtend::getAllParticleSystems().empty());
    harness.step(1);
}

TEST_F(EmitterTest, EmitterLifeEventsFireOncePerLifeAtTheirPercent) {
    listen(7);
    Writer::Record r = record("events");
    r.duration = 1;
    r.emitterEvents = {{7, 0, "start", 0, 0, ""}, {7, 50, "half", 0, 0, ""}, {7, 100, "end", 0, 0, ""}};
    load({r});
    TestEmitter* e = add("events");
    auto texts = [&] {
        std::vector<std::string> out;
        for (const Fired& f : fired) out.push_back(f.text1);
        fired.clear();
        return out;
    };
    e->update(0.25f);  // 0 -> 25: the first update of a life fires 0 %
    EXPECT_EQ(texts(), (std::vector<std::string>{"start"}));
    e->update(0.25f);  // 25 -> 50: an event on the boundary fires here...
    EXPECT_EQ(texts(), (std::vector<std::string>{"half"}));
    e->update(0.f);  // ...and not again in an update of no time
    e->update(0.25f);
    EXPECT_TRUE(texts().empty());
    e->update(0.5f);  // 75 -> 125: the end, and a new life begins
    EXPECT_EQ(texts(), (std::vector<std::string>{"end"}));
    e->update(0.f);
    EXPECT_TRUE(texts().empty());
    e->update(0.5f);
    EXPECT_EQ(texts(), (std::vector<std::string>{"start", "half"}));
}

TEST_F(EmitterTest, EventsReachTheTargetsParentSpaceExceptForIdZero) {
    listen(0);
    listen(3);
    Writer::Record r = record("where");
    r.totalParticles = 1;
    r.emitterEvents = {{0, 0, "sound", 0, 0, ""}, {99, 0, "nobody", 0, 0, ""}, {3, 0, "spawn", 0, 0, ""}};
    r.particleEvents = {{3, 0, "particle", 0, 0, ""}};
    load({r});
    engine::Node* holder = engine::Node::create();
    holder->setPosition(100, 40);
    scene->addChild(holder);
    engine::Node* effect = engine::Node::create();
    effect->setPosition(10, 0);
    holder->addChild(effect);
    TestEmitter* e = TestEmitter::make("fx\\layer\\where");
    e->setPosition(5, 5);
    effect->addChild(e);
    e->setTargetNode(effect);

    e->update(0.1f);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0].text1, "sound");
    EXPECT_EQ(fired[0].x, 0.f);
    EXPECT_EQ(fired[0].y, 0.f);
    EXPECT_EQ(fired[0].node, e);
    EXPECT_EQ(fired[0].target, effect);
    // The emitter's origin, in the holder's space.
    EXPECT_EQ(fired[1].text1, "spawn");
    EXPECT_FLOAT_EQ(fired[1].x, 15.f);
    EXPECT_FLOAT_EQ(fired[1].y, 5.f);
    // The particle's position (it was born at the origin and moved nowhere yet).
    EXPECT_EQ(fired[2].text1, "particle");
    EXPECT_FLOAT_EQ(fired[2].x, 15.f);
    EXPECT_FLOAT_EQ(fired[2].y, 5.f);

    // Without a target every position is (0, 0); an id without a callback is skipped.
    fired.clear();
    e->setTargetNode(nullptr);
    e->resetSystem();
    e->update(0.1f);
    ASSERT_EQ(fired.size(), 3u);
    for (const Fired& f : fired) EXPECT_TRUE(f.x == 0.f && f.y == 0.f && !f.target);
}

TEST_F(EmitterTest, ParticleLifeEventsFireOncePerParticle) {
    listen(2);
    Writer::Record r = record("lives");
    r.totalParticles = 1;
    setLine(r, line(TL::TL_MAX_COUNT, 1));
    setLine(r, line(TL::TL_LIFE, 1));
    r.duration = 100;
    r.particleEvents = {{2, 0, "born", 0, 0, ""}, {2, 50, "half", 0, 0, ""}};
    load({r});
    TestEmitter* e = add("lives");
    e->update(0.25f);  // born and aged in the same update: 0 -> 25
    EXPECT_TRUE(e->isFull());
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].text1, "born");
    e->update(0.f);
    e->update(0.25f);  // 25 -> 50
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[1].text1, "half");
    e->update(0.25f);
    e->update(0.f);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(EmitterTest, AParticleBornWithoutLifeFiresNoEventAndChangesNothing) {
    listen(2);
    Writer::Record r = record("still");
    setLine(r, line(TL::TL_LIFE, 0));
    setLine(r, line(TL::TL_START_COLOR_R, 255));
    setLine(r, line(TL::TL_START_COLOR_A, 255));
    setLine(r, line(TL::TL_END_SIZE, 40));
    setLine(r, line(TL::TL_END_SPIN, 90));
    r.particleEvents = {{2, 0, "born", 0, 0, ""}};
    Writer::Record radius = r;
    radius.name = "still_radius";
    radius.namePath = "fx\\layer\\still_radius";
    radius.emitterMode = 1;
    setLine(radius, line(TL::TL_END_RADIUS, 30));
    load({r, radius});
    for (const char* name : {"still", "still_radius"}) {
        SCOPED_TRACE(name);
        TestEmitter* e = add(name);
        e->addParticles(1);
        const ParticleDataExtend& d = e->data();
        EXPECT_EQ(d.timeToLive[0], 0.f);
        for (float change : {d.deltaColorR[0], d.deltaColorA[0], d.deltaSize[0], d.deltaRotation[0], d.deltaRadius[0]})
            EXPECT_EQ(change, 0.f);
        e->update(0.1f);
        EXPECT_TRUE(fired.empty());
        EXPECT_EQ(e->getParticleCount(), 0);
    }
}

TEST_F(EmitterTest, ClassStaticsScaleTimePauseAndCount) {
    Writer::Record r = record("statics");
    r.continuousEmission = false;
    r.duration = 100;
    setLine(r, line(TL::TL_MAX_COUNT, 8));
    load({r});
    TestEmitter* e = add("statics");
    EXPECT_EQ(ParticleSystemExtend::getAllParticleSystems(), std::vector<ParticleSystemExtend*>{e});

    ParticleSystemExtend::globleTimeScale_ = 0.5f;
    harness.step(1, 0.2f);
    EXPECT_FLOAT_EQ(e->getElapsed(), 0.1f);

    ParticleSystemExtend::allPause_ = true;
    harness.step(1, 0.2f);
    EXPECT_FLOAT_EQ(e->getElapsed(), 0.1f);
    ParticleSystemExtend::pauseStepTime_ = 1;
    harness.step(1, 0.2f);
    EXPECT_FLOAT_EQ(e->getElapsed(), 0.2f);
    ParticleSystemExtend::allPause_ = false;

    // The factor applies to time line 0; a count that is not finite is 0.
    ParticleSystemExtend::setTotalParticleCountFactor(0.5f);
    e->resetSystem();
    harness.step(1, 0.1f);
    EXPECT_EQ(e->getParticleCount(), 4);
    for (float factor : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), -1.f}) {
        ParticleSystemExtend::setTotalParticleCountFactor(factor);
        e->resetSystem();
        harness.step(1, 0.1f);
        EXPECT_EQ(e->getParticleCount(), 0) << factor;
    }

    e->removeFromParent();
    EXPECT_TRUE(ParticleSystemExtend::getAllParticleSystems().empty());
}

TEST_F(EmitterTest, TotalParticlesGrowTheArraysAndRefuseTheImpossible) {
    Writer::Record r = record("total");
    r.totalParticles = 4;
    load({r});
    TestEmitter* e = add("total");
    EXPECT_EQ(e->getAllocatedParticles(), 4);
    EXPECT_EQ(e->getQuads().size(), 4u);
    EXPECT_EQ(e->getIndices().size(), 24u);

    e->setTotalParticles(12);
    EXPECT_EQ(e->getTotalParticles(), 12);
    EXPECT_EQ(e->getAllocatedParticles(), 12);
    EXPECT_EQ(e->getQuads().size(), 12u);
    EXPECT_EQ(e->getIndices()[6 * 11 + 3], 47);
    EXPECT_FLOAT_EQ(e->getEmissionRate(), 12.f);  // total / life

    // Lower: only the total changes; emission keeps the allocated capacity.
    e->setTotalParticles(3);
    EXPECT_EQ(e->getTotalParticles(), 3);
    EXPECT_EQ(e->getAllocatedParticles(), 12);

    e->setTotalParticles(-5);
    EXPECT_EQ(e->getTotalParticles(), 0);
    e->setTotalParticles(ParticleSystemExtend::kMaxParticles + 1);
    EXPECT_EQ(e->getTotalParticles(), 0);
    EXPECT_EQ(e->getAllocatedParticles(), 12);
    EXPECT_EQ(ParticleSystemQuadExtend::createWithTotalParticles(-1), nullptr);
    EXPECT_EQ(ParticleSystemQuadExtend::createWithTotalParticles(ParticleSystemExtend::kMaxParticles + 1), nullptr);
}

TEST_F(EmitterTest, ANamePathWithoutARecordBindsNothing) {
    load({record("known")});
    ParticleSystemQuadExtend* e = ParticleSystemQuadExtend::create();
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->initWithExtendParticalDataNamePath("fx\\layer\\unknown"));
    EXPECT_EQ(e->getNamePath(), "fx\\layer\\unknown");
    EXPECT_EQ(e->getExtendParticleData(), nullptr);
    scene->addChild(e);
    harness.step(5, 0.1f);
    EXPECT_EQ(e->getParticleCount(), 0);
    EXPECT_EQ(e->getDescription(), "<ParticleSystemQuadExtend | Tag = -1, Total Particles = 1>");
}

TEST_F(EmitterTest, LoadingTheDataSwitchesTheDebugOverlayOff) {
    ParticleSystemExtend::ParticleDebugShowOpacity = 50;
    load({record("any")});
    EXPECT_EQ(ParticleSystemExtend::ParticleDebugShowOpacity, 0);
}
