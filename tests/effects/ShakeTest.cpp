// The shake action: when it shakes, where it puts the target, its stop, its
// restarts inside a repeat, and the shapes of its constructors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "EffectsFixture.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RandomHelper.h"
#include "engine/scene/Node.h"
#include "orvelCore/effects/Shake.h"

namespace {

class ShakeTest : public effects_test::EffectsTest {
protected:
    ShakeTest() {
        node = engine::Node::create();
        node->setPosition(100, 200);
        scene->addChild(node);
    }
    // Where a shake of the strengths puts the target with the next two draws.
    static engine::Vec2 nextShake(engine::Vec2 start, float sx, float sy, uint32_t seed) {
        engine::RandomHelper::seed(seed);
        const float u1 = engine::RandomHelper::rand_0_1(), u2 = engine::RandomHelper::rand_0_1();
        engine::RandomHelper::seed(seed);
        return engine::Vec2(start.x + u1 * 2 * sx - sx, start.y + u2 * 2 * sy - sy);
    }

    engine::Node* node = nullptr;
};

TEST_F(ShakeTest, TheFirstUpdateShakesAndAFrequencySpacesTheRest) {
    Shake* shake = Shake::create(1.f, 4.f, 3.f, 10.f);
    ASSERT_NE(shake, nullptr);
    EXPECT_FLOAT_EQ(shake->getInterval(), 0.1f);
    shake->retain();
    shake->startWithTarget(node);
    const engine::Vec2 expected = nextShake(node->getPosition(), 4, 3, 11);
    shake->update(0);
    EXPECT_EQ(node->getPosition(), expected);

    // Normalised times and whether that update shakes: once 0.1 has gathered
    // since the last shake, the rest carrying over (0.4 leaves 0.1 to catch
    // up at once).
    struct Step {
        float t;
        bool shakes;
    };
    for (const Step& s : {Step{0.05f, false}, Step{0.15f, true}, Step{0.18f, false}, Step{0.27f, true},
                          Step{0.29f, false}, Step{0.40f, true}, Step{0.41f, true}, Step{0.42f, false}}) {
        SCOPED_TRACE(s.t);
        const engine::Vec2 before = node->getPosition();
        const engine::Vec2 shaken = nextShake(engine::Vec2(100, 200), 4, 3, static_cast<uint32_t>(s.t * 100));
        shake->update(s.t);
        EXPECT_EQ(node->getPosition(), s.shakes ? shaken : before);
        EXPECT_LE(std::abs(node->getPositionX() - 100), 4.f);
        EXPECT_LE(std::abs(node->getPositionY() - 200), 3.f);
    }
    shake->stop();
    EXPECT_EQ(node->getPosition(), engine::Vec2(100, 200));
    shake->release();
}

TEST_F(ShakeTest, WithoutAFrequencyOrADurationEveryUpdateShakes) {
    for (Shake* shake : {Shake::create(1.f, 2.f, 2.f, 0.f), Shake::create(0.f, 2.f, 2.f, 10.f),
                         Shake::create(1.f, 2.f, 2.f, -5.f)}) {
        shake->startWithTarget(node);
        EXPECT_LE(shake->getInterval(), 0.f);
        int shakes = 0;
        for (int k = 1; k <= 5; ++k) {
            const engine::Vec2 before = node->getPosition();
            engine::RandomHelper::seed(k);
            shake->update(0.001f * float(k));
            shakes += node->getPosition() != before;
        }
        EXPECT_EQ(shakes, 5);
        shake->stop();
    }
}

TEST_F(ShakeTest, RunByTheDirectorItShakesAboutTheStartAndEndsThere) {
    node->runAction(Shake::create(0.5f, 10.f, 0.f, 20.f));
    harness.step();
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        harness.step();
        moved = moved || node->getPositionX() != 100;
        EXPECT_FLOAT_EQ(node->getPositionY(), 200);
        EXPECT_LE(std::abs(node->getPositionX() - 100), 10.f);
    }
    EXPECT_TRUE(moved);
    harness.step(20);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), engine::Vec2(100, 200));
}

TEST_F(ShakeTest, EachRunOfARepeatShakesAgain) {
    // Four shakes a second over runs of one second: every run counts its
    // time from its own start (a run that went on from the last one's end
    // would wait almost a second before its first shake).
    node->runAction(engine::Repeat::create(Shake::create(1.f, 5.f, 5.f, 4.f), 3));
    std::vector<int> shakesPerRun(3, 0);
    engine::Vec2 last = node->getPosition();
    for (int frame = 0; frame < 30; ++frame) {
        harness.step(1, 0.1f);
        if (node->getPosition() != last) ++shakesPerRun[static_cast<size_t>(frame / 10)];
        last = node->getPosition();
    }
    for (int shakes : shakesPerRun) EXPECT_GE(shakes, 3);
    harness.step(2, 0.1f);
    EXPECT_EQ(node->getPosition(), engine::Vec2(100, 200));
}

TEST_F(ShakeTest, AShakeStartedAgainCountsFromItsNewStart) {
    Shake* shake = Shake::create(1.f, 5.f, 5.f, 4.f);
    shake->retain();
    shake->startWithTarget(node);
    shake->update(0);
    shake->update(1);
    shake->stop();
    shake->startWithTarget(node);
    const engine::Vec2 before = node->getPosition();
    shake->update(0.3f);  // 0.3 gathered: past the interval of 0.25
    EXPECT_NE(node->getPosition(), before);
    shake->release();
}

TEST_F(ShakeTest, ConstructorsClonesAndReverses) {
    Shake two(1.f, -3.f);
    EXPECT_FLOAT_EQ(two.getStrengthX(), 3);
    EXPECT_FLOAT_EQ(two.getStrengthY(), -3);
    EXPECT_FLOAT_EQ(two.getInterval(), -1);
    EXPECT_FLOAT_EQ(two.getFrequency(), -1);
    Shake three(2.f, -1.f, 2.f);
    EXPECT_FLOAT_EQ(three.getStrengthX(), 1);
    EXPECT_FLOAT_EQ(three.getStrengthY(), 2);
    EXPECT_FLOAT_EQ(three.getDuration(), 2);
    Shake four(2.f, -1.f, 2.f, 5.f);
    EXPECT_FLOAT_EQ(four.getInterval(), 0.1f);

    Shake* reversed = four.reverse();
    EXPECT_FLOAT_EQ(reversed->getStrengthX(), 1);
    EXPECT_FLOAT_EQ(reversed->getStrengthY(), -2);
    EXPECT_FLOAT_EQ(reversed->getFrequency(), 5);
    EXPECT_FLOAT_EQ(reversed->getDuration(), 2);
    Shake* copy = four.clone();
    EXPECT_FLOAT_EQ(copy->getStrengthY(), 2);
    EXPECT_FLOAT_EQ(copy->getInterval(), 0.1f);
}

}  // namespace
