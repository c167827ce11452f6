// Ease wrappers: each curve against its closed form, through the wrapper.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ProgressProbe.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"

using namespace engine;

namespace {

// The probes are autoreleased and hold a raw pointer to a log that lives in the test body.
// TearDown runs after that body has returned, so clearing the pool may destroy probes but must not
// update them.
class Eases : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::getInstance()->clear(); }
};

using Maker = std::function<ActionEase*(FiniteTimeAction*)>;

struct EaseCase {
    const char* name;
    Maker make;
    float expected[5];  // at t = 0, 0.25, 0.5, 0.75, 1
};

// The lambdas return E* as ActionEase*, which lets one table hold makers for unrelated wrapper
// classes.
template <class E>
Maker plain() {
    return [](FiniteTimeAction* a) { return E::create(a); };
}
template <class E>
Maker withParam(float p) {
    // Captured by value, since the maker is called long after withParam has returned.
    return [p](FiniteTimeAction* a) { return E::create(a, p); };
}

// Expected values computed independently from the textbook forms.
const EaseCase kCases[] = {
    {"back in", plain<EaseBackIn>(), {0, -0.06413656f, -0.0876975f, 0.1825903f, 1}},
    {"back out", plain<EaseBackOut>(), {0, 0.8174097f, 1.087697f, 1.064137f, 1}},
    {"back in-out", plain<EaseBackInOut>(), {0, -0.09968184f, 0.5f, 1.099682f, 1}},
    {"bounce in", plain<EaseBounceIn>(), {0, 0.02734375f, 0.234375f, 0.5273438f, 1}},
    {"bounce out", plain<EaseBounceOut>(), {0, 0.4726562f, 0.765625f, 0.9726562f, 1}},
    {"bounce in-out", plain<EaseBounceInOut>(), {0, 0.1171875f, 0.5f, 0.8828125f, 1}},
    {"circle in", plain<EaseCircleActionIn>(), {0, 0.03175416f, 0.1339746f, 0.3385622f, 1}},
    {"circle out", plain<EaseCircleActionOut>(), {0, 0.6614378f, 0.8660254f, 0.9682458f, 1}},
    {"circle in-out", plain<EaseCircleActionInOut>(), {0, 0.0669873f, 0.5f, 0.9330127f, 1}},
    {"cubic in", plain<EaseCubicActionIn>(), {0, 0.015625f, 0.125f, 0.421875f, 1}},
    {"cubic out", plain<EaseCubicActionOut>(), {0, 0.578125f, 0.875f, 0.984375f, 1}},
    {"cubic in-out", plain<EaseCubicActionInOut>(), {0, 0.0625f, 0.5f, 0.9375f, 1}},
    {"elastic in", withParam<EaseElasticIn>(0.3f), {0, -0.005524272f, -0.015625f, 0.08838835f, 1}},
    {"elastic out", withParam<EaseElasticOut>(0.3f), {0, 0.9116117f, 1.015625f, 1.005524f, 1}},
    {"elastic in-out", withParam<EaseElasticInOut>(0.3f), {0, -0.0078125f, 0.5f, 1.007812f, 1}},
    {"elastic in, default period", plain<EaseElasticIn>(), {0, -0.005524272f, -0.015625f, 0.08838835f, 1}},
    {"elastic out, period 0 means default", withParam<EaseElasticOut>(0.f), {0, 0.9116117f, 1.015625f, 1.005524f, 1}},
    {"exponential in", plain<EaseExponentialIn>(), {0, 0.005524272f, 0.03125f, 0.1767767f, 1}},
    {"exponential out", plain<EaseExponentialOut>(), {0, 0.8232233f, 0.96875f, 0.9944757f, 1}},
    {"exponential in-out", plain<EaseExponentialInOut>(), {0, 0.015625f, 0.5f, 0.984375f, 1}},
    {"quadratic in", plain<EaseQuadraticActionIn>(), {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {"quadratic out", plain<EaseQuadraticActionOut>(), {0, 0.4375f, 0.75f, 0.9375f, 1}},
    {"quadratic in-out", plain<EaseQuadraticActionInOut>(), {0, 0.125f, 0.5f, 0.875f, 1}},
    {"quartic in", plain<EaseQuarticActionIn>(), {0, 0.00390625f, 0.0625f, 0.3164062f, 1}},
    {"quartic out", plain<EaseQuarticActionOut>(), {0, 0.6835938f, 0.9375f, 0.9960938f, 1}},
    {"quartic in-out", plain<EaseQuarticActionInOut>(), {0, 0.03125f, 0.5f, 0.96875f, 1}},
    {"quintic in", plain<EaseQuinticActionIn>(), {0, 0.0009765625f, 0.03125f, 0.2373047f, 1}},
    {"quintic out", plain<EaseQuinticActionOut>(), {0, 0.7626953f, 0.96875f, 0.9990234f, 1}},
    {"quintic in-out", plain<EaseQuinticActionInOut>(), {0, 0.015625f, 0.5f, 0.984375f, 1}},
    {"sine in", plain<EaseSineIn>(), {0, 0.07612047f, 0.2928932f, 0.6173166f, 1}},
    {"sine out", plain<EaseSineOut>(), {0, 0.3826834f, 0.7071068f, 0.9238795f, 1}},
    {"sine in-out", plain<EaseSineInOut>(), {0, 0.1464466f, 0.5f, 0.8535534f, 1}},
    {"rate in 3", withParam<EaseIn>(3.f), {0, 0.015625f, 0.125f, 0.421875f, 1}},
    {"rate out 3", withParam<EaseOut>(3.f), {0, 0.6299605f, 0.7937005f, 0.9085603f, 1}},
    {"rate in-out 3", withParam<EaseInOut>(3.f), {0, 0.0625f, 0.5f, 0.9375f, 1}},
};

// Progress goes into the wrapper's update, through the curve, and on to the probe, which logs what
// it receives. Cubic in at t = 0.25 must log 0.25 * 0.25 * 0.25 = 0.015625.
TEST_F(Eases, EachCurveMatchesItsClosedFormThroughTheWrapper) {
    const float ts[5] = {0.f, 0.25f, 0.5f, 0.75f, 1.f};
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<float> log;
        ActionEase* e = c.make(ProgressProbe::create(2.f, &log));
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->getDuration(), 2.f);
        // A null target is enough because the probe's update touches nothing but its log.
        e->startWithTarget(nullptr);
        for (int i = 0; i < 5; ++i) {
            e->update(ts[i]);
            // One update of the wrapper must give exactly one update of the inner action; after i
            // = 2 the log holds 3 values.
            ASSERT_EQ(log.size(), static_cast<std::size_t>(i + 1));
            EXPECT_NEAR(log.back(), c.expected[i], 2e-6f) << "t = " << ts[i];
        }
        // The clone eases the same way, parameters included.
        ActionEase* copy = e->clone();
        // ProgressProbe::clone hands on the same log, so the clone's value lands behind the 1 left
        // by the last update. If the clone forwarded nothing, log.back() would still be 1 and the
        // check would fail.
        copy->startWithTarget(nullptr);
        copy->update(0.25f);
        EXPECT_NEAR(log.back(), c.expected[1], 2e-6f);
    }
}

TEST_F(Eases, SteppedEaseStartsAtZeroAndEndsExactlyAtOne) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<float> log;
        ActionEase* e = c.make(ProgressProbe::create(0.5f, &log));
        e->startWithTarget(nullptr);
        int steps = 0;
        // The cap of 100 turns an ease that never finishes into a failed step count instead of a
        // hang.
        while (!e->isDone() && steps < 100) {
            e->step(0.1f);
            ++steps;
        }
        // The first step only starts the action at progress 0; five more of 0.1 cover the 0.5
        // seconds, which makes six.
        EXPECT_EQ(steps, 6);
        EXPECT_EQ(log.front(), 0.f);
        // Compared exactly, unlike the values in between: a final 0.999999 would leave the inner
        // action just short of its end.
        EXPECT_EQ(log.back(), 1.f);
    }
}

TEST_F(Eases, ReverseMirrorsTheCurve) {
    struct Case {
        const char* name;
        ActionEase* reversed;
        float at;        // t
        float expected;  // the mirrored curve at t
    };
    std::vector<float> log;
    // The probes share one log, which works because each case reads log.back() right after its own
    // update.
    auto probe = [&] { return ProgressProbe::create(1.f, &log); };
    const Case cases[] = {
        {"back in -> out", EaseBackIn::create(probe())->reverse(), 0.25f, 0.8174097f},
        {"bounce out -> in", EaseBounceOut::create(probe())->reverse(), 0.25f, 0.02734375f},
        {"sine in-out stays", EaseSineInOut::create(probe())->reverse(), 0.25f, 0.1464466f},
        {"rate in -> rate out", EaseIn::create(probe(), 3.f)->reverse(), 0.5f, 0.7937005f},
        {"elastic in -> out, period kept", EaseElasticIn::create(probe(), 0.3f)->reverse(), 0.5f, 1.015625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.reversed, nullptr);
        c.reversed->startWithTarget(nullptr);
        c.reversed->update(c.at);
        EXPECT_NEAR(log.back(), c.expected, 2e-6f);
    }
}

TEST_F(Eases, OvershootingEaseOverASequenceRunsEachCallOnce) {
    // Elastic and back curves go past 1 and come back; a call at the end of
    // the eased sequence must still run once.
    int calls = 0;
    std::vector<float> log;
    // The elastic curve is already at 1.015625 halfway, so the sequence is driven past its end,
    // back below it and to 1 again while the callback waits at that end.
    auto* seq = Sequence::create({ProgressProbe::create(0.5f, &log), CallFunc::create([&] { ++calls; })});
    auto* e = EaseElasticOut::create(seq);
    e->startWithTarget(nullptr);
    while (!e->isDone()) e->step(0.01f);
    EXPECT_EQ(log.back(), 1.f);
    EXPECT_EQ(calls, 1);
}

// Checked for a wrapper with no parameter, one given a rate, and one whose period is left at its
// default, since create takes different arguments in each.
TEST_F(Eases, NullInnerActionGivesNoEase) {
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2.f), nullptr);
    EXPECT_EQ(EaseElasticOut::create(nullptr), nullptr);
}

}  // namespace
