#include "support/PlayDriver.h"

#include <vector>

#include "board/BlockMap.h"
#include "board/ObjMode.h"
#include "modes/GameLayer.h"
#include "support/DirectorHarness.h"
#include "support/InputInjector.h"

namespace testsupport {

namespace {

constexpr intptr_t kFinger = 7;
// The lift's move and scale-up have ended by then.
constexpr float kLiftSeconds = 0.2f;
// A drop, its clear and the dealing of new pieces have settled by then.
constexpr float kSettleSeconds = 1.6f;

}  // namespace

bool PlayDriver::playOneMove() {
    if (!_layer || !_layer->isTouchEnabled()) return false;
    for (int slot = 0; slot < _layer->modeManager.slotCount(); ++slot) {
        ObjMode* piece = _layer->modeManager.at(slot);
        if (!piece || piece->getRowColDatas().empty()) continue;
        const std::vector<engine::Vec2> places = _layer->mapCheck.getObjModeCanDownXY(piece, false, 0);
        if (places.empty()) continue;
        const int col = static_cast<int>(places[0].x);
        const int row = static_cast<int>(places[0].y);
        _moves.push_back(Move{slot, piece->getModeType(), col, row});
        const RowColData first = piece->getRowColDatas().front();
        const engine::Vec2 target = BlockMap::ToPosWithBlockXY(col + first.col, row + first.row);
        const engine::Vec2 start = _layer->modeLocations[static_cast<size_t>(slot)];
        InputInjector::touchDown(start, kFinger);
        _harness.stepSeconds(kLiftSeconds);
        // Where the first block stands from the finger once the piece is up.
        const engine::Vec2 offset = piece->getJewelPositionNoOffset() - start;
        const engine::Vec2 end = target - offset;
        InputInjector::touchMove(start + (end - start) * 0.5f, kFinger);
        _harness.step();
        InputInjector::touchMove(end, kFinger);
        _harness.step();
        InputInjector::touchUp(end, kFinger);
        _harness.stepSeconds(kSettleSeconds);
        return true;
    }
    return false;
}

int PlayDriver::playUntilStuck(int maxMoves) {
    int moves = 0;
    while (moves < maxMoves && playOneMove()) ++moves;
    return moves;
}

}  // namespace testsupport
