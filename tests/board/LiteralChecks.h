/*
 * Decides where a shape may stand by walking its cell offsets and reading each target cell. The
 * basic test is fits; scan repeats it over the whole grid, and cantDown lists the types that have
 * no place at all. To see what a drop leads to, counts plays it on the real board, asks cantDown,
 * then restores the cells from a snapshot. The board and the mode are borrowed, and a null mode
 * adds no refusals.
 */
#pragma once
// The checker's questions answered cell by cell, the slow way, straight from
// the board's cells: the reference the mask-based MapCheck is compared with in
// the tests and measured against in bench/board_checks.cpp.

#include <map>
#include <utility>
#include <vector>

#include "board/BlockMap.h"
#include "board/MapCheck.h"
#include "board/ModeRotate.h"
#include "board/ObjJewel.h"
#include "engine/base/Vec2.h"
#include "foundation/uiData.h"
#include "modes/BaseGameMode.h"
#include "orvelCore/core/SingletonT.h"

namespace literal {

struct LiteralChecks {
    explicit LiteralChecks(BlockMap& b) : board(b) {}
    BlockMap& board;
    BaseGameMode* mode = nullptr;

    static const std::vector<RowColData>& cells(int type) {
        return kx::SingletonT<uiData>::getInstance()->getShape(type);
    }
    bool used(int x, int y) const { return board.at(x, y)->isUsed(); }

    bool fits(int type, int x, int y, int angle) const {
        for (const RowColData& c : cells(type)) {
            const engine::Vec2 t = ModeRotate::RotateXY(angle, c.col, c.row);
            const int tx = x + static_cast<int>(t.x), ty = y + static_cast<int>(t.y);
            // The bounds test has to come first, because used dereferences what board.at returns
            // for the target.
            if (!board.isValidXY(tx, ty)) return false;
            if (mode && !mode->isCanDownXY(tx, ty)) return false;
            if (used(tx, ty)) return false;
        }
        return true;
    }
    bool coversAnchor(int type, int angle) const {
        for (const RowColData& c : cells(type))
            if (ModeRotate::RotateXY(angle, c.col, c.row) == engine::Vec2::ZERO) return true;
        return false;
    }
    std::vector<engine::Vec2> scan(int type, int angle) const {
        std::vector<engine::Vec2> out;
        // A shape that covers its anchor cannot stand on an occupied one, so the full test is
        // spared there. Offsets (1,0) and (2,0) miss the anchor, so occupied anchors must still be
        // tried. A shape of no cells passes fits everywhere and is held to empty anchors.
        const bool skipOccupied = cells(type).empty() || coversAnchor(type, angle);
        for (int y = 0; y < uiData::engineRow; ++y)
            for (int x = 0; x < uiData::engineCol; ++x) {
                if (skipOccupied && used(x, y)) continue;
                if (fits(type, x, y, angle)) out.emplace_back(static_cast<float>(x), static_cast<float>(y));
            }
        return out;
    }
    void cantDown(const std::vector<int>& types, std::vector<int>& out) const {
        const int rows = uiData::engineRow, cols = uiData::engineCol;
        // 2 marks a cell that is occupied or refused by the mode, 1 a free one. Anchors marked 2
        // are skipped below even for shapes that do not cover them, so a type can be listed here
        // although scan finds it a place.
        std::vector<char> grid(static_cast<size_t>(rows * cols), 2);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < cols; ++x)
                if ((!mode || mode->isCanDownXY(x, y)) && !used(x, y)) grid[static_cast<size_t>(y * cols + x)] = 1;
        for (int type : types) {
            bool found = false;
            for (int y = 0; y < rows && !found; ++y)
                for (int x = 0; x < cols && !found; ++x) {
                    if (grid[static_cast<size_t>(y * cols + x)] == 2) continue;
                    bool ok = true;
                    for (const RowColData& c : cells(type)) {
                        const int tx = x + c.col, ty = y + c.row;
                        // Columns need their own check: with ten columns, x 10 in row 4 gives
                        // index 50, which is the first cell of row 5.
                        if (tx < 0 || tx >= cols || ty < 0 || ty >= rows || grid[static_cast<size_t>(ty * cols + tx)] != 1) {
                            ok = false;
                            break;
                        }
                    }
                    found = ok;
                }
            if (!found) out.push_back(type);
        }
    }
    // The written algorithm: simulate on the cells, ask, restore.
    void counts(MapCheck& check, int type, const std::vector<int>& others, std::map<int, std::pair<int, int>>& out,
                int angle) const {
        const auto snapshot = board.getAllId();
        // emplace keeps an entry that already exists, so totals add up over several calls. A type
        // listed twice in others is counted twice for each drop.
        for (int o : others) out.emplace(o, std::make_pair(0, 0));
        for (int y = 0; y < uiData::engineRow; ++y)
            for (int x = 0; x < uiData::engineCol; ++x) {
                if (used(x, y) || !fits(type, x, y, angle)) continue;
                check.simulateFull(type, x, y, angle);
                std::vector<int> stuck;
                cantDown(others, stuck);
                for (int o : others) out[o].second += 1;
                for (int t : stuck) out[t].first += 1;
                // The next anchor must be judged on the starting board, not on what this drop left
                // behind.
                board.setAllId(snapshot, true);
            }
    }
};

}  // namespace literal
