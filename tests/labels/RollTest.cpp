// The bitmap-font label's roll: frame by frame values, early stop, reset,
// callbacks, the roll sound and the formatter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/io/AudioEngine.h"
#include "engine/text/Label.h"
#include "labels/LabelFixture.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UILabelFNT.h"

using namespace labels_test;

namespace {

// Fixture for the roll tests: it builds labels from control definitions and drives them by
// stepping the inherited harness. A roll moves in the frames and not in setString(), so each
// expected text belongs to an exact frame count.
class Roll : public LabelTest {
protected:
    // A rolling label showing `text`, with `steps` roll steps, in the scene.
    kx::UILabelFNT* rolling(const std::string& text, int steps, int interval = -1,
                            const std::string& sound = "sounds/roll.mp3") {
        // The counter gives each call its own control name, so a test that builds labels in a loop
        // never looks up an earlier case's definition.
        const std::string name = "score" + std::to_string(_built++);
        // Property 3 carries the text, 18 the step count, 19 the sound path and 20 the sound
        // interval.
        control(name, kx::UIControlType_LabelFNT, {100, 100, 200, 40},
                {{3, Value::string(text)},
                 {18, Value::int32(steps)},
                 {19, Value::string(sound)},
                 {20, Value::int32(interval)}});
        load();
        kx::UILabelFNT* label = kx::UILabelFNT::create("f", name, definition(name));
        show(label);
        return label;
    }

    // The texts of the next `frames` frames.
    std::vector<std::string> frames(kx::UILabelFNT* label, int frames) {
        // The text is read after the step, so element i is what shows once i + 1 frames have run.
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            harness.step();
            shown.push_back(label->getString());
        }
        return shown;
    }

    // Counts the roll sound's starts since the call log was last cleared; other paths and
    // operations are left out.
    int rollSounds() const {
        int n = 0;
        for (const auto& call : engine::AudioEngine::getCalls())
            if (call.op == "play2d" && call.path == "sounds/roll.mp3") ++n;
        return n;
    }

private:
    int _built = 0;
};

}  // namespace

// The increment is (160 - 100) / 30 = 2, so frame 1 shows 102, frame 29 shows 158 and frame 30 the
// target.
TEST_F(Roll, RollsUpwardOverItsStepsAndLandsOnTheTarget) {
    kx::UILabelFNT* label = rolling("100", 30);
    EXPECT_EQ(label->getString(), "100");
    int finished = 0;
    std::vector<float> steps;
    label->setFinishCallback([&] { ++finished; });
    label->setStepCallback([&](float step) { steps.push_back(step); });
    label->setString(160);
    EXPECT_EQ(label->getString(), "100");  // the roll runs in the frames
    // One frame more than the roll has steps, to see that the text stays and the finish callback
    // does not repeat.
    const std::vector<std::string> shown = frames(label, 31);
    for (int k = 1; k < 30; ++k) EXPECT_EQ(shown[static_cast<size_t>(k - 1)], std::to_string(100 + 2 * k)) << k;
    EXPECT_EQ(shown[29], "160");
    EXPECT_EQ(shown[30], "160");
    EXPECT_EQ(finished, 1);
    // The step callback gets the increment, not the running value, and is called for the landing
    // step too.
    EXPECT_EQ(steps, std::vector<float>(30, 2.0f));
}

TEST_F(Roll, RollsDownwardAndAnEmptyRollEndsInItsFirstFrame) {
    kx::UILabelFNT* label = rolling("100", 30);
    label->setString(50);
    const std::vector<std::string> shown = frames(label, 30);
    EXPECT_EQ(shown[0], "98");   // 100 - 1.67, truncated
    EXPECT_EQ(shown[28], "51");  // 100 - 29 x 1.67
    EXPECT_EQ(shown[29], "50");
    // Neighbours may be equal, but a downward roll must never step back up.
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_LE(std::stoi(shown[i]), std::stoi(shown[i - 1]));

    int finished = 0;
    label->setFinishCallback([&] { ++finished; });
    // The target equals the shown number. Such a roll does not wait out its 30 steps: it finishes
    // in one frame and still reports it once.
    label->setString(50);
    harness.step();
    EXPECT_EQ(label->getString(), "50");
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(label->isRollRunning());
    harness.step(5);
    EXPECT_EQ(finished, 1);
}

// Four steps of 2 reach 8 in frame 4. The wait of 3 then holds the callback back through frames 5
// and 6, and it fires in frame 7.
TEST_F(Roll, TheExtraWaitDelaysTheFinishCallback) {
    kx::UILabelFNT* label = rolling("0", 4);
    std::vector<std::string> finishedAt;
    label->setExtraWait(3);
    label->setFinishCallback([&] { finishedAt.push_back(label->getString()); });
    label->setString(8);
    harness.step(4);
    EXPECT_EQ(label->getString(), "8");
    EXPECT_TRUE(finishedAt.empty());
    harness.step(2);
    EXPECT_TRUE(finishedAt.empty());
    harness.step();
    EXPECT_THAT(finishedAt, ::testing::ElementsAre("8"));
    harness.step(10);
    EXPECT_EQ(finishedAt.size(), 1u);
}

TEST_F(Roll, ResetShowsTheNumberAndStopsTheRollWithoutItsCallback) {
    // With a wait the finish would come at frame 33 instead of 30; reset() has to cancel it in
    // both cases.
    for (int wait : {0, 3}) {
        SCOPED_TRACE(wait);
        kx::UILabelFNT* label = rolling("100", 30);
        int finished = 0, stepped = 0;
        label->setExtraWait(wait);
        label->setFinishCallback([&] { ++finished; });
        label->setStepCallback([&](float) { ++stepped; });
        label->setString(160);
        harness.step(10);
        EXPECT_EQ(label->getString(), "120");
        label->reset(7);
        EXPECT_EQ(label->getString(), "7");
        // Ten frames have run, so 40 more go well past either finish.
        harness.step(40);
        EXPECT_EQ(label->getString(), "7");
        EXPECT_EQ(stepped, 10);
        EXPECT_EQ(finished, 0);
        label->removeFromParent();
    }
}

TEST_F(Roll, OneCallCanShowANumberAtOnce) {
    kx::UILabelFNT* label = rolling("100", 30);
    label->setString(250, false);
    EXPECT_EQ(label->getString(), "250");
    // isRolling() tells whether the label is set up to roll, so an immediate change leaves it
    // true; isRollRunning() tells whether a roll is under way.
    EXPECT_TRUE(label->isRolling());
    harness.step(31);
    EXPECT_EQ(label->getString(), "250");
    label->setString(300);  // rolling again
    harness.step();
    EXPECT_NE(label->getString(), "300");
}

// With no step count, an explicit request to roll leaves the text alone, while the one-argument
// setString() shows the number at once.
TEST_F(Roll, WithoutStepsThereIsNoRoll) {
    control("plain", kx::UIControlType_LabelFNT, {0, 0, 100, 40}, {{3, Value::string("5")}});
    load();
    kx::UILabelFNT* label = kx::UILabelFNT::create("f", "plain", definition("plain"));
    show(label);
    EXPECT_FALSE(label->isRolling());
    label->setString(9, true);
    harness.step(5);
    EXPECT_EQ(label->getString(), "5");
    label->setString(9, false);
    EXPECT_EQ(label->getString(), "9");
    label->setString(12);
    EXPECT_EQ(label->getString(), "12");
}

TEST_F(Roll, TheRollSoundFollowsItsIntervalAndTheSoundSwitch) {
    // Over 12 steps, interval 5 plays at steps 5 and 10, -1 plays once at the first step and 0
    // never plays. A switched-off sound manager silences any interval.
    struct Case {
        int interval;
        bool soundOn;
        int plays;
    } cases[] = {{5, true, 2}, {-1, true, 1}, {0, true, 0}, {5, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        kx::SingletonT<kx::SoundManager>::getInstance()->setSoundCanPlay(c.soundOn);
        engine::AudioEngine::clearCalls();
        kx::UILabelFNT* label = rolling("0", 12, c.interval);
        EXPECT_EQ(label->getRollSoundPath(), "sounds/roll.mp3");
        label->setString(24);
        harness.step();
        // For interval 5 the count in `plays` is the total of the whole roll, reached at step 10,
        // so it cannot be compared yet.
        if (c.interval == -1) {
            EXPECT_EQ(rollSounds(), c.plays);  // at the first step
        }
        // That makes 21 frames for 12 steps: an interval still counting after the roll would add
        // plays at 15 and 20.
        harness.step(20);
        EXPECT_EQ(rollSounds(), c.plays);
        label->removeFromParent();
    }
    // Steps 5 and 10 of a 12-step roll, not before.
    kx::SingletonT<kx::SoundManager>::getInstance()->setSoundCanPlay(true);
    engine::AudioEngine::clearCalls();
    kx::UILabelFNT* label = rolling("0", 12, 5);
    label->setString(24);
    harness.step(4);
    EXPECT_EQ(rollSounds(), 0);
    harness.step();
    EXPECT_EQ(rollSounds(), 1);
    harness.step(5);
    EXPECT_EQ(rollSounds(), 2);
}

TEST_F(Roll, AMissingSoundFileIsDroppedAtBuildTime) {
    kx::UILabelFNT* label = rolling("0", 12, -1, "sounds/missing.mp3");
    EXPECT_EQ(label->getRollSoundPath(), "");
    label->setString(24);
    harness.step(13);
    // The whole log must be empty, so a start under any other path would fail here too.
    EXPECT_TRUE(engine::AudioEngine::getCalls().empty());
}

TEST_F(Roll, TheFormatterOrPrefixAndSuffixShapeTheShownNumber) {
    kx::UILabelFNT* label = rolling("0", 4);
    label->setString(0, 40, [](int v) { return "+" + std::to_string(v); });
    EXPECT_THAT(frames(label, 4), ::testing::ElementsAre("+10", "+20", "+30", "+40"));
    // A plain roll drops the formatter and frames the number instead.
    label->setPrefix("-");
    label->setSuffix("0");
    // reset() sets the start to 4, so the roll to 8 passes 5, 6, 7 and 8; "-" before and "0"
    // behind turn 5 into "-50".
    label->reset(4);
    label->setString(8);
    EXPECT_THAT(frames(label, 4), ::testing::ElementsAre("-50", "-60", "-70", "-80"));
}
