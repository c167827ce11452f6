#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/sched/Scheduler.h"

using engine::Scheduler;

namespace {

struct TimerCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    std::vector<float> dts;
    std::vector<float> expectedCallDts;  // what each call received
    std::vector<int> callsAfterFrame;    // calls so far after each frame
};

class TimerTableTest : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerTableTest, FiresOnCarriedTime) {
    const TimerCase& c = GetParam();
    Scheduler s;
    int target = 0;
    std::vector<float> got;
    s.schedule([&](float dt) { got.push_back(dt); }, &target, c.interval, c.repeat, c.delay, false, "t");
    for (size_t i = 0; i < c.dts.size(); ++i) {
        s.update(c.dts[i]);
        EXPECT_EQ(int(got.size()), c.callsAfterFrame[i]) << "after frame " << i;
    }
    ASSERT_EQ(got.size(), c.expectedCallDts.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.expectedCallDts[i]);
}

INSTANTIATE_TEST_SUITE_P(
    Scheduler, TimerTableTest,
    ::testing::Values(
        // 1 s interval with uneven frames: carried remainder keeps the rate.
        TimerCase{"uneven", 1.f, Scheduler::REPEAT_FOREVER, 0.f, {0.7f, 0.7f, 0.7f, 0.7f, 0.7f},
                  {1.f, 1.f, 1.f}, {0, 1, 2, 2, 3}},
        // A long frame covering several intervals fires once per interval.
        TimerCase{"catch-up", 0.25f, Scheduler::REPEAT_FOREVER, 0.f, {1.0f}, {0.25f, 0.25f, 0.25f, 0.25f}, {4}},
        // repeat 2 = three calls in all, the first after the delay.
        TimerCase{"delay+repeat", 0.5f, 2, 1.f, {0.6f, 0.6f, 0.3f, 0.3f, 0.5f, 1.f}, {1.f, 0.5f, 0.5f},
                  {0, 1, 2, 2, 3, 3}},
        // Interval 0: every frame with that frame's dt.
        TimerCase{"every-frame", 0.f, 1, 0.f, {0.1f, 0.3f, 0.2f}, {0.1f, 0.3f}, {1, 2, 2}},
        // Once after a delay.
        TimerCase{"once", 0.f, 0, 0.5f, {0.2f, 0.2f, 0.2f, 0.2f}, {0.5f}, {0, 0, 1, 1}}),
    [](const ::testing::TestParamInfo<TimerCase>& i) {
        std::string n = i.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Float frame times that add up to a timer's time fire it in that frame, as
// an action of that duration ends in it: a 1 s timer at 60 frames a second
// fires in frame 60, not 61, and keeps that rate.
TEST(SchedulerTest, TimersFireInTheFrameWhereTheirTimeHasPassed) {
    struct Case {
        float dt;
        float seconds;
        int frames;  // frames of dt that make up `seconds`
    };
    const Case cases[] = {{1.f / 60.f, 1.f, 60},  {1.f / 60.f, 0.3f, 18}, {1.f / 60.f, 3.f, 180},
                          {1.f / 30.f, 1.5f, 45}, {0.05f, 2.f, 40},       {0.1f, 5.f, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << ", " << c.seconds << " s");
        Scheduler s;
        int target = 0;
        int frame = 0, onceAt = -1;
        std::vector<int> intervalAt;
        s.schedule([&](float) { onceAt = frame; }, &target, 0.f, 0, c.seconds, false, "once");
        s.schedule([&](float) { intervalAt.push_back(frame); }, &target, c.seconds, 9, 0.f, false, "every");
        for (frame = 1; frame <= 10 * c.frames + 5; ++frame) s.update(c.dt);
        EXPECT_EQ(onceAt, c.frames);
        ASSERT_EQ(intervalAt.size(), 10u);
        for (int k = 0; k < 10; ++k) EXPECT_EQ(intervalAt[k], (k + 1) * c.frames) << "call " << k;
    }
    // An interval shorter than the allowance still uses up time: a frame of
    // 100 intervals calls it about 100 times, and the frame ends.
    Scheduler s;
    int target = 0, calls = 0;
    s.schedule([&](float) { ++calls; }, &target, 1e-6f, Scheduler::REPEAT_FOREVER, 0.f, false, "tiny");
    s.update(1e-4f);
    EXPECT_NEAR(calls, 100, 1);
}

TEST(SchedulerTest, UpdatesByPriorityThenTimersThenSystem) {
    Scheduler s;
    std::vector<std::string> order;
    int a, b, c, d, e;
    s.scheduleUpdate(&a, 5, false, [&](float) { order.push_back("p5"); });
    s.scheduleUpdate(&b, Scheduler::PRIORITY_SYSTEM, false, [&](float) { order.push_back("system"); });
    s.scheduleUpdate(&c, 0, false, [&](float) { order.push_back("p0a"); });
    s.schedule([&](float) { order.push_back("timer"); }, &d, 0.f, false, "k");
    s.scheduleUpdate(&e, -3, false, [&](float) { order.push_back("p-3"); });
    int f;
    s.scheduleUpdate(&f, 0, false, [&](float) { order.push_back("p0b"); });
    s.update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"p-3", "p0a", "p0b", "p5", "timer", "system"}));
}

TEST(SchedulerTest, ChangesDuringUpdateApplyFromNextFrame) {
    Scheduler s;
    int a, b, late;
    std::vector<std::string> calls;
    s.scheduleUpdate(&a, 0, false, [&](float) {
        calls.push_back("a");
        s.unscheduleUpdate(&b);  // b is after a: not called in this frame
        s.schedule([&](float) { calls.push_back("late"); }, &late, 0.f, false, "late");
    });
    s.scheduleUpdate(&b, 1, false, [&](float) { calls.push_back("b"); });
    s.update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    calls.clear();
    s.update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "late"}));
}

TEST(SchedulerTest, TimerUnschedulingItselfAndOthersForTarget) {
    Scheduler s;
    int t;
    int calls = 0, other = 0;
    s.schedule(
        [&](float) {
            ++calls;
            s.unscheduleAllForTarget(&t);
        },
        &t, 0.f, false, "self");
    s.schedule([&](float) { ++other; }, &t, 0.f, false, "other");
    s.update(0.1f);
    s.update(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other, 0);
    EXPECT_FALSE(s.isScheduled("other", &t));
}

TEST(SchedulerTest, PauseResumeAndTimeScale) {
    Scheduler s;
    int t;
    float total = 0;
    s.scheduleUpdate(&t, 0, false, [&](float dt) { total += dt; });
    s.pauseTarget(&t);
    EXPECT_TRUE(s.isTargetPaused(&t));
    s.update(1.f);
    EXPECT_EQ(total, 0.f);
    // A schedule added while paused stays paused with the target.
    int timerCalls = 0;
    s.schedule([&](float) { ++timerCalls; }, &t, 0.f, false, "k");
    s.update(1.f);
    EXPECT_EQ(timerCalls, 0);
    s.resumeTarget(&t);
    s.setTimeScale(0.5f);
    s.update(1.f);
    EXPECT_FLOAT_EQ(total, 0.5f);
    EXPECT_EQ(timerCalls, 1);
    s.setTimeScale(-2.f);  // refused as a negative rate: counts as 0
    s.update(1.f);
    EXPECT_FLOAT_EQ(total, 0.5f);
}

TEST(SchedulerTest, PauseStateEndsWithTheTargetsLastEntry) {
    Scheduler s;
    int t;
    int calls = 0;
    s.pauseTarget(&t);  // nothing scheduled: no state to pause
    s.schedule([&](float) { ++calls; }, &t, 0.f, false, "a");
    s.update(0.1f);
    EXPECT_EQ(calls, 1);
    s.pauseTarget(&t);
    s.unscheduleAllForTarget(&t);
    EXPECT_FALSE(s.isTargetPaused(&t));
    s.schedule([&](float) { ++calls; }, &t, 0.f, false, "b");
    s.update(0.1f);
    EXPECT_EQ(calls, 2);
    // A replaced update keeps the target's pause state.
    s.pauseTarget(&t);
    s.scheduleUpdate(&t, 0, false, [&](float) { calls += 10; });
    s.update(0.1f);
    EXPECT_EQ(calls, 2);
}

TEST(SchedulerTest, RescheduleSameKeyKeepsOneTimer) {
    Scheduler s;
    int t;
    int calls = 0;
    s.schedule([&](float) { ++calls; }, &t, 1.f, false, "k");
    s.schedule([&](float) { calls += 100; }, &t, 0.5f, false, "k");
    s.update(0.5f);
    EXPECT_EQ(calls, 1);  // first callback kept, the interval changed
    s.unschedule("k", &t);
    s.update(5.f);
    EXPECT_EQ(calls, 1);
}

TEST(SchedulerTest, EngineThreadQueueIsFifoAcrossThreadsAndDefersNested) {
    Scheduler s;
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) s.performFunctionInEngineThread([&order, i] { order.push_back(i); });
    });
    worker.join();
    s.performFunctionInEngineThread([&] {
        order.push_back(1000);
        s.performFunctionInEngineThread([&] { order.push_back(2000); });
    });
    s.runFunctionsFromEngineThread();
    ASSERT_EQ(order.size(), 101u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
    EXPECT_EQ(order.back(), 1000);
    s.runFunctionsFromEngineThread();
    EXPECT_EQ(order.back(), 2000);
}

TEST(SchedulerTest, ConcurrentQueueingWhileRunning) {
    Scheduler s;
    std::atomic<int> ran{0};
    std::atomic<bool> stop{false};
    std::thread producer([&] {
        for (int i = 0; i < 2000; ++i) s.performFunctionInEngineThread([&] { ++ran; });
        stop = true;
    });
    while (!stop) s.runFunctionsFromEngineThread();
    producer.join();
    s.runFunctionsFromEngineThread();
    EXPECT_EQ(ran.load(), 2000);
}

}  // namespace
