#pragma once

#include "engine/base/Vec2.h"

class BaseGameMode;
class BlockMap;
class MapCheck;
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
    virtual MapCheck* getMapCheck() = 0;
    // The current game mode; null counts as a mode that allows everything.
    virtual BaseGameMode* getGameMode() = 0;
    // The tray slot of the lifted piece, -1 for none.
    virtual int getTouchedModeIndex() const = 0;
    // The whole cell where the lifted piece last snapped.
    virtual engine::Vec2 getTouchedCell() const = 0;
};
