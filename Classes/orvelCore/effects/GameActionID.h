#pragma once

namespace kx {

// A game-action id as the controls keep it: an entry of "gameaction.bin",
// or GameActionID_None for no action.
enum GameActionID : int {
    GameActionID_None = -1,
};

}  // namespace kx
