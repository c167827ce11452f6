/*
 * Checks a bag of typed values, AnyParam, and two tables that hand such bags to handlers by name.
 * AnimationPlayBuffer works in steps: play queues a request, onUpdate starts a group chosen by
 * priority, and onPlayEnd reports that one start has finished so that a later update can go on.
 * CallFunctionBuffer has no queue and runs the function inside call, on the caller's own bag. In
 * both tables a handler may change the table it was started from, and the tests rely on that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/AnimationPlayBuffer.h"
#include "foundation/AnyParam.h"
#include "foundation/CallFunctionBuffer.h"

using engine::Vec2;

TEST(AnyParam, EachTypeHasItsOwnMap) {
    AnyParam p;
    p.add("k", 2.5f);
    // The getters do not convert between types. An int asked for where a float is stored counts as
    // missing, so the default 7 comes back.
    EXPECT_EQ(p.getInt("k", 7), 7);  // only a float under k
    EXPECT_FLOAT_EQ(p.getFloat("k", 0.f), 2.5f);
    p.add("k", 3);
    p.add("k", true);
    // Without its own overload for C text this literal would be taken as a bool, since a pointer
    // converts to bool ahead of a conversion to std::string.
    p.add("k", "text");
    p.add("k", Vec2(1, 2));
    EXPECT_EQ(p.getInt("k"), 3);
    EXPECT_TRUE(p.getBool("k"));
    EXPECT_FLOAT_EQ(p.getFloat("k"), 2.5f);
    EXPECT_EQ(p.getString("k"), "text");  // a C text is a text, not a bool
    EXPECT_EQ(p.getVec2("k"), Vec2(1, 2));
    // A second add of the same key and type keeps the second value.
    p.add("k", 4);
    EXPECT_EQ(p.getInt("k", 0), 4);
}

TEST(AnyParam, DefaultsForMissingKeys) {
    // The bag is const: asking for a missing key gives the default and does not create the entry.
    const AnyParam p;
    EXPECT_EQ(p.getInt("x", 7), 7);
    EXPECT_EQ(p.getBool("x", true), true);
    EXPECT_FLOAT_EQ(p.getFloat("x", 1.5f), 1.5f);
    EXPECT_EQ(p.getString("x", "d"), "d");
    EXPECT_EQ(p.getVec2("x", Vec2(3, 4)), Vec2(3, 4));
    AnyParam one;
    one.add("i", 1);
    EXPECT_EQ(p.getList("x", {one}), std::vector<AnyParam>{one});
    // Without a default: zero values.
    EXPECT_EQ(p.getInt("x"), 0);
    EXPECT_FALSE(p.getBool("x"));
    EXPECT_EQ(p.getFloat("x"), 0.f);
    EXPECT_EQ(p.getString("x"), "");
    EXPECT_EQ(p.getVec2("x"), Vec2());
    EXPECT_TRUE(p.getList("x").empty());
}

TEST(AnyParam, CopiesAreDeep) {
    AnyParam slot;
    slot.add("isVisible", true);
    AnyParam p;
    p.add("isVisibles", std::vector<AnyParam>{slot, slot});
    AnyParam copy = p;
    // getList gives a list of its own. The change to list[0] reaches p only through the add below,
    // and copy, taken earlier, keeps true.
    std::vector<AnyParam> list = p.getList("isVisibles");
    list[0].add("isVisible", false);
    p.add("isVisibles", list);
    EXPECT_TRUE(copy.getList("isVisibles")[0].getBool("isVisible"));
    EXPECT_FALSE(p.getList("isVisibles")[0].getBool("isVisible"));
}

namespace {

// A buffer whose handlers log "name:tag" with the request's "tag" int.
struct Recorder {
    AnimationPlayBuffer buffer;
    std::vector<std::string> started;

    // The handler captures name by value because it stays in the buffer after reg has returned.
    void reg(const std::string& name, int priority) {
        buffer.registerAnimation(
            name,
            [this, name](AnyParam p) { started.push_back(name + ":" + std::to_string(p.getInt("tag"))); },
            priority);
    }
    void play(const std::string& name, int tag) {
        AnyParam p;
        p.add("tag", tag);
        buffer.play(name, p);
    }
    // The log is cleared first, so the result holds just what this one update started, in start
    // order.
    std::vector<std::string> update() {
        started.clear();
        buffer.onUpdate();
        return started;
    }
};

using Names = std::vector<std::string>;

}  // namespace

TEST(AnimationPlayBuffer, StartsOneGroupAtATime) {
    Recorder r;
    r.reg("two", 2);
    r.reg("free", -1);
    r.reg("one", 1);
    r.play("two", 0);
    r.play("free", 1);
    r.play("one", 2);
    r.play("one", 3);
    // The lowest priority above -1 in the queue is 1, so both "one" requests start and "two" waits
    // although it was queued first. The request with -1 starts along with them, ahead of the
    // group.
    EXPECT_EQ(r.update(), (Names{"free:1", "one:2", "one:3"}));
    EXPECT_EQ(r.buffer.getQueue().size(), 1u);
    // Ends are counted per start, not per name: two "one" requests started, so one end is not
    // enough to let "two" go.
    r.buffer.onPlayEnd("one");
    r.buffer.onPlayEnd("free");
    EXPECT_EQ(r.update(), Names{});  // one "one" still plays
    r.buffer.onPlayEnd("one");
    EXPECT_EQ(r.update(), Names{"two:0"});
    EXPECT_TRUE(r.buffer.getQueue().empty());
}

TEST(AnimationPlayBuffer, StartRuleCases) {
    // Names carry the priority and tags the place in the queue. "p1:2" is thus the request with
    // priority 1 that was queued third.
    struct Case {
        std::vector<int> priorities;  // in the order queued
        Names first;                  // started by the first update
    };
    for (const Case& c : std::vector<Case>{
             {{1, 2}, {"p1:0"}},
             {{2, 1}, {"p1:1"}},
             {{-1, -1}, {"p-1:0", "p-1:1"}},
             {{2, 2, 1}, {"p1:2"}},
             // Equal priorities start in the order they were queued.
             {{1, 1, 1, -1}, {"p-1:3", "p1:0", "p1:1", "p1:2"}},
             // A priority below -1 is chosen by itself.
             {{-1, -3, 1}, {"p-3:1"}},
         }) {
        // A new Recorder for each case, since requests left playing by one case would hold back
        // the next.
        Recorder r;
        for (int p : {-3, -1, 1, 2}) r.reg("p" + std::to_string(p), p);
        for (size_t i = 0; i < c.priorities.size(); ++i)
            r.buffer.play("p" + std::to_string(c.priorities[i]), c.priorities[i],
                          [&] { AnyParam a; a.add("tag", int(i)); return a; }());
        EXPECT_EQ(r.update(), c.first);
    }
}

TEST(AnimationPlayBuffer, ExplicitPriorityAndUnknownNames) {
    Recorder r;
    r.reg("a", 5);
    r.reg("b", 1);
    // An unknown name is dropped when it is played, with or without a priority, and never reaches
    // the queue.
    r.play("nobody", 0);
    EXPECT_TRUE(r.buffer.getQueue().empty());
    AnyParam p;
    r.buffer.play("nobody", 1, p);
    EXPECT_TRUE(r.buffer.getQueue().empty());
    // "a" is registered with 5, which would lose to the 1 of "b"; the 0 given here puts it first.
    r.buffer.play("a", 0, p);  // explicit priority beats the registered one
    r.play("b", 0);
    EXPECT_EQ(r.update(), Names{"a:0"});
    r.buffer.onPlayEnd("nobody");  // ignored
    EXPECT_EQ(r.update(), Names{});
    // Re-registering replaces handler and priority.
    r.buffer.registerAnimation("b", [&](AnyParam) { r.started.push_back("new b"); }, 1);
    r.buffer.onPlayEnd("a");
    EXPECT_EQ(r.update(), Names{"new b"});
}

TEST(AnimationPlayBuffer, HandlersMayQueueAndEndWhileItRuns) {
    AnimationPlayBuffer buffer;
    std::vector<std::string> log;
    buffer.registerAnimation(
        "chain",
        [&](AnyParam p) {
            log.push_back("chain" + std::to_string(p.getInt("n")));
            buffer.onPlayEnd("chain");  // ends itself at once
            if (p.getInt("n") < 2) {
                AnyParam next;
                next.add("n", p.getInt("n") + 1);
                buffer.play("chain", next);
            }
            // Replacing the running handler must not destroy it mid-call.
            buffer.registerAnimation("other", [](AnyParam) {}, 0);
        },
        1);
    AnyParam first;
    first.add("n", 0);
    buffer.play("chain", first);
    buffer.play("chain", first);
    buffer.onUpdate();
    // Both requests with n = 0 ran, and each queued one with n = 1. Requests queued by a handler
    // wait for the next update, so a handler that queues itself cannot loop inside one.
    EXPECT_EQ(log, (std::vector<std::string>{"chain0", "chain0"}));
    EXPECT_TRUE(buffer.getPlaying().empty());
    EXPECT_EQ(buffer.getQueue().size(), 2u);
    buffer.onUpdate();
    buffer.onUpdate();
    buffer.onUpdate();
    // Two requests run in each of the first three updates, for n = 0, 1 and 2, which makes 6. With
    // n = 2 nothing more is queued, and the fourth update finds an empty queue.
    EXPECT_EQ(log.size(), 6u);
    EXPECT_TRUE(buffer.getQueue().empty());
}

TEST(CallFunctionBuffer, CallsAtOnceWithTheCallersBag) {
    CallFunctionBuffer calls;
    const AnyParam* seen = nullptr;
    int count = 0;
    calls.registerFunction("f", [&](const AnyParam& p) {
        seen = &p;
        ++count;
    });
    AnyParam bag;
    calls.call("f", bag);
    // Comparing addresses proves that the function got the caller's object and not a copy.
    EXPECT_EQ(seen, &bag);
    calls.call("missing", bag);
    EXPECT_EQ(count, 1);
    // A function that clears the table while it runs.
    calls.registerFunction("f", [&](const AnyParam& p) {
        // The function goes on to use its captures after the table is emptied, so call has to keep
        // it alive until it returns. The count goes from 1 to 11, and the next call finds no "f".
        calls.clear();
        count += p.getInt("n");
    });
    bag.add("n", 10);
    calls.call("f", bag);
    EXPECT_EQ(count, 11);
    calls.call("f", bag);
    EXPECT_EQ(count, 11);
}
