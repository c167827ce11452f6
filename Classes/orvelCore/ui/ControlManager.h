#pragma once

#include <map>
#include <vector>

#include "orvelCore/core/SingletonT.h"

namespace kx {

// The virtual game-pad board: per button index which control states are set
// now. Buttons whose data give them a game-pad id write their touches into
// it (UIButton); game code would read it.
//
// Double tap, pressed and released are momentary: a write sets the state on
// the engine thread's next run of queued functions and clears it on the run
// after that (a release then also ends holding and sets idle again).
// Holding is set and cleared at once. Writes are refused while the board is
// inactive or for an index outside the list, when they are made and again
// when a queued part runs. Reading an index or state outside the board gives
// an unset state.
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

    ControlManager() = default;
    ControlManager(const ControlManager&) = delete;
    ControlManager& operator=(const ControlManager&) = delete;

    // The button list gets exactly n new entries (none for n <= 0).
    void initButtonControlCount(int n);
    void setButtonState(int index, int state, bool set);
    const ButtonBaseState& getButtonState(int index, int state) const;
    bool testButtonState(int index, int state) const { return getButtonState(index, state).set; }
    int getButtonControlCount() const { return static_cast<int>(_buttons.size()); }

    // Stores the flag; false also resets the board.
    void setActivate(bool active);
    bool isActivate() const { return _active; }
    // Every state of every entry back to unset, Idle set.
    void reset();

private:
    static ButtonControlData newButtonEntry();
    bool accepts(int index) const;
    // The entry's state while the write is still accepted; null otherwise.
    ButtonBaseState* writableButtonState(int index, ControlState state);

    bool _active = true;
    std::vector<ButtonControlData> _buttons;
};

}  // namespace kx
