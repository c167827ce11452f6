#pragma once

#include <functional>
#include <vector>

#include "board/BoardMask.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"

namespace engine {
class Node;
}
class ObjJewel;

// The board: uiData::engineRow x uiData::engineCol cells on the play layer.
// Cell (x, y): x the column from the left, y the row from the top; its centre
// is (engineStarX + x * engineSpaceW, engineStarY - y * engineSpaceH).
// Visits run rows from the top as the outer loop and columns from the left as
// the inner loop. Besides its cells the board keeps the occupied, shaded and
// chained cells as bit masks, in step with the cells, for the line tests of
// the checker and the generator. At most BoardMask::kBits cells.
class BlockMap {
public:
    // One falling block of the gravity drop.
    struct DropData {
        int id = 0;
        int row = 0;
        ObjJewel* block = nullptr;   // the moving copy
        ObjJewel* target = nullptr;  // the board cell it lands in
        // Falling blocks still moving: one counter for the whole program
        // (one drop lands completely before the next starts).
        static int DropCount;
    };

    // The nine 3 x 3 boxes of a 9 x 9 board, each with its cells row by row.
    static const std::vector<std::vector<engine::Vec2>> AreaXYList;

    static constexpr int kCellZOrder = 100;

    BlockMap() = default;
    ~BlockMap();
    BlockMap(const BlockMap&) = delete;
    BlockMap& operator=(const BlockMap&) = delete;

    void setNodeRoot(engine::Node* root) { _root = root; }
    engine::Node* getNodeRoot() const { return _root; }
    void init() { reset(); }
    // Builds a new grid of empty cells on the root (the cells of an earlier
    // grid leave the root first). A board of more than BoardMask::kBits cells
    // is refused with a log line and nothing is built.
    void reset();

    static engine::Vec2 ToPosWithBlockXY(int x, int y);
    // The cell under a position, rounded to the nearest whole cell (halves
    // away from zero); may lie off the board.
    static engine::Vec2 ToXYWithPostion(const engine::Vec2& position);
    bool isValidXY(int x, int y) const;
    bool isValidX(int x) const;
    bool isValidY(int y) const;
    // Null outside the board.
    ObjJewel* at(int x, int y) const;

    static void ForeachMap(const std::function<void(int x, int y)>& visit);
    static void ForeachMapCanBreak(const std::function<bool(int x, int y)>& visit);
    void foreachMap(const std::function<void(int x, int y, ObjJewel* cell)>& visit) const;
    // The same visit, the visitor called directly: for passes over the whole
    // board that run at every drop.
    template <class Visit>
    void forEachCell(Visit&& visit) const {
        for (int y = 0; y < VisitRows(); ++y)
            for (int x = 0; x < VisitCols(); ++x)
                if (ObjJewel* cell = at(x, y)) visit(x, y, cell);
    }
    // Stops at the first cell for which the visitor gives false.
    void foreachMapCanBreak(const std::function<bool(int x, int y, ObjJewel* cell)>& visit) const;

    void resetId(int id);
    // Entry [y][x].
    std::vector<std::vector<int>> getAllId() const;
    // silent: without images (restoring after a simulation).
    void setAllId(const std::vector<std::vector<int>>& grid, bool silent);
    void setAllId(int id, bool silent);

    bool isFullWithXY(int x, int y) const;
    bool isFullWithBlock(const ObjJewel* cell) const;
    // Every cell of the row (column, box) is occupied or shows the drop shadow.
    bool isPreFullRow(int y) const;
    bool isPreFullCol(int x) const;
    bool isPreFullArea(int x, int y) const;
    // Occupied cells only.
    bool isFullRow(int y) const;
    bool isFullCol(int x) const;
    bool isFullArea(int x, int y) const;
    // The first box holding (x, y); empty when none does.
    static std::vector<engine::Vec2> ToAreaWithBlockXY(int x, int y);
    bool isAllEmpty() const;
    int getEmptyCount() const;

    void hideAllCanFullShadow();
    void hideOneFullTips();
    void hideAllHighlight();
    void setVisiable(bool visible);
    // Shows or hides the cells of row i.
    void setColVisiable(int i, bool visible);
    // Greys (in) or ungreys the occupied cells, row y taking step * y
    // seconds, then calls back after engineRow * step + step seconds.
    void fade(bool in, float step, std::function<void()> callback);
    // Lets every block fall into the empty cells below it; calls back after
    // the last landing, or at once when nothing falls.
    void drop(bool animated, std::function<void()> callback);
    // The falling blocks of the last drop, in the order they started.
    const std::vector<DropData>& lastDropData() const { return _drops; }

    // The masks, read-only: occupied cells, cells showing the drop shadow,
    // cells with a chain (Shell >= 1). Bit y * engineCol + x.
    const BoardMask& occupiedMask() const { return _occupied; }
    const BoardMask& shadowMask() const { return _shadow; }
    const BoardMask& chainedMask() const { return _chained; }
    BoardMask rowMask(int y) const;
    BoardMask colMask(int x) const;
    BoardMask areaMask(int x, int y) const;
    // uiData::engineRow and engineCol, read at each step of a visit.
    static int VisitRows();
    static int VisitCols();
    int rows() const { return static_cast<int>(_cells.size()); }
    int cols() const { return _cells.empty() ? 0 : static_cast<int>(_cells[0].size()); }

    // Called by a board cell when its occupied bit, chain or shadow changed.
    void onCellChanged(int bit, bool occupied, bool chained, bool shadow);

private:
    void releaseCells();

    engine::Node* _root = nullptr;
    std::vector<std::vector<ObjJewel*>> _cells;  // each retained
    BoardMask _occupied, _shadow, _chained;
    std::vector<DropData> _drops;
};
