#pragma once

class BlockMap;
class ModeManager;
class ModeRotate;

// What the board's helpers (the tools, the checker, the generator) need of the
// play layer that owns them. The play layer implements it; tests implement it
// with a real board and tray.
class BoardContext {
public:
    virtual ~BoardContext() = default;

    virtual BlockMap* getBlockMap() = 0;
    virtual ModeManager* getModeManager() = 0;
    virtual ModeRotate* getModeRotate() = 0;
    // The tray slot of the lifted piece, -1 for none.
    virtual int getTouchedModeIndex() const = 0;
};
