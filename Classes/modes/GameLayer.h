#pragma once

#include <functional>
#include <vector>

#include "board/BlockMap.h"
#include "board/BoardContext.h"
#include "board/BoardMap.h"
#include "board/MapCheck.h"
#include "board/ModeBomb.h"
#include "board/ModeManager.h"
#include "board/ModeRotate.h"
#include "board/ObjJewel.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

class BaseGameMode;
class ObjMode;
class ProduceModeAI;
class UIFormBaseGame;
namespace engine {
class Touch;
class Event;
}  // namespace engine

// The play layer of one game: a child of the display form at z order 1000
// that holds the board, tiles, tray, tools, checker, generator and mode, turns
// one-finger touches into lifting, dragging, turning and dropping pieces, and
// runs the drop, clear, refill, save and game-over sequence. It sits unscaled
// at the display's origin and the display at the world origin, so slot and
// board positions are world positions, the space of touch locations. Every
// delayed step is an action on the layer: a removed layer runs none of them.
class GameLayer : public engine::Layer, public BoardContext {
public:
    // The lift height above the slot, in design units.
    static constexpr int ModeMoveBeginOffset = 160;
    // With rotation on, a piece held this long lifts (an action tagged kHoldTag).
    static constexpr float kHoldSeconds = 0.5f;
    static constexpr int kHoldTag = 111;

    // Builds a mode for a game-mode number instead of the game's own (tests).
    using ModeFactory = std::function<BaseGameMode*(int mode)>;
    static void setModeFactory(ModeFactory factory);

    static GameLayer* create(UIFormBaseGame* form);
    ~GameLayer() override;

    bool init(UIFormBaseGame* form);
    void initGameMode();
    // Slot positions and sizes, and the board geometry statics of uiData
    // (the only writer of them).
    void initModeLocation();
    void update(float dt) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // Lifts the slot's piece.
    void initTouchBegan(int slot);
    // Sends the touched piece back (a release that cannot drop).
    void resetTouchedMode();
    void setJewelsShadow();
    void showFullHighLight();
    void showLastOneTips();
    void onRotateBtnClick();
    void onBombBtnClick();
    // The form's own touch switch and the layer's.
    void setAllTouchEnable(bool on);

    // The drop of a lifted piece, and what follows it.
    void fillToMap();
    void setModeToMap();
    void tryShowCombo(int lines);
    void removeMode(int slot);
    void afterFillToMap(float delay);
    void saveGameData(bool clear);
    void tryGameOver(float delay, bool force);
    void checkModeGrey();
    void produceNewMode(int slot, int type, bool animate, ObjJewel::JewelColor color);
    // Sorts the base pool into types that fit somewhere and types that fit
    // nowhere (at angle 0); appends.
    void calculateCanFillToMapModeType(std::vector<int>& fits, std::vector<int>& fitsNot);
    bool isAllModeCantDown();
    // A drawing of the board (tiles and cells), of that size, unattached: each tile and block fills
    // its cell of width / columns by height / rows, the tiles under the blocks.
    engine::Node* blockMapSnapshot(int width, int height);
    void registBible() {}
    bool checkIsIn();
    void tryNewProduceMode();
    void clearHighlight();
    static bool isLine(int type);
    void clearAllJewels();
    static bool isChallengeMode();
    bool isModeCantDown(ObjMode* piece);

    // BoardContext.
    BlockMap* getBlockMap() override { return &blockMap; }
    ModeManager* getModeManager() override { return &modeManager; }
    ModeRotate* getModeRotate() override { return &modeRotate; }
    MapCheck* getMapCheck() override { return &mapCheck; }
    BaseGameMode* getGameMode() override { return gameMode; }
    int getTouchedModeIndex() const override { return touchedModeIndex; }
    engine::Vec2 getTouchedCell() const override { return touchedCell; }

    BaseGameMode* gameMode = nullptr;
    UIFormBaseGame* gameForm = nullptr;
    ProduceModeAI* produceModeAI = nullptr;
    std::vector<engine::Vec2> modeLocations;
    std::vector<engine::Size> modeSizes;
    float moveFactor = 1.f;
    engine::Vec2 moveBeginPos;
    int touchedModeIndex = -1;
    bool isTapPending = false;
    bool isTouchBlockMap = false;
    engine::Vec2 touchedCell;
    int comboCount = 0;
    BlockMap blockMap;
    BoardMap boardMap;
    ModeManager modeManager;
    ModeRotate modeRotate;
    ModeBomb modeBomb;
    MapCheck mapCheck;

private:
    GameLayer() = default;
    // The touch the layer claimed (one at a time), -1 for none.
    int _claimedTouch = -1;
    engine::Vec2 _touchStart;
};
