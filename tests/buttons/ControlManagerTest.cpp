// The control manager's button board: new entries, momentary and held
// states, and the writes and reads it refuses.
#include <gtest/gtest.h>

#include "orvelCore/ui/ControlManager.h"
#include "support/DirectorHarness.h"

namespace buttons_test {
namespace {

using S = kx::ControlManager;

class ControlBoard : public ::testing::Test {
protected:
    ControlBoard() : board(kx::SingletonT<kx::ControlManager>::getInstance()) {
        board->setActivate(true);
        board->initButtonControlCount(2);
    }
    ~ControlBoard() override {
        board->setActivate(true);
        board->initButtonControlCount(0);
    }
    // Which states of button i are set, as a string of 0 and 1 by state.
    std::string states(int i) const {
        std::string out;
        for (int s = 0; s < S::kControlStateCount; ++s) out += board->testButtonState(i, s) ? '1' : '0';
        return out;
    }

    testsupport::DirectorHarness harness;
    kx::ControlManager* board;
};

TEST_F(ControlBoard, ANewEntryIsIdleOnly) {
    EXPECT_EQ(states(0), "00001");
    EXPECT_EQ(states(1), "00001");
    board->setButtonState(0, S::Holding, true);
    board->initButtonControlCount(3);
    EXPECT_EQ(states(0), "00001");
    EXPECT_EQ(states(2), "00001");
}

TEST_F(ControlBoard, MomentaryStatesLastOneRunOfTheQueue) {
    board->setButtonState(0, S::Pressed, true);
    EXPECT_EQ(states(0), "00001");
    harness.step();
    EXPECT_EQ(states(0), "01000");
    harness.step();
    EXPECT_EQ(states(0), "00000");

    board->setButtonState(0, S::Holding, true);
    EXPECT_EQ(states(0), "00010");
    board->setButtonState(0, S::Released, true);
    harness.step();
    EXPECT_EQ(states(0), "00110");
    harness.step();  // a release ends holding and is idle again
    EXPECT_EQ(states(0), "00001");
    EXPECT_EQ(states(1), "00001");
}

TEST_F(ControlBoard, WritesOutsideTheBoardOrWhileInactiveAreRefused) {
    board->setButtonState(-1, S::Pressed, true);
    board->setButtonState(2, S::Holding, true);
    board->setButtonState(0, 5, true);
    harness.step(2);
    EXPECT_EQ(states(0), "00001");

    board->setButtonState(0, S::Holding, true);
    board->setActivate(false);  // resets
    EXPECT_EQ(states(0), "00001");
    board->setButtonState(0, S::Holding, true);
    board->setButtonState(0, S::Pressed, true);
    harness.step(2);
    EXPECT_EQ(states(0), "00001");
}

TEST_F(ControlBoard, AQueuedWriteLooksAgainWhenItRuns) {
    board->setButtonState(1, S::Pressed, true);
    board->initButtonControlCount(1);  // button 1 is gone before the write runs
    harness.step(2);
    EXPECT_EQ(states(0), "00001");

    board->setButtonState(0, S::DoubleTap, true);
    harness.step();
    EXPECT_EQ(states(0), "10000");
    board->setActivate(false);  // the clearing part finds the board inactive
    board->setActivate(true);
    board->setButtonState(0, S::Pressed, true);
    board->setActivate(false);
    harness.step(2);
    EXPECT_EQ(states(0), "00001");
}

TEST_F(ControlBoard, ReadingOutsideTheBoardGivesAnUnsetState) {
    EXPECT_FALSE(board->getButtonState(-1, S::Idle).set);
    EXPECT_FALSE(board->getButtonState(2, S::Idle).set);
    EXPECT_FALSE(board->getButtonState(0, 9).set);
    EXPECT_FALSE(board->testButtonState(7, S::Pressed));
}

}  // namespace
}  // namespace buttons_test
