#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "orvelCore/core/SingletonT.h"

namespace kx {

// The virtual game-pad board: per joystick index and per button index which
// control states are set now, a joystick's with the angle and strength of
// its push. Joysticks and buttons whose data give them an index write their
// touches into it (UIJoyStick, UIJoyStickWithFourButton, UIButton); game
// code would read it.
//
// Double tap, pressed and released are momentary: a write sets the state on
// the engine thread's next run of queued functions and clears it (a
// joystick's to (unset, 0, 0)) on the run after that; a button's release
// then also ends holding and sets idle again. Holding is set and cleared at
// once. Writes are refused while the board is inactive or for an index
// outside the list, when they are made and again when a queued part runs.
// Reading an index or state outside the board gives an unset state.
//
// Reached through kx::SingletonT<kx::ControlManager>; engine thread only.
class ControlManager {
public:
    enum ControlState : int {
        DoubleTap = 0,
        Pressed = 1,
        Released = 2,
        Holding = 3,
        Idle = 4,
    };
    static constexpr int kControlStateCount = 5;

    struct ButtonBaseState {
        bool set = false;
    };
    // Every state of one button; a new entry has only Idle set.
    using ButtonControlData = std::map<ControlState, ButtonBaseState>;
    struct JoyBaseState {
        bool set = false;
        int degree = 0;
        int strength = 0;
    };
    // Every state of one joystick; a new entry has only Idle set, all
    // degrees and strengths 0.
    using JoyControlData = std::map<ControlState, JoyBaseState>;

    ControlManager() = default;
    ControlManager(const ControlManager&) = delete;
    ControlManager& operator=(const ControlManager&) = delete;

    // The joystick list gets exactly n new entries (none for n <= 0).
    void initJoyControlCount(int n);
    void setJoyState(int index, int state, bool set, int degree, int strength);
    const JoyBaseState& getJoyState(int index, int state) const;
    bool testJoyState(int index, int state) const { return getJoyState(index, state).set; }
    int getJoyControlCount() const { return static_cast<int>(_joys.size()); }

    // The button list gets exactly n new entries (none for n <= 0).
    void initButtonControlCount(int n);
    void setButtonState(int index, int state, bool set);
    const ButtonBaseState& getButtonState(int index, int state) const;
    bool testButtonState(int index, int state) const { return getButtonState(index, state).set; }
    int getButtonControlCount() const { return static_cast<int>(_buttons.size()); }

    // Stores the flag; false also resets the board.
    void setActivate(bool active);
    bool isActivate() const { return _active; }
    // Every state of every entry of both lists back to unset, Idle set
    // (degrees and strengths stay).
    void reset();

private:
    template <class List>
    bool accepts(const List& list, int index) const {
        return _active && index >= 0 && static_cast<std::size_t>(index) < list.size();
    }
    // The entry's state while the write is still accepted; null otherwise.
    ButtonBaseState* writableButtonState(int index, ControlState state);
    JoyBaseState* writableJoyState(int index, ControlState state);

    bool _active = true;
    std::vector<JoyControlData> _joys;
    std::vector<ButtonControlData> _buttons;
};

}  // namespace kx
