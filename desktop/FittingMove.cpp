/*
 * Turns the board's fit analysis into finger positions: first() picks slot, cell and points, and
 * releasePoint() corrects the target once the piece is lifted.
 */
#include "desktop/FittingMove.h"

#include <vector>

#include "board/BlockMap.h"
#include "board/ObjMode.h"
#include "modes/GameLayer.h"

namespace desktop {

std::optional<FittingMove> FittingMove::first(GameLayer& layer) {
    for (int slot = 0; slot < layer.modeManager.slotCount(); ++slot) {
        ObjMode* piece = layer.modeManager.at(slot);
        if (!piece || piece->getRowColDatas().empty() || static_cast<size_t>(slot) >= layer.modeLocations.size())
            continue;
        const std::vector<engine::Vec2> places = layer.mapCheck.getObjModeCanDownXY(piece, false, 0);
        if (places.empty()) continue;
        FittingMove move;
        move.slot = slot;
        move.type = piece->getModeType();
        move.col = static_cast<int>(places[0].x);
        move.row = static_cast<int>(places[0].y);
        const RowColData first = piece->getRowColDatas().front();
        move.slotPoint = layer.modeLocations[static_cast<size_t>(slot)];
        // The first block may lie off the shape's origin: origin (3, 4) with a first block at col
        // 1, row 0 gives cell (4, 4).
        move.cellPoint = BlockMap::ToPosWithBlockXY(move.col + first.col, move.row + first.row);
        return move;
    }
    return std::nullopt;
}

engine::Vec2 FittingMove::releasePoint(GameLayer& layer) const {
    ObjMode* piece = layer.modeManager.at(slot);
    if (!piece) return cellPoint;
    // With the lifted block 90 above the finger at slotPoint, the finger lets go 90 below the
    // cell.
    return cellPoint - (piece->getJewelPositionNoOffset() - slotPoint);
}

}  // namespace desktop
