#pragma once
// A play layer's board side without the layer: a board, a tray of three slots
// at y 100 (x 160, 360, 560), the rotate tool and the checker on a root node,
// standing for the layer wherever the board's helpers take one. Header-only,
// so the benchmarks use it too.

#include <vector>

#include "board/BlockMap.h"
#include "board/BoardContext.h"
#include "board/MapCheck.h"
#include "board/ModeManager.h"
#include "board/ModeRotate.h"
#include "engine/base/Vec2.h"

namespace testsupport {

class BoardLayer : public BoardContext {
public:
    explicit BoardLayer(engine::Node* root,
                        std::vector<engine::Vec2> slots = {engine::Vec2(160, 100), engine::Vec2(360, 100),
                                                           engine::Vec2(560, 100)}) {
        board.setNodeRoot(root);
        board.init();
        tray.setNodeRoot(root);
        tray.init(slots);
        rotate.init(this);
        check.init(this);
    }
    BlockMap* getBlockMap() override { return &board; }
    ModeManager* getModeManager() override { return &tray; }
    ModeRotate* getModeRotate() override { return &rotate; }
    MapCheck* getMapCheck() override { return &check; }
    BaseGameMode* getGameMode() override { return mode; }
    int getTouchedModeIndex() const override { return touchedIndex; }
    engine::Vec2 getTouchedCell() const override { return touchedCell; }

    BlockMap board;
    ModeManager tray;
    ModeRotate rotate;
    MapCheck check;
    BaseGameMode* mode = nullptr;
    int touchedIndex = -1;
    engine::Vec2 touchedCell;
};

}  // namespace testsupport
