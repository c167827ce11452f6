// The control manager's board of joysticks and buttons: new entries,
// momentary and held states, and the writes and reads it refuses.
#include <gtest/gtest.h>

#include "orvelCore/ui/ControlManager.h"
#include "support/DirectorHarness.h"

namespace buttons_test {
namespace {

using S = kx::ControlManager;

// Writes states to a shared board of buttons and joysticks, steps the director's queue and reads
// whole entries back as strings. The board is a singleton, so the constructor activates it and
// sizes both lists to two, and the destructor empties them again for the next test. From left to
// right a string shows double tap, pressed, released, holding and idle. The first three appear one
// step after the write and go with the next step, while holding is written at once, so the place
// of each harness.step() matters.
class ControlBoard : public ::testing::Test {
protected:
    ControlBoard() : board(kx::SingletonT<kx::ControlManager>::getInstance()) {
        board->setActivate(true);
        board->initButtonControlCount(2);
        board->initJoyControlCount(2);
    }
    ~ControlBoard() override {
        // Some tests end with the board inactive, and the singleton would carry that over to
        // whatever uses it next.
        board->setActivate(true);
        board->initButtonControlCount(0);
        board->initJoyControlCount(0);
    }
    // Which states of button i are set, as a string of 0 and 1 by state.
    std::string states(int i) const {
        std::string out;
        for (int s = 0; s < S::kControlStateCount; ++s) out += board->testButtonState(i, s) ? '1' : '0';
        return out;
    }
    std::string joyStates(int i) const {
        std::string out;
        for (int s = 0; s < S::kControlStateCount; ++s) out += board->testJoyState(i, s) ? '1' : '0';
        return out;
    }

    // Members are set up in declaration order, so the harness exists before the singleton is
    // fetched and outlives the destructor's calls on the board.
    testsupport::DirectorHarness harness;
    kx::ControlManager* board;
};

TEST_F(ControlBoard, ANewEntryIsIdleOnly) {
    EXPECT_EQ(states(0), "00001");
    EXPECT_EQ(states(1), "00001");
    board->setButtonState(0, S::Holding, true);
    // Setting the count starts every entry afresh: button 0 loses its holding state, even though
    // the list grew.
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
    // The press took idle away and its end does not bring it back, so no state is set. A release,
    // further down, does restore idle.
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
    // A press let through would have removed idle and then ended, leaving 00000 after two steps,
    // so 00001 still proves the refusal.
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
    // Queued while the board is active but run after it is switched off, so the write is dropped.
    // Had it run, idle would be gone.
    board->setButtonState(0, S::Pressed, true);
    board->setActivate(false);
    harness.step(2);
    EXPECT_EQ(states(0), "00001");
}

TEST_F(ControlBoard, ReadingOutsideTheBoardGivesAnUnsetState) {
    // Idle is set in a fresh entry, so an unset answer here cannot come from a real button.
    EXPECT_FALSE(board->getButtonState(-1, S::Idle).set);
    EXPECT_FALSE(board->getButtonState(2, S::Idle).set);
    EXPECT_FALSE(board->getButtonState(0, 9).set);
    EXPECT_FALSE(board->testButtonState(7, S::Pressed));
}

TEST_F(ControlBoard, AJoystickPushLastsOneRunOfTheQueueWithItsReading) {
    EXPECT_EQ(joyStates(0), "00001");
    board->setJoyState(0, S::Pressed, true, 90, 100);
    EXPECT_FALSE(board->testJoyState(0, S::Pressed));
    harness.step();
    EXPECT_TRUE(board->testJoyState(0, S::Pressed));
    EXPECT_EQ(board->getJoyState(0, S::Pressed).degree, 90);
    EXPECT_EQ(board->getJoyState(0, S::Pressed).strength, 100);
    harness.step();
    EXPECT_FALSE(board->testJoyState(0, S::Pressed));
    // Ending the push clears its reading along with the flag, so no old angle or strength is left
    // to read.
    EXPECT_EQ(board->getJoyState(0, S::Pressed).degree, 0);
    EXPECT_EQ(board->getJoyState(0, S::Pressed).strength, 0);

    // Holding is written at once; a joystick's release leaves idle alone.
    board->setJoyState(0, S::Holding, true, 45, 30);
    // Idle stays set beside holding here, whereas a button's holding replaces it and gives 00010.
    EXPECT_EQ(joyStates(0), "00011");
    EXPECT_EQ(board->getJoyState(0, S::Holding).degree, 45);
    board->setJoyState(0, S::Holding, false, 0, 0);
    board->setJoyState(0, S::Released, true, 45, 30);
    harness.step();
    EXPECT_EQ(joyStates(0), "00101");
    harness.step();
    EXPECT_EQ(joyStates(0), "00001");
    EXPECT_EQ(joyStates(1), "00001");
    EXPECT_EQ(states(0), "00001");
}

TEST_F(ControlBoard, JoystickWritesOutsideTheBoardOrWhileInactiveAreRefused) {
    board->setJoyState(-1, S::Holding, true, 1, 1);
    board->setJoyState(2, S::Holding, true, 1, 1);
    // Index and board are both fine here; it is the attempt to clear idle that has no effect.
    board->setJoyState(0, S::Idle, false, 1, 1);
    board->setJoyState(0, 7, true, 1, 1);
    harness.step(2);
    EXPECT_EQ(joyStates(0), "00001");
    EXPECT_EQ(joyStates(1), "00001");

    // A queued write finds the joystick gone, or the board inactive.
    board->setJoyState(1, S::DoubleTap, true, 1, 1);
    // The double tap for joystick 1 is still queued when the list shrinks to one, so the index has
    // to be checked again when the write runs.
    board->initJoyControlCount(1);
    board->setJoyState(0, S::Pressed, true, 1, 1);
    board->setActivate(false);
    harness.step(2);
    EXPECT_EQ(joyStates(0), "00001");
    board->setJoyState(0, S::Holding, true, 1, 1);
    EXPECT_EQ(joyStates(0), "00001");
}

TEST_F(ControlBoard, DeactivatingResetsBothLists) {
    board->setJoyState(1, S::Holding, true, 10, 20);
    board->setButtonState(1, S::Holding, true);
    board->setActivate(false);
    EXPECT_FALSE(board->isActivate());
    EXPECT_EQ(joyStates(1), "00001");
    EXPECT_EQ(states(1), "00001");
}

TEST_F(ControlBoard, ReadingAJoystickOutsideTheBoardGivesAnUnsetState) {
    // The index after the last entry and a huge one both get the same unset state with a zero
    // reading, so a caller can use the returned reference without checking the index first.
    for (int index : {-1, 2, 1 << 30}) {
        const S::JoyBaseState& state = board->getJoyState(index, S::Idle);
        EXPECT_FALSE(state.set);
        EXPECT_EQ(state.degree, 0);
        EXPECT_EQ(state.strength, 0);
    }
    EXPECT_FALSE(board->getJoyState(0, -3).set);
    EXPECT_FALSE(board->testJoyState(0, 5));
}

}  // namespace
}  // namespace buttons_test
