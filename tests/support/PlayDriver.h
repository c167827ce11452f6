#pragma once
// Plays a game on a running play layer the way a player does: each move lifts
// a tray piece with an injected touch, drags it until its first block stands
// over the cell where the piece fits, and lets go; then the frames run until
// the drop has settled. The piece and the place are the first that fit, in
// slot order and in the board's visiting order.

#include "engine/base/Vec2.h"

class GameLayer;

namespace testsupport {

class DirectorHarness;

class PlayDriver {
public:
    PlayDriver(DirectorHarness& harness, GameLayer* layer) : _harness(harness), _layer(layer) {}

    // The play layer the driver plays on (a restart makes a new one).
    void setLayer(GameLayer* layer) { _layer = layer; }
    // One move; false when no tray piece fits anywhere (or the layer takes
    // no touches), with nothing done.
    bool playOneMove();
    // Moves until none is possible or `maxMoves` were made; the moves made.
    int playUntilStuck(int maxMoves);

private:
    DirectorHarness& _harness;
    GameLayer* _layer;
};

}  // namespace testsupport
