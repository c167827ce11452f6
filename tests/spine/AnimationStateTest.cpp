/*
 * Steps an animation state by fixed times on a sample skeleton and compares the listener log,
 * entry times and bone poses with expected ones. The fixture's frame() advances the state and then
 * applies it to the skeleton; its listener turns each notification into a line of text, and take()
 * hands over the lines and empties the log. Tests that run through a table call SetUp() again for
 * a new skeleton and state. The expectations rest on the sample data: swing lasts 1 s and turns
 * the arm steadily from 0 to 90 degrees, with the event hit in its first half and step in its
 * second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "SampleSkeleton.h"
#include "spine/Animation.h"
#include "spine/AnimationState.h"
#include "spine/Bone.h"
#include "spine/Event.h"
#include "spine/Skeleton.h"

using namespace spine;

namespace {

const char* typeName(EventType t) {
    switch (t) {
        case EventType_Start: return "start";
        case EventType_Interrupt: return "interrupt";
        case EventType_End: return "end";
        case EventType_Complete: return "complete";
        case EventType_Dispose: return "dispose";
        case EventType_Event: return "event";
    }
    return "?";
}

using Log = std::vector<std::string>;

class AnimationStateTest : public ::testing::Test {
public:
    // Also called by hand in the table tests. It replaces the skeleton and the state but not the
    // log, so lines not yet taken carry over.
    void SetUp() override {
        ASSERT_TRUE(s.data) << s.error;
        skeleton = std::make_unique<Skeleton>(s.data.get());
        state = std::make_unique<AnimationState>(s.data.get());
        // A key event adds its own name at the end, giving event swing hit; the other types pass
        // no event, giving a line such as complete swing.
        state->setListener([this](AnimationState*, EventType type, TrackEntry* entry, Event* event) {
            std::string line = std::string(typeName(type)) + " " + entry->getAnimation()->getName();
            if (event) line += " " + event->getData().getName();
            log.push_back(line);
        });
    }
    // The order matters: update moves the clocks, then apply poses the bones and reports keys at
    // the new time. frame(0) therefore applies the current time without moving it.
    void frame(float dt) {
        state->update(dt);
        state->apply(*skeleton);
    }
    Log take() { return std::exchange(log, {}); }

    // Declared before the skeleton and the state, which are built on a plain pointer to its data:
    // members are destroyed in reverse order, so the data goes last.
    sample::Loaded s;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
    Log log;
};

}  // namespace

TEST_F(AnimationStateTest, KeyFrameEventsFireOnceEachAlsoAcrossLoops) {
    state->setAnimation(0, "swing", true);
    EXPECT_EQ(take(), (Log{"start swing"}));
    Log all;
    // 0.125 has an exact binary form, so 8 steps make exactly one loop and 20 make two and a half;
    // the third loop therefore gets as far as hit but not step.
    for (int i = 0; i < 20; ++i) {  // 2.5 s in exact steps
        frame(0.125f);
        for (auto& l : take()) all.push_back(l);
    }
    // Events before the end of a loop come before its completion.
    EXPECT_EQ(all, (Log{"event swing hit", "event swing step", "complete swing", "event swing hit",
                        "event swing step", "complete swing", "event swing hit"}));
}

// A jump across the loop end is handled in parts: the keys left in the old loop, the completion,
// then the keys passed in the new one.
TEST_F(AnimationStateTest, OneLongFrameStillFiresEveryEventOfTheLoopItCrosses) {
    state->setAnimation(0, "swing", true);
    frame(0);
    frame(0.5f);
    take();
    frame(1.0f);  // 0.5 -> 1.5: the end of the first loop and the start of the second
    EXPECT_EQ(take(), (Log{"event swing step", "complete swing", "event swing hit"}));
}

TEST_F(AnimationStateTest, EventsCarryTheirKeyValues) {
    std::vector<std::tuple<std::string, int, float, std::string, float>> seen;
    state->setListener([&](AnimationState*, EventType type, TrackEntry*, Event* e) {
        if (type == EventType_Event)
            seen.emplace_back(e->getData().getName(), e->getIntValue(), e->getFloatValue(), e->getStringValue(),
                              e->getVolume());
    });
    state->setAnimation(0, "swing", false);
    frame(0);
    frame(1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_tuple(std::string("hit"), 7, 0.5f, std::string("boom"), 1.0f));
    EXPECT_EQ(seen[1], std::make_tuple(std::string("step"), 0, 0.0f, std::string(""), 0.0f));
}

TEST_F(AnimationStateTest, NonLoopingEntryCompletesOnceAndStays) {
    TrackEntry* e = state->setAnimation(0, "swing", false);
    ASSERT_NE(e, nullptr);
    // 12 steps of 0.25 s run 3 s, three times the length, and yet the completion is logged once
    // and the animation time stays at 1.
    for (int i = 0; i < 12; ++i) frame(0.25f);
    EXPECT_EQ(take(), (Log{"start swing", "event swing hit", "event swing step", "complete swing"}));
    EXPECT_EQ(state->getCurrent(0), e);
    EXPECT_TRUE(e->isComplete());
    EXPECT_FLOAT_EQ(e->getAnimationTime(), 1);
}

TEST_F(AnimationStateTest, ListenerOrderForReplaceAndClear) {
    struct Case {
        const char* name;
        // Takes the fixture so that the lambdas in the table can drive its state and push marker
        // lines into its log between phases.
        std::function<void(AnimationStateTest&)> run;
        Log expected;
    } cases[] = {
        {"replace after it was applied",
         [](AnimationStateTest& t) {
             t.state->setAnimation(0, "swing", false);
             t.frame(0.5f);
             // Swing has been applied, so it stays on as the entry being mixed out; its end and
             // dispose come in the frames after this call, behind the marker.
             t.state->setAnimation(0, "move", false);
             t.log.push_back("--");
             t.frame(0.1f);
             t.frame(0.1f);
         },
         {"start swing", "event swing hit", "interrupt swing", "start move", "--", "end swing", "dispose swing"}},
        {"replace before it was ever applied",
         [](AnimationStateTest& t) {
             t.state->setAnimation(0, "swing", false);
             // With nothing applied there is nothing to mix from, so swing ends and is disposed
             // before move starts, without a frame.
             t.state->setAnimation(0, "move", false);
         },
         {"start swing", "interrupt swing", "end swing", "dispose swing", "start move"}},
        {"clear with a queued entry",
         [](AnimationStateTest& t) {
             t.state->setAnimation(0, "swing", true);
             t.state->addAnimation(0, "move", false, 0);
             t.frame(0.1f);
             // The queued move never started, so it is disposed without an end.
             t.state->clearTrack(0);
         },
         {"start swing", "end swing", "dispose swing", "dispose move"}},
        {"clear every track",
         [](AnimationStateTest& t) {
             t.state->setAnimation(0, "swing", true);
             t.state->setAnimation(2, "move", true);
             t.frame(0.1f);
             t.state->clearTracks();
         },
         {"start swing", "start move", "end swing", "dispose swing", "end move", "dispose move"}},
        {"queued entry takes over at the end",
         [](AnimationStateTest& t) {
             t.state->setAnimation(0, "swing", false);
             t.state->addAnimation(0, "move", false, 0);
             for (int i = 0; i < 4; ++i) t.frame(0.5f);
         },
         {"start swing", "event swing hit", "event swing step", "complete swing", "interrupt swing", "start move",
          "end swing", "dispose swing"}},
        {"queued after a loop waits for the end of the present loop",
         [](AnimationStateTest& t) {
             t.state->setAnimation(0, "swing", true);
             t.frame(0);
             t.frame(1.25f);
             // At track time 1.25 the present loop ends at 2. The frame to 2.25 still reports the
             // completion and the next hit, and the frame after it makes the change.
             t.state->addAnimation(0, "empty", true, 0);
             t.frame(0.5f);
             t.log.push_back("--");
             t.frame(0.5f);
             t.log.push_back("--");
             t.frame(0.5f);
         },
         {"start swing", "event swing hit", "event swing step", "complete swing", "event swing hit",
          "event swing step", "--", "complete swing", "event swing hit", "--", "interrupt swing", "start empty",
          "complete empty"}},  // an empty looping animation completes at every apply
        {"unknown animation changes nothing",
         [](AnimationStateTest& t) {
             EXPECT_EQ(t.state->setAnimation(0, "nope", true), nullptr);
             EXPECT_EQ(t.state->addAnimation(0, "nope", true, 0), nullptr);
             t.state->clearTrack(5);
         },
         {}},
    };
    for (const Case& c : cases) {
        SetUp();
        c.run(*this);
        EXPECT_EQ(take(), c.expected) << c.name;
    }
}

TEST_F(AnimationStateTest, EntryListenerHearsOnlyItsEntryAndComesFirst) {
    TrackEntry* swing = state->setAnimation(0, "swing", true);
    // Set after setAnimation has already reported the start, so the log has no entry start line.
    swing->setListener([this](AnimationState*, EventType type, TrackEntry* e, Event*) {
        log.push_back(std::string("entry ") + typeName(type) + " " + e->getAnimation()->getName());
    });
    frame(0);
    frame(1);
    state->setAnimation(0, "move", false);
    frame(0.1f);
    frame(0.1f);
    EXPECT_EQ(take(), (Log{"start swing", "entry event swing", "event swing hit", "entry event swing",
                           "event swing step", "entry complete swing", "complete swing", "entry interrupt swing",
                           "interrupt swing", "start move", "entry end swing", "end swing", "entry dispose swing",
                           "dispose swing"}));
}

TEST_F(AnimationStateTest, ListenerMayReplaceTheAnimationItHearsAbout) {
    state->setListener([this](AnimationState* st, EventType type, TrackEntry* e, Event*) {
        log.push_back(std::string(typeName(type)) + " " + e->getAnimation()->getName());
        // The name check keeps the completion of empty from setting empty again. The interrupt and
        // start caused here are reported after the completion being handled.
        if (type == EventType_Complete && e->getAnimation()->getName() == "swing") st->setAnimation(0, "empty", false);
    });
    state->setAnimation(0, "swing", true);
    frame(0);
    frame(1);
    frame(0.1f);
    frame(0.1f);
    EXPECT_EQ(take(), (Log{"start swing", "event swing", "event swing", "complete swing", "interrupt swing",
                           "start empty", "complete empty", "end swing", "dispose swing"}));
    EXPECT_EQ(state->getCurrent(0)->getAnimation()->getName(), "empty");
}

TEST_F(AnimationStateTest, TimeScalesAndDelay) {
    state->setTimeScale(2);
    TrackEntry* e = state->setAnimation(0, "swing", true);
    e->setTimeScale(0.25f);
    frame(1);
    EXPECT_FLOAT_EQ(e->getTrackTime(), 0.5f);

    // The delay runs on the state clock, and what is left of the frame when it runs out goes to
    // the new entry: 0.5 s against a remaining 0.25 s gives a track time of 0.25.
    TrackEntry* later = state->addAnimation(1, "move", false, 0.5f);
    frame(0.125f);  // 0.25 s on the state clock: still waiting
    EXPECT_FLOAT_EQ(later->getDelay(), 0.25f);
    EXPECT_FLOAT_EQ(later->getTrackTime(), 0);
    frame(0.25f);  // 0.5 s: 0.25 s past the delay
    EXPECT_FLOAT_EQ(later->getDelay(), 0);
    EXPECT_FLOAT_EQ(later->getTrackTime(), 0.25f);
    EXPECT_TRUE(state->hasAnyTrack());
    state->clearTracks();
    EXPECT_FALSE(state->hasAnyTrack());
}

TEST_F(AnimationStateTest, TrackEndClearsTheTrack) {
    TrackEntry* e = state->setAnimation(0, "swing", true);
    e->setTrackEnd(0.5f);
    frame(0.25f);
    frame(0.25f);
    take();
    // At exactly 0.5 the entry is still there; this frame finds the end reached and clears the
    // track, so step is not reported.
    frame(0.25f);
    EXPECT_EQ(take(), (Log{"end swing", "dispose swing"}));
    EXPECT_EQ(state->getCurrent(0), nullptr);
}

TEST_F(AnimationStateTest, OddTimesAreSurvivedAndForgotten) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // NaN and the infinities spoil the sums they enter, and at 1e30 a float is too coarse for 0.1
    // s to change it.
    const float values[] = {nan, inf, -inf, -1, 1e30f, -1e30f};
    for (float v : values) {
        for (bool loop : {true, false}) {
            SetUp();
            TrackEntry* e = state->setAnimation(0, "swing", loop);
            TrackEntry* m = state->setAnimation(1, "move", loop);
            frame(0.1f);
            for (TrackEntry* t : {e, m}) {
                t->setTimeScale(v);
                frame(0.1f);
                t->setTimeScale(1);
                t->setTrackTime(v);
                frame(v);
            }
            // Whatever became of those entries, new ones pose the skeleton as usual.
            state->setAnimation(0, "swing", loop);
            state->setAnimation(1, "move", loop);
            frame(0);
            frame(0.5f);
            // The skeleton is the one posed with the odd values, so this also shows that the bone
            // kept no NaN. At 0.5 s swing gives 90 times 0.5, or 45.
            EXPECT_NEAR(skeleton->findBone("arm")->getRotation(), 45, 1e-3) << v << " " << loop;
            EXPECT_NEAR(skeleton->findBone("root")->getX(), 25, 1e-3) << v << " " << loop;
        }
    }
}

TEST_F(AnimationStateTest, LoopSwitchedOffPlaysThePresentLoopToItsEnd) {
    // The expected end is the next whole second after the break. A break at exactly 1.0 belongs to
    // the second loop, so that one ends at 2.
    struct Case {
        float breakAt;     // track time when looping is switched off
        float completeAt;  // track time of the last completion
    } cases[] = {{0.5f, 1}, {1.5f, 2}, {2.25f, 3}, {1.0f, 2}};
    for (const Case& c : cases) {
        SetUp();
        TrackEntry* e = state->setAnimation(0, "swing", true);
        int steps = 0;
        for (; steps * 0.125f < c.breakAt; ++steps) frame(0.125f);
        take();
        e->setLoop(false);
        // The pose goes on from where the loop was.
        frame(0.125f);
        ++steps;
        // With a break at 1.5 the next step stands at 1.625, so the arm is at 90 times 0.625, or
        // 56.25 degrees.
        EXPECT_NEAR(skeleton->findBone("arm")->getRotation(), 90 * std::fmod(steps * 0.125f, 1.0f), 1e-3)
            << c.breakAt;
        std::vector<float> completions;
        for (; steps * 0.125f < 5; ++steps) {
            // The log is taken before the next frame moves the clock, so the track time read here
            // is that of the frame that completed.
            for (const std::string& l : take())
                if (l == "complete swing") completions.push_back(e->getTrackTime());
            frame(0.125f);
        }
        EXPECT_EQ(completions, std::vector<float>{c.completeAt}) << c.breakAt;
        EXPECT_TRUE(e->isComplete());
        EXPECT_NEAR(skeleton->findBone("arm")->getRotation(), 90, 1e-3) << c.breakAt;

        // Queued after it, the next entry starts at that end.
        SetUp();
        e = state->setAnimation(0, "swing", true);
        frame(0);
        frame(c.breakAt);
        e->setLoop(false);
        TrackEntry* next = state->addAnimation(0, "move", false, 0);
        // A delay given as 0 becomes the track time at which the present loop ends: a break at
        // 2.25 gives 3.
        EXPECT_FLOAT_EQ(next->getDelay(), c.completeAt) << c.breakAt;
    }
}

TEST_F(AnimationStateTest, NegativeTimeScalePlaysBackwards) {
    struct Case {
        bool loop;
        Log heard;  // over 2.5 s of playing back from the end
        // After 1.25 s of going back from 1, the time is -0.25. The loop wraps this to 0.75, which
        // is 67.5 degrees; without looping the arm rests at 0.
        float armAt1s, armAt1_25s;
    } cases[] = {
        // Each key fires once as the play head passes it; a loop completes as it wraps past its start.
        {true,
         {"event swing step", "event swing hit", "complete swing", "event swing step", "event swing hit",
          "complete swing", "event swing step"},
         0, 67.5f},
        {false, {"event swing step", "event swing hit"}, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        TrackEntry* e = state->setAnimation(0, "swing", c.loop);
        frame(0);
        frame(0.5f);
        take();
        e->setTimeScale(-1);  // back from the end, as the framework reverses an entry
        // A negative scale moves the time down, so the play head is put at the end, at 1 s, to
        // have a whole length to go back through.
        e->setTrackTime(e->getAnimationEnd());
        Log all;
        for (int k = 1; k <= 20; ++k) {
            frame(0.125f);
            for (auto& l : take()) all.push_back(l);
            const float arm = skeleton->findBone("arm")->getRotation();
            if (k == 4) {
                EXPECT_NEAR(arm, 45, 1e-3) << c.loop;
            } else if (k == 8) {
                EXPECT_NEAR(arm, c.armAt1s, 1e-3) << c.loop;
            } else if (k == 10) {
                EXPECT_NEAR(arm, c.armAt1_25s, 1e-3) << c.loop;
            }
        }
        EXPECT_EQ(all, c.heard) << c.loop;
    }
}
