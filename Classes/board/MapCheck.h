#pragma once

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "board/BoardMask.h"
#include "engine/base/Vec2.h"

class BaseGameMode;
class BoardContext;
class ObjMode;

// The play layer's checker: whether a shape fits at a cell and angle, where it
// fits, where the dragged piece comes to rest, which lines a drop completes,
// and, for the generator, what a drop would leave. It keeps no state but the
// shapes as bit masks (built from the shape table per type and angle) and
// answers from the board's masks: a fit test is a shift and a few ANDs. The
// current mode's vetoes are asked at most once per cell and call.
class MapCheck {
public:
    using Cell = std::pair<int, int>;  // (x, y) on the board, or (col, row) of a shape

    // What a drop (or the board) completes.
    struct CheckResult {
        std::set<int> fullRows;
        std::set<int> fullCols;
        // Full 3 x 3 boxes of a 9 x 9 board, each its cells in box order.
        std::set<std::vector<Cell>> fullAreas;
        // (x, y) cells of every full line, each once.
        std::set<Cell> cellsToClear;
        // The dropped piece's own shape cells (col, row, unturned) that
        // completed something.
        std::set<Cell> originCells;
        // Full row -> the board column of the piece cell that completed it
        // (the last in shape order); full column -> its board row.
        std::map<int, int> rowOrigin;
        std::map<int, int> colOrigin;

        bool isEmpty() const { return cellsToClear.empty(); }
        int getMultipleDisCount() const {
            return static_cast<int>(fullRows.size() + fullCols.size() + fullAreas.size());
        }
    };

    void init(BoardContext* layer);

    // Does the type fit with its anchor at (x, y), turned by `angle`?
    bool isModeTypeCanDown(int type, int x, int y, int angle);
    bool isModeCanDown(const ObjMode* piece, int x, int y, int angle);
    // Anchors where the type fits, row by row from the top (the first only
    // unless `all`).
    std::vector<engine::Vec2> getModeTypeCanDownXY(int type, bool all, int angle);
    void getModeTypeCanDownXY(int type, bool all, std::vector<engine::Vec2>& out, int angle);
    std::vector<engine::Vec2> getObjModeCanDownXY(const ObjMode* piece, bool all, int angle);
    bool isObjModeCanDown(const ObjMode* piece, int angle);
    bool isModeTypeCanDown(int type, int angle);

    // Where the lifted piece comes to rest, or (-1, -1).
    engine::Vec2 getCurrentTouchCanDownXY();
    // The lines the lifted piece completes at the cell where it snapped
    // (shadow cells count as filled, so this serves the preview too).
    CheckResult checkCurrentTouchFull();
    // The lines of the whole board as it stands (origins 0, no origin cells).
    CheckResult checkFull();

    // Appends the types of the list that fit nowhere at angle 0.
    void getCantDownModeTypes(const std::vector<int>& types, std::vector<int>& out);
    // Puts the shape down at the anchor (id 1) and clears what it completes,
    // in the cells' properties only; off-board targets are skipped.
    void simulateFull(int type, int x, int y, int angle);
    // For every placement of the type: (placements after which an other type
    // fitted nowhere, placements counted). The board is left as it was.
    void getModeTypeDownAfterCantDownModeTypes(int type, const std::vector<int>& others,
                                               std::map<int, std::pair<int, int>>& counts, int angle);
    // The same for every entry of the pool against the pool's other entries
    // (the pool without that entry), the board read once: counts[i] as the
    // call for pool[i] fills an empty map.
    void getPoolDownAfterCantDownModeTypes(const std::vector<int>& pool,
                                           std::vector<std::map<int, std::pair<int, int>>>& counts, int angle);
    // The cell and the 8-connected group of occupied cells around it, in
    // breadth-first order.
    std::vector<engine::Vec2> getAreaLinkXY(const engine::Vec2& cell);
    // The occupied cells among the eight neighbours: L, UL, U, UR, R, LR, D, LL.
    std::vector<engine::Vec2> getAreaOneLinkXY(const engine::Vec2& cell);

private:
    // One shape at one angle: its turned offsets and their mask, relative to
    // the corner (minDx, minDy); anchors = on-board anchors where every
    // target lies on the board.
    struct ShapeMask {
        std::vector<Cell> offsets;
        std::vector<int> deltas;  // dy * cols + dx of each offset
        BoardMask base;
        int minDx = 0, minDy = 0, maxDx = 0, maxDy = 0;
        BoardMask anchors;
    };
    // The mode's placement veto, asked lazily, once per cell and call.
    struct Vetoes {
        BaseGameMode* mode = nullptr;
        BoardMask asked, allowed;
        // Every cell of `cells` is allowed.
        bool allowAll(const BoardMask& cells, int cols);
    };

    // The board as the drop simulations read it, taken once for a series of
    // them on the same board.
    struct DropBoard {
        int rows = 0, cols = 0;
        BoardMask allowed, occupied, shadow, chained;
        BoardMask free0;       // allowed and unoccupied
        BoardMask fullBefore;  // the lines already full (shadows filled)
        BoardMask lines[2][BoardMask::kBits];  // [0] rows, [1] columns
    };
    // False without a board.
    bool readDropBoard(DropBoard& b);
    // Anchors where the shape fits on the board before any drop (0 for a
    // shape without cells).
    int fitAnchors(const DropBoard& b, int type);
    // The placements of the type, counting for each other type (its fitting
    // anchors before the drop given alongside) those after which it fits
    // nowhere.
    void simulateDrops(const DropBoard& b, int type, const std::vector<int>& others, const std::vector<int>& otherFits,
                       std::map<int, std::pair<int, int>>& counts, int angle);

    const ShapeMask& shape(int type, int angle);
    // On-board anchors where every target of the shape lies in `cells`
    // (the anchors of s, a shift and an AND per shape cell).
    static BoardMask anchorsWithin(const ShapeMask& s, const BoardMask& cells);
    // The first (or every) anchor where the shape fits, in board order.
    bool firstFit(const ShapeMask& s, Vetoes& v, std::vector<engine::Vec2>* out, bool all);
    // The cells the shape covers at anchor (x, y); false when a target is
    // off the board.
    bool placedAt(const ShapeMask& s, int x, int y, BoardMask& placed) const;
    bool fits(const ShapeMask& s, int x, int y, const BoardMask& occupied, Vetoes& vetoes);
    Vetoes vetoes();
    void scan(int type, bool all, std::vector<engine::Vec2>& out, int angle, Vetoes& v);
    // The shape (at angle 0) fits over the free cells at a free anchor.
    static bool fitsSomewhere(const ShapeMask& s, const BoardMask& free);
    // Types fitting nowhere over the free cells (empty and allowed).
    void cantDown(const std::vector<int>& types, const BoardMask& free, std::vector<int>& out);
    void addLines(CheckResult& r, int cx, int cy, int rowOriginValue, int colOriginValue, bool* completed);
    int rows() const;
    int cols() const;

    BoardContext* _layer = nullptr;
    int _maskRows = -1, _maskCols = -1;
    std::map<std::pair<int, int>, ShapeMask> _shapes;  // (type, angle)
    // The shapes of the small type numbers, by type * 4 + angle / 90.
    std::vector<const ShapeMask*> _byType;
};
