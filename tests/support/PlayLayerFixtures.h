#pragma once
// A play layer on a recording display, for the tests of the layer and the
// modes: a small display form "test_battle" (tray slot containers "or3",
// "or4", "or5" and the board container "tb1", written with the UI writers)
// whose class records every playAnimation and call with its parameters and
// registers the five display animations with the endless display's
// priorities; and a minimal mode that overrides only the abstract operations.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/AnyParam.h"
#include "modes/BaseGameMode.h"
#include "modes/GameLayer.h"
#include "modes/UIFormBaseGame.h"

namespace testsupport {

// A mode with no rules of its own: every cell accepts pieces, every slot may
// be touched and greyed, clears score nothing. It deals the types queued in
// `nextTypes` (type 0 when the queue is empty) in colour 4, and the game is
// over when no tray piece fits.
class MinimalMode : public BaseGameMode {
public:
    void initBoardAndBlockMap() override { ++boardSetUps; }
    bool isGameOver() override { return gameLayer->isAllModeCantDown(); }
    bool isGameWin() override { return false; }
    void saveGameData(bool clear) override { saves.push_back(clear); }
    void createMode(bool initial) override;
    void onGameOver() override {
        ++gameOvers;
        ++*gameOverCount;
    }
    void onBlockTouchBegan(int x, int y) override { blockTouches.push_back({"began", x, y}); }
    void onBlockTouchEnded(int x, int y) override { blockTouches.push_back({"ended", x, y}); }

    struct BlockTouch {
        std::string what;
        int x, y;
    };
    std::deque<int> nextTypes;
    std::vector<bool> dealtInitial;
    std::vector<bool> saves;
    std::vector<BlockTouch> blockTouches;
    int boardSetUps = 0;
    int gameOvers = 0;
    // Shared, so a test can still read it once the mode is gone with its layer.
    std::shared_ptr<int> gameOverCount = std::make_shared<int>(0);
};

class RecordingDisplay : public kx::CreateSimpleT<RecordingDisplay, UIFormBaseGame> {
public:
    static constexpr const char* kFormName = "test_battle";

    explicit RecordingDisplay(kx::CustomControlCreateFuncParameters&& parameters);

    void playAnimation(std::string name, AnyParam param) override;
    void call(const std::string& name, AnyParam param) override;
    void playAgain() override;
    void setAllTouchEnable(bool on) override { setTouchEnable(on); }
    std::vector<kx::UIBase*> getModeParentNodes() override;
    kx::UIBase* getBlockMapParentNode() override;
    void onEnter() override;
    void onExit() override;

    std::vector<std::pair<std::string, AnyParam>> animations;
    std::vector<std::pair<std::string, AnyParam>> calls;
};

// Loads the display's form data into the form system, registers its class and
// the plain container creator it uses; undoes both when it goes.
class PlayLayerScope {
public:
    // Slot containers 200 x 200 centred at (160, 280), (360, 280), (560, 280);
    // the board 600 x 600 centred at (360, 700) (design 720 x 1280).
    PlayLayerScope();
    ~PlayLayerScope();
    PlayLayerScope(const PlayLayerScope&) = delete;
    PlayLayerScope& operator=(const PlayLayerScope&) = delete;

    // Runs the display on the main form layer of the running scene (which
    // must hold the form system's UI root); the mode comes from `makeMode`.
    RecordingDisplay* runDisplay(std::function<BaseGameMode*()> makeMode);
};

}  // namespace testsupport
