#pragma once
// Plays a game on a running play layer the way a player does: each move lifts
// a tray piece with an injected touch, drags it until its first block stands
// over the cell where the piece fits, and lets go; then the frames run until
// the drop has settled. The piece and the place are the first that fit, in
// slot order and in the board's visiting order (desktop::FittingMove). Every
// move made is logged, so two games can be compared move by move.

#include <ostream>
#include <vector>

#include "engine/base/Vec2.h"

class GameLayer;

namespace testsupport {

class DirectorHarness;

class PlayDriver {
public:
    // One move: the tray slot, the piece's type and the board cell of its
    // shape's origin (the place the fit analysis gave).
    struct Move {
        int slot = 0;
        int type = 0;
        int col = 0;
        int row = 0;
        bool operator==(const Move& o) const {
            return slot == o.slot && type == o.type && col == o.col && row == o.row;
        }
        friend std::ostream& operator<<(std::ostream& out, const Move& m) {
            return out << "slot " << m.slot << " type " << m.type << " at (" << m.col << ", " << m.row << ")";
        }
    };

    PlayDriver(DirectorHarness& harness, GameLayer* layer) : _harness(harness), _layer(layer) {}

    // The play layer the driver plays on (a restart makes a new one).
    void setLayer(GameLayer* layer) { _layer = layer; }
    // One move; false when no tray piece fits anywhere (or the layer takes
    // no touches), with nothing done.
    bool playOneMove();
    // Moves until none is possible or `maxMoves` were made; the moves made.
    int playUntilStuck(int maxMoves);
    // The moves made so far, first first.
    const std::vector<Move>& moves() const { return _moves; }

private:
    DirectorHarness& _harness;
    GameLayer* _layer;
    std::vector<Move> _moves;
};

}  // namespace testsupport
