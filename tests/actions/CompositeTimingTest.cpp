// Timing of interval actions and of the composites built from them, stepped
// directly (no target needed: delays, calls and composites never touch it).

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "ProgressProbe.h"

using namespace engine;

namespace {

using Probe = ProgressProbe;

class CompositeTiming : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::getInstance()->clear(); }

    // Steps the action until it is done (at most `limit` steps) and returns
    // the number of steps taken, or -1.
    static int runToEnd(Action* a, float dt, int limit = 10000) {
        a->startWithTarget(nullptr);
        for (int i = 1; i <= limit; ++i) {
            a->step(dt);
            if (a->isDone()) return i;
        }
        return -1;
    }
};

TEST_F(CompositeTiming, DelayThenCallFiresInTheFrameWhereTheDelayHasPassed) {
    // First step only starts the sequence; the call fires at the first step
    // whose accumulated dt (after the first) reaches 0.3 s.
    struct Case {
        float dt;
        int fireStep;
    } cases[] = {{0.1f, 4}, {1.f / 60.f, 19}, {1.f / 30.f, 10}, {0.07f, 6}, {0.15f, 3},
                 {0.3f, 2},  {0.5f, 2},        {0.02f, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        std::vector<int> firedAt;
        int stepNo = 0;
        auto* seq = Sequence::create({DelayTime::create(0.3f), CallFunc::create([&] { firedAt.push_back(stepNo); })});
        seq->startWithTarget(nullptr);
        for (stepNo = 1; stepNo <= 100 && !seq->isDone(); ++stepNo) seq->step(c.dt);
        ASSERT_EQ(firedAt.size(), 1u);
        EXPECT_EQ(firedAt[0], c.fireStep);
        EXPECT_EQ(stepNo - 1, c.fireStep);  // and the sequence ends in that step
    }
}

TEST_F(CompositeTiming, FirstStepStartsAndTheEndAppliesExactlyOne) {
    std::vector<float> log;
    Probe* p = Probe::create(1.f, &log);
    p->startWithTarget(nullptr);
    for (float dt : {0.5f, 0.3f, 0.3f, 0.3f, 0.3f}) {
        p->step(dt);
        if (p->isDone()) break;
    }
    // 0 (start), 0.3, 0.6, 0.9, then 1.2 s clamps to exactly 1.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0], 0.f);
    EXPECT_NEAR(log[1], 0.3f, 1e-6);
    EXPECT_NEAR(log[3], 0.9f, 1e-6);
    EXPECT_EQ(log[4], 1.f);
    EXPECT_TRUE(p->isDone());
}

TEST_F(CompositeTiming, ZeroDurationActionsCompleteAtTheirFirstStep) {
    int calls = 0;
    auto call = [&] { return CallFunc::create([&] { ++calls; }); };
    struct Case {
        const char* name;
        FiniteTimeAction* action;
        int calls;
    } cases[] = {
        {"delay 0", DelayTime::create(0.f), 0},
        {"negative delay", DelayTime::create(-2.f), 0},
        {"empty sequence", Sequence::create(std::vector<FiniteTimeAction*>{}), 0},
        {"sequence of calls", Sequence::create({call(), call()}), 2},
        {"sequence with null", Sequence::create({call(), nullptr, call()}), 2},
        {"spawn of calls", Spawn::create({call(), call(), call()}), 3},
        {"repeat of a call", Repeat::create(call(), 4), 4},
        {"repeat zero times", Repeat::create(call(), 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        EXPECT_EQ(runToEnd(c.action, 0.016f), 1);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(CompositeTiming, SequenceCarriesLeftoverTimeIntoTheNextChild) {
    std::vector<float> a, b;
    auto* seq = Sequence::create({Probe::create(0.25f, &a), Probe::create(0.25f, &b)});
    seq->startWithTarget(nullptr);
    seq->step(0.f);   // start
    seq->step(0.3f);  // 0.05 s into the second child
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a.back(), 1.f);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NEAR(b[0], 0.2f, 1e-5);
    seq->step(0.2f);
    EXPECT_TRUE(seq->isDone());
    EXPECT_EQ(b.back(), 1.f);
}

TEST_F(CompositeTiming, TheLastCallRunsWhenChildDurationsSumAboveTheFloatDuration) {
    // 0.5f - 0.03f * 8 and 0.3f - 0.03f * 8 sum (in double) a hair above the
    // float duration of the sequence: the call at the end must still run.
    for (int row = 0; row < 10; ++row) {
        const float j = static_cast<float>(row);
        int calls = 0;
        auto* seq = Sequence::create({DelayTime::create(0.5f - 0.03f * j), DelayTime::create(0.3f - 0.03f * j),
                                      CallFunc::create([&] { ++calls; })});
        EXPECT_GT(runToEnd(seq, 1.f / 60.f), 0) << row;
        EXPECT_EQ(calls, 1) << "row " << row;
    }
}

TEST_F(CompositeTiming, SequenceSkipsAChildShorterThanAFrame) {
    std::vector<float> a, b, c;
    auto* seq = Sequence::create({Probe::create(0.1f, &a), Probe::create(0.05f, &b), Probe::create(0.1f, &c)});
    seq->startWithTarget(nullptr);
    seq->step(0.f);
    seq->step(0.2f);  // past both the first and the second child
    EXPECT_EQ(a.back(), 1.f);
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b.back(), 1.f);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_NEAR(c[0], 0.5f, 1e-5);
}

TEST_F(CompositeTiming, SpawnEndsWithItsLongestChildAndFinishesShorterOnesOnce) {
    std::vector<float> s, l;
    auto* sp = Spawn::create({Probe::create(0.2f, &s), Probe::create(0.4f, &l)});
    EXPECT_FLOAT_EQ(sp->getDuration(), 0.4f);
    EXPECT_EQ(runToEnd(sp, 0.1f), 5);
    EXPECT_EQ(l.back(), 1.f);
    // The short child: 0, 0.5, then 1 once (not again while the long one runs).
    ASSERT_EQ(s.size(), 3u);
    EXPECT_NEAR(s[1], 0.5f, 1e-5);
    EXPECT_EQ(s[2], 1.f);
}

TEST_F(CompositeTiming, RepeatCounts) {
    struct Case {
        unsigned times;
        float dt;
        int steps;
    } cases[] = {{3, 0.05f, 7}, {3, 0.1f, 4}, {1, 0.25f, 2}, {5, 0.3f, 3}, {2, 1.f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.times << " x " << c.dt);
        int calls = 0;
        auto* r = Repeat::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}), c.times);
        EXPECT_EQ(runToEnd(r, c.dt), c.steps);
        EXPECT_EQ(calls, static_cast<int>(c.times));
        EXPECT_EQ(r->getCompletedLoops(), c.times);
    }
}

TEST_F(CompositeTiming, RepeatForeverRestartsWithTheLeftoverTime) {
    int calls = 0;
    auto* rf = RepeatForever::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}));
    rf->startWithTarget(nullptr);
    rf->step(0.f);
    for (int i = 0; i < 20; ++i) rf->step(0.05f);  // 1 s
    EXPECT_EQ(calls, 10);
    EXPECT_FALSE(rf->isDone());
    rf->step(0.25f);  // 2.5 loops in one frame: one restart per frame at most
    EXPECT_EQ(calls, 12);
}

TEST_F(CompositeTiming, RepeatForeverOfAnInstantRunsOncePerFrame) {
    int calls = 0;
    auto* rf = RepeatForever::create(CallFunc::create([&] { ++calls; }));
    rf->startWithTarget(nullptr);
    for (int i = 0; i < 5; ++i) rf->step(0.1f);
    EXPECT_EQ(calls, 5);
}

TEST_F(CompositeTiming, RepeatForeverInsideCompositesKeepsRunning) {
    int loops = 0, after = 0;
    auto forever = [&] {
        return RepeatForever::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++loops; })}));
    };
    // In a sequence it takes over when reached; later children never run.
    auto* seq = Sequence::create({DelayTime::create(0.2f), forever(), CallFunc::create([&] { ++after; })});
    EXPECT_TRUE(seq->repeatsForever());
    EXPECT_EQ(runToEnd(seq, 0.1f, 13), -1);  // 1.2 s: 0.2 s wait, then 10 loops
    EXPECT_EQ(loops, 10);
    EXPECT_EQ(after, 0);

    // In a spawn it runs beside the finite children.
    loops = 0;
    std::vector<float> log;
    auto* sp = Spawn::create({forever(), Probe::create(0.3f, &log)});
    EXPECT_EQ(runToEnd(sp, 0.1f, 11), -1);
    EXPECT_EQ(loops, 10);
    EXPECT_EQ(log.back(), 1.f);
}

TEST_F(CompositeTiming, ClonesRunIndependentlyOfTheirOriginal) {
    std::vector<std::string> log;
    auto* seq = Sequence::create({CallFunc::create([&] { log.push_back("a"); }), DelayTime::create(0.2f),
                                  CallFunc::create([&] { log.push_back("b"); })});
    auto* copy = seq->clone();
    ASSERT_NE(copy, seq);
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.2f);
    seq->startWithTarget(nullptr);
    seq->step(0.f);
    EXPECT_EQ(runToEnd(copy, 0.1f), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b"}));
}

TEST_F(CompositeTiming, ReverseOfASequencePlaysItsChildrenBackwards) {
    std::vector<std::string> log;
    auto* seq = Sequence::create({CallFunc::create([&] { log.push_back("a"); }), DelayTime::create(0.2f),
                                  CallFunc::create([&] { log.push_back("b"); })});
    auto* rev = seq->reverse();
    ASSERT_NE(rev, nullptr);
    EXPECT_FLOAT_EQ(rev->getDuration(), 0.2f);
    rev->startWithTarget(nullptr);
    rev->step(0.f);
    EXPECT_EQ(log, std::vector<std::string>{"b"});
    rev->step(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));

    // A repeat of a spawn reverses to the same shape.
    auto* rep = Repeat::create(Spawn::create({DelayTime::create(0.1f), DelayTime::create(0.3f)}), 2)->reverse();
    ASSERT_NE(rep, nullptr);
    EXPECT_FLOAT_EQ(rep->getDuration(), 0.6f);
}

TEST_F(CompositeTiming, BadStepTimesCountAsZero) {
    std::vector<float> log;
    Probe* p = Probe::create(1.f, &log);
    p->startWithTarget(nullptr);
    p->step(0.f);
    p->step(-5.f);
    p->step(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(p->isDone());
    EXPECT_EQ(log, (std::vector<float>{0.f, 0.f, 0.f}));
    Speed* s = Speed::create(Probe::create(1.f, &log), 2.f);
    EXPECT_EQ(runToEnd(s, 0.25f), 3);
}

TEST_F(CompositeTiming, AnEndlessDelayHoldsTheRestOfASequence) {
    // An infinite (or absurdly long) duration must neither finish at once
    // nor let the children after it run.
    for (float d : {std::numeric_limits<float>::infinity(), 1e30f}) {
        SCOPED_TRACE(d);
        int calls = 0;
        auto* seq = Sequence::create({DelayTime::create(d), CallFunc::create([&] { ++calls; })});
        EXPECT_EQ(runToEnd(seq, 1000.f, 50), -1);
        EXPECT_EQ(calls, 0);
    }
}

}  // namespace
