#pragma once

#include <string>

#include "board/MapCheck.h"

class GameLayer;

// The contract of a game mode. The play layer owns exactly one, chosen from
// uiData::CurrentGameMode when the layer is built, asks it every rule question
// and tells it every event, and deletes it through this type. Calling order:
// init, onInitPre, initBoardAndBlockMap, createMode (true), onInitEnd, then per
// frame onUpdate; per drop onModeToMapSetBlock (per block), onModeToMap,
// addScore, handleCheckResult (when something cleared), createMode (false)
// (when the tray is empty), saveGameData (false), onAfterFillToMap,
// isGameOver; at the end onGameOver, saveGameData (true).
class BaseGameMode {
public:
    virtual ~BaseGameMode() = default;

    // Stores the layer.
    virtual void init(GameLayer* layer) { gameLayer = layer; }
    // Lays the board tiles and the starting cells.
    virtual void initBoardAndBlockMap() = 0;
    virtual bool isGameOver() = 0;
    virtual bool isGameWin() = 0;
    virtual void saveGameData(bool clear) = 0;
    // Deals a tray: the first (or the stored) one when initial.
    virtual void createMode(bool initial) = 0;
    // May a piece cell be put on board cell (x, y)? Never depends on the board.
    virtual bool isCanDownXY(int x, int y) { return true; }
    // May the cell (x, y) under a dropped piece complete a line?
    virtual bool isCanDestroyXY(int x, int y) { return true; }
    // May the piece of this tray slot be lifted?
    virtual bool isCanTouchMode(int slot) { return true; }
    // May this slot's piece grey out when it fits nowhere?
    virtual bool isCanGrryMode(int slot) { return true; }
    // True hands the whole drop to fillToMap.
    virtual bool hasCustomFillToMap() { return false; }
    virtual void fillToMap() {}
    // Scores and animates a clear.
    virtual void handleCheckResult(const MapCheck::CheckResult& result) {}
    virtual bool isGuideCompleted() { return true; }
    virtual void addScore(int points) {}
    virtual void setScore(int score) {}
    virtual void onUpdate(float dt) {}
    virtual void onInitPre(bool fresh) {}
    virtual void onInitEnd(bool fresh) {}
    virtual void onGameOver() {}
    virtual void onModeToMap() {}
    virtual void onModeToMapSetBlock(int x, int y, int slot) {}
    virtual void onAfterFillToMap() {}
    // A debug hook: a debug event name and a number.
    virtual void onBible(const std::string& event, int value) {}
    virtual void onBlockTouchBegan(int x, int y) {}
    virtual void onBlockTouchMoved(int x, int y) {}
    virtual void onBlockTouchEnded(int x, int y) {}

    // The play layer (not owned), set by init.
    GameLayer* gameLayer = nullptr;
};
