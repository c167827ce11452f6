#pragma once
// The runner script's player (`play-fitting`): one move of the endless game's kind as a finger
// makes it. The piece is the first tray piece that fits somewhere, the place the first the game's
// own fit analysis gives for it; the finger goes down on the piece's tray slot, waits for the
// lift, moves in two steps to where the piece's first block stands over its cell, and lets go.
// Nothing happens when no play layer takes touches or no piece fits.

#include <optional>

#include "desktop/FittingMove.h"
#include "engine/base/Vec2.h"

namespace desktop {

class ScriptedPlayer {
public:
    // The steps of a move, acted in order on frames the script gives.
    enum class Step { LIFT, HALFWAY, OVER_CELL, DROP };

    // Acts one step; `line` is the script line, for the log. A LIFT with no move to make logs why
    // and the other steps of that move do nothing.
    void act(Step step, int line);

private:
    bool planMove(int line);

    bool _moving = false;
    std::optional<FittingMove> _move;
    engine::Vec2 _end;  // GL space: where the finger lets go
};

}  // namespace desktop
