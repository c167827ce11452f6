#pragma once

// The contract of a game mode: the play layer owns one and asks it every rule
// question. The layer deletes it through this type.
class BaseGameMode {
public:
    virtual ~BaseGameMode() = default;

    // May a piece cell be put on board cell (x, y)? Never depends on the board.
    virtual bool isCanDownXY(int x, int y) { return true; }
    // May the cell (x, y) under a dropped piece complete a line?
    virtual bool isCanDestroyXY(int x, int y) { return true; }
};
