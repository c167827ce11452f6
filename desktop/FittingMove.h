#pragma once
// The move a scripted player makes in the endless game's kind of play: the
// first tray piece that fits somewhere (in slot order), at the first place the
// game's own fit analysis gives for it (in the board's visiting order), and
// where a finger has to go to make it: down on the piece's tray slot, then,
// once the piece is lifted, to the point where the piece's first block stands
// over its cell.

#include <optional>

#include "engine/base/Vec2.h"

class GameLayer;

namespace desktop {

struct FittingMove {
    int slot = 0;
    int type = 0;
    // The board cell of the shape's origin.
    int col = 0;
    int row = 0;
    engine::Vec2 slotPoint;  // GL space: where the finger goes down
    engine::Vec2 cellPoint;  // GL space: the centre of the cell of the piece's first block

    // Where the finger lets go, with the piece of `slot` lifted (its blocks
    // stand off the finger once it is up); the cell's point when the slot
    // has no piece.
    engine::Vec2 releasePoint(GameLayer& layer) const;

    // The move to make, or none when no tray piece fits anywhere.
    static std::optional<FittingMove> first(GameLayer& layer);
};

}  // namespace desktop
