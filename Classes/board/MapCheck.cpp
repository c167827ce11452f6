/*
 * Finds where shapes fit on the board, which lines a placement completes, and which shapes would
 * be stuck after a drop. shape() turns each type and angle into bit masks for the current board
 * size and caches them; the fit tests then shift and combine these with the masks of the BlockMap.
 * The game mode can veto single cells, and its answers are gathered per query. The drop simulation
 * works on a snapshot of the masks, whereas simulateFull() changes the real cells. init() must
 * supply the layer first, as the board, the mode and the lifted piece are reached through it.
 */
#include "board/MapCheck.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "board/BlockMap.h"
#include "board/BoardContext.h"
#include "board/ModeManager.h"
#include "board/ModeRotate.h"
#include "board/ObjJewel.h"
#include "board/ObjMode.h"
#include "foundation/uiData.h"
#include "modes/BaseGameMode.h"
#include "orvelCore/core/SingletonT.h"

namespace {

const engine::Vec2 kNowhere(-1.f, -1.f);

// Any other angle, 360 and -90 included, counts as 0, so each type has at most four cached masks.
int normalisedAngle(int angle) { return angle == 90 || angle == 180 || angle == 270 ? angle : 0; }

// Calls visit(bit) for every set bit, lowest first.
template <class F>
void forEachBit(const BoardMask& m, F visit) {
    // w &= w - 1 removes the lowest set bit (binary 1100 becomes 1000), so the loop runs once per
    // set bit, not once per cell.
    for (uint64_t w = m.lo; w; w &= w - 1) visit(std::countr_zero(w));
    for (uint64_t w = m.hi; w; w &= w - 1) visit(64 + std::countr_zero(w));
}

engine::Vec2 point(int x, int y) { return engine::Vec2(static_cast<float>(x), static_cast<float>(y)); }

}  // namespace

void MapCheck::init(BoardContext* layer) {
    _layer = layer;
    _shapes.clear();
    // No board has this size, so the next shape() call drops its old tables, including the
    // pointers in _byType that lead into _shapes.
    _maskRows = _maskCols = -1;
    // Every shape of the table at every angle, up front.
    for (const auto& [type, cells] : kx::SingletonT<uiData>::getInstance()->shapes)
        for (int angle : {0, 90, 180, 270}) shape(type, angle);
}

int MapCheck::rows() const {
    BlockMap* board = _layer ? _layer->getBlockMap() : nullptr;
    return board ? board->rows() : 0;
}

int MapCheck::cols() const {
    BlockMap* board = _layer ? _layer->getBlockMap() : nullptr;
    return board ? board->cols() : 0;
}

// Gives the cached masks of a type at an angle, building them on first use. The reference points
// into _shapes, so it must not be kept across a change of board size, which clears the table.
const MapCheck::ShapeMask& MapCheck::shape(int type, int angle) {
    angle = normalisedAngle(angle);
    const int r = rows(), c = cols();
    if (r != _maskRows || c != _maskCols) {
        // The masks follow the board they check.
        _shapes.clear();
        // Must be cleared together with _shapes, since its pointers lead there.
        _byType.clear();
        _maskRows = r;
        _maskCols = c;
    }
    // Type 3 at 180 degrees uses slot 3 * 4 + 2 = 14. A negative type wraps to a huge number here,
    // so the slot is used only when small holds.
    const size_t slot = static_cast<size_t>(type) * 4 + static_cast<size_t>(angle / 90);
    const bool small = type >= 0 && type < 1024;
    if (small && slot < _byType.size() && _byType[slot]) return *_byType[slot];
    auto it = _shapes.find({type, angle});
    if (it != _shapes.end()) return it->second;
    ShapeMask s;
    for (const RowColData& cell : kx::SingletonT<uiData>::getInstance()->getShape(type)) {
        const engine::Vec2 t = ModeRotate::RotateXY(angle, cell.col, cell.row);
        s.offsets.emplace_back(static_cast<int>(t.x), static_cast<int>(t.y));
    }
    if (!s.offsets.empty()) {
        s.minDx = s.maxDx = s.offsets[0].first;
        s.minDy = s.maxDy = s.offsets[0].second;
        for (const auto& [dx, dy] : s.offsets) {
            s.minDx = std::min(s.minDx, dx);
            s.maxDx = std::max(s.maxDx, dx);
            s.minDy = std::min(s.minDy, dy);
            s.maxDy = std::max(s.maxDy, dy);
        }
        // A shape wider or taller than the board keeps its masks empty and therefore fits nowhere.
        const bool fitsBoard = s.maxDx - s.minDx < c && s.maxDy - s.minDy < r;
        if (fitsBoard) {
            for (const auto& [dx, dy] : s.offsets) {
                // base is the shape pushed into the top left corner, so its bits start from 0 and
                // an upward shift can place it. deltas stay relative to the anchor and may be
                // negative: with 9 columns, offsets (-1, 0), (0, 0), (0, 1) give base bits 0, 1,
                // 10 and deltas -1, 0, 9.
                s.base.set((dy - s.minDy) * c + (dx - s.minDx), true);
                s.deltas.push_back(dy * c + dx);
            }
            // Keeps the anchors for which the whole shape lies on the board. The masks alone
            // cannot see a row's end: bit 9 follows bit 8 although it starts the next row. A shape
            // reaching two columns to the right gets x from 0 to 6 on 9 columns.
            for (int y = 0; y < r; ++y)
                for (int x = 0; x < c; ++x)
                    if (x + s.minDx >= 0 && x + s.maxDx < c && y + s.minDy >= 0 && y + s.maxDy < r)
                        s.anchors.set(y * c + x, true);
        }
    }
    const ShapeMask& made = _shapes.emplace(std::make_pair(type, angle), std::move(s)).first->second;
    if (small) {
        if (_byType.size() <= slot) _byType.resize(slot + 1, nullptr);
        _byType[slot] = &made;
    }
    return made;
}

// cells.offsetBy(d) marks the anchors whose cell at distance d is in cells, so the AND over the
// deltas leaves those where every shape cell is. With delta 1, anchor 10 stays only if bit 11 is
// in cells. A shape without cells has no anchors and gives an empty set, so callers handle it
// apart.
BoardMask MapCheck::anchorsWithin(const ShapeMask& s, const BoardMask& cells) {
    BoardMask anchors = s.anchors;
    for (int d : s.deltas) anchors &= cells.offsetBy(d);
    return anchors;
}

// Tests anchors row by row from the top and stops accepting after the first one unless all is set.
// Accepted anchors are appended to out, which may be null when only the answer matters.
bool MapCheck::firstFit(const ShapeMask& s, Vetoes& v, std::vector<engine::Vec2>* out, bool all) {
    BlockMap* board = _layer ? _layer->getBlockMap() : nullptr;
    if (!board) return false;
    const BoardMask& occupied = board->occupiedMask();
    const int c = cols(), r = rows();
    bool found = false;
    if (s.offsets.empty()) {
        // A shape without cells fits at every empty anchor.
        for (int bit = 0; bit < r * c && (all || !found); ++bit) {
            if (occupied.test(bit)) continue;
            found = true;
            if (out) out->push_back(point(bit % c, bit / c));
        }
        return found;
    }
    // Every target of an anchor of s lies on the board, so the bits past it
    // never count.
    forEachBit(anchorsWithin(s, ~occupied), [&](int bit) {
        // forEachBit() cannot be stopped, so the remaining bits pass through here without asking
        // the mode.
        if (found && !all) return;
        // Moves base to the top left corner of the shape's box. For anchor (4, 2), minDx -1 and
        // minDy 0 on 9 columns the shift is 2 * 9 + 3 = 21.
        const BoardMask placed = s.base.shiftedUp((bit / c + s.minDy) * c + (bit % c + s.minDx));
        if (!v.allowAll(placed, c)) return;
        found = true;
        if (out) out->push_back(point(bit % c, bit / c));
    });
    return found;
}

// False means that the shape does not lie wholly on the board. The column limits matter most,
// because a shift past the row's end would run into the next row. A shape without cells gives true
// and an empty mask.
bool MapCheck::placedAt(const ShapeMask& s, int x, int y, BoardMask& placed) const {
    placed = BoardMask{};
    if (s.offsets.empty()) return true;
    const int c = cols(), r = rows();
    if (s.base.empty() || x + s.minDx < 0 || x + s.maxDx >= c || y + s.minDy < 0 || y + s.maxDy >= r) return false;
    placed = s.base.shiftedUp((y + s.minDy) * c + (x + s.minDx));
    return true;
}

bool MapCheck::Vetoes::allowAll(const BoardMask& cells, int cols) {
    if (!mode) return true;
    // Asks the mode just about cells not asked before and remembers the answers, so overlapping
    // placements cost one call per cell. The difference is computed before the loop, so setting
    // bits in asked does not disturb the visit.
    forEachBit(cells & ~asked, [&](int bit) {
        asked.set(bit, true);
        allowed.set(bit, mode->isCanDownXY(bit % cols, bit / cols));
    });
    return allowed.covers(cells);
}

// Each query takes a new object, because remembered answers hold only as long as the mode would
// still give them.
MapCheck::Vetoes MapCheck::vetoes() {
    Vetoes v;
    v.mode = _layer ? _layer->getGameMode() : nullptr;
    return v;
}

// Board limits and occupied cells are checked by masks first; the mode is called last, when both
// have passed.
bool MapCheck::fits(const ShapeMask& s, int x, int y, const BoardMask& occupied, Vetoes& v) {
    BoardMask placed;
    if (!placedAt(s, x, y, placed)) return false;
    if (!(placed & occupied).empty()) return false;
    return v.allowAll(placed, cols());
}

bool MapCheck::isModeTypeCanDown(int type, int x, int y, int angle) {
    BlockMap* board = _layer ? _layer->getBlockMap() : nullptr;
    if (!board) return false;
    Vetoes v = vetoes();
    return fits(shape(type, angle), x, y, board->occupiedMask(), v);
}

bool MapCheck::isModeCanDown(const ObjMode* piece, int x, int y, int angle) {
    return piece && isModeTypeCanDown(piece->getModeType(), x, y, angle);
}

void MapCheck::scan(int type, bool all, std::vector<engine::Vec2>& out, int angle, Vetoes& v) {
    firstFit(shape(type, angle), v, &out, all);
}

std::vector<engine::Vec2> MapCheck::getModeTypeCanDownXY(int type, bool all, int angle) {
    std::vector<engine::Vec2> out;
    getModeTypeCanDownXY(type, all, out, angle);
    return out;
}

// Appends to out without clearing it, so results of several calls can be gathered in one list.
void MapCheck::getModeTypeCanDownXY(int type, bool all, std::vector<engine::Vec2>& out, int angle) {
    Vetoes v = vetoes();
    scan(type, all, out, angle, v);
}

std::vector<engine::Vec2> MapCheck::getObjModeCanDownXY(const ObjMode* piece, bool all, int angle) {
    std::vector<engine::Vec2> out;
    if (piece) getModeTypeCanDownXY(piece->getModeType(), all, out, angle);
    return out;
}

bool MapCheck::isObjModeCanDown(const ObjMode* piece, int angle) {
    return piece && isModeTypeCanDown(piece->getModeType(), angle);
}

bool MapCheck::isModeTypeCanDown(int type, int angle) {
    Vetoes v = vetoes();
    return firstFit(shape(type, angle), v, nullptr, false);
}

// Gives the anchor where the lifted piece would land. It tries the cell nearest to the piece's
// reference block, then the neighbours the piece leans towards, and gives (-1, -1) when none fits.
engine::Vec2 MapCheck::getCurrentTouchCanDownXY() {
    if (!_layer || !_layer->getBlockMap() || !_layer->getModeManager()) return kNowhere;
    const int slot = _layer->getTouchedModeIndex();
    ObjMode* piece = _layer->getModeManager()->at(slot);
    if (!piece) return kNowhere;
    const ModeRotate* rotate = _layer->getModeRotate();
    const int angle = rotate ? rotate->getRotateValue(slot) : 0;
    const engine::Vec2 ref = piece->getJewelPositionNoOffset();
    const float px = ref.x, py = ref.y;
    const int W = uiData::engineSpaceW, H = uiData::engineSpaceH;
    if (!std::isfinite(px) || !std::isfinite(py) || W <= 0 || H <= 0) return kNowhere;
    const int halfW = W / 2, halfH = H / 2;
    // Accepts the reference up to half a pitch beyond the outer limits, which is as far as an edge
    // cell reaches.
    if (px < static_cast<float>(uiData::engineStarX - halfW) || px > static_cast<float>(uiData::engineEndX + halfW) ||
        py > static_cast<float>(uiData::engineStarY + halfH) || py < static_cast<float>(uiData::engineEndY - halfH))
        return kNowhere;
    const int x = static_cast<int>(std::round((px - static_cast<float>(uiData::engineStarX)) / static_cast<float>(W)));
    const int y = static_cast<int>(std::round((static_cast<float>(uiData::engineStarY) - py) / static_cast<float>(H)));
    // The reference is the first block; the answer is the shape's anchor.
    const std::vector<RowColData> cells = piece->getRowColDatas();
    const engine::Vec2 first = cells.empty() ? engine::Vec2::ZERO : ModeRotate::RotateXY(angle, cells[0].col, cells[0].row);
    // If the first block has offset (1, 0) and lies over cell (5, 4), the anchor is (4, 4).
    const int ax = x - static_cast<int>(first.x), ay = y - static_cast<int>(first.y);
    const ShapeMask& s = shape(piece->getModeType(), angle);
    const BoardMask& occupied = _layer->getBlockMap()->occupiedMask();
    Vetoes v = vetoes();
    if (fits(s, ax, ay, occupied, v)) return point(ax, ay);
    // How far the reference lies from the centre of its nearest cell: positive dx is to the right,
    // positive dy is up.
    const float dx = px - static_cast<float>(uiData::engineStarX + x * W);
    const float dy = py - static_cast<float>(uiData::engineStarY - y * H);
    const int qW = W / 4, qH = H / 4;
    const int hx = dx < 0 ? ax - 1 : ax + 1;
    // Up on the screen is a lower row number, so a positive dy leads to the row above.
    const int vy = dy >= 0 ? ay - 1 : ay + 1;
    // A neighbour is tried only past a quarter of the pitch. With a pitch of 80, dx = 30 and dy =
    // -25 both exceed 20, so the right neighbour is tried first and then the one below; the
    // diagonal one is not tried.
    const bool farX = std::fabs(dx) > static_cast<float>(qW), farY = std::fabs(dy) > static_cast<float>(qH);
    std::vector<std::pair<int, int>> tries;
    if (farX && farY) {
        if (std::fabs(dx) > std::fabs(dy))
            tries = {{hx, ay}, {ax, vy}};
        else
            tries = {{ax, vy}, {hx, ay}};
    } else if (farX) {
        tries = {{hx, ay}};
    } else if (farY) {
        tries = {{ax, vy}};
    }
    for (const auto& [tx, ty] : tries)
        if (fits(s, tx, ty, occupied, v)) return point(tx, ty);
    return kNowhere;
}

// Adds the row, the column and, on a 9 x 9 board, the box through (cx, cy) when occupied and
// shaded cells together fill them. A line found again through another cell adds nothing new, but
// its origin is overwritten, so the last caller's value stays. The caller must have checked the
// layer and the board.
void MapCheck::addLines(CheckResult& r, int cx, int cy, int rowOriginValue, int colOriginValue, bool* completed) {
    BlockMap* board = _layer->getBlockMap();
    bool any = false;
    if (board->isPreFullRow(cy)) {
        r.fullRows.insert(cy);
        r.rowOrigin[cy] = rowOriginValue;
        for (int x = 0; x < cols(); ++x) r.cellsToClear.insert({x, cy});
        any = true;
    }
    if (board->isPreFullCol(cx)) {
        r.fullCols.insert(cx);
        r.colOrigin[cx] = colOriginValue;
        for (int y = 0; y < rows(); ++y) r.cellsToClear.insert({cx, y});
        any = true;
    }
    if (uiData::Is9x9() && board->isPreFullArea(cx, cy)) {
        std::vector<Cell> area;
        // The cells of a box come in a fixed order, so the same box gives an equal list each time
        // and is kept once.
        for (const engine::Vec2& c : BlockMap::ToAreaWithBlockXY(cx, cy)) {
            area.emplace_back(static_cast<int>(c.x), static_cast<int>(c.y));
            r.cellsToClear.insert(area.back());
        }
        if (!area.empty()) {
            r.fullAreas.insert(std::move(area));
            any = true;
        }
    }
    if (completed) *completed = any;
}

// Finds the lines the lifted piece would complete at the cell where it last snapped. The piece
// itself counts only through the board's shadow mask, so its shadow must already be showing.
MapCheck::CheckResult MapCheck::checkCurrentTouchFull() {
    CheckResult r;
    if (!_layer || !_layer->getBlockMap() || !_layer->getModeManager()) return r;
    const int slot = _layer->getTouchedModeIndex();
    ObjMode* piece = _layer->getModeManager()->at(slot);
    if (!piece) return r;
    const ModeRotate* rotate = _layer->getModeRotate();
    const engine::Vec2 touched = _layer->getTouchedCell();
    BaseGameMode* mode = _layer->getGameMode();
    BlockMap* board = _layer->getBlockMap();
    for (const RowColData& cell : piece->getRowColDatas()) {
        const engine::Vec2 t = rotate ? rotate->rotateModeXY(slot, cell.col, cell.row)
                                      : ModeRotate::RotateXY(0, cell.col, cell.row);
        const int cx = static_cast<int>(touched.x + t.x), cy = static_cast<int>(touched.y + t.y);
        if (!board->isValidXY(cx, cy)) continue;  // off the board: completes nothing
        // A cell the mode protects starts no line of its own, though another cell of the piece may
        // still complete the same line.
        if (mode && !mode->isCanDestroyXY(cx, cy)) continue;
        bool completed = false;
        // A row remembers the column of the piece's cell in it, and a column remembers the row.
        addLines(r, cx, cy, cx, cy, &completed);
        // Stored as the shape lists the cell, before rotation, and not as a board position.
        if (completed) r.originCells.insert({cell.col, cell.row});
    }
    return r;
}

// Every occupied cell reports its lines, so a full row is found once per occupied cell in it and
// kept once. There is no placed piece here, so the origins are 0.
MapCheck::CheckResult MapCheck::checkFull() {
    CheckResult r;
    if (!_layer || !_layer->getBlockMap()) return r;
    _layer->getBlockMap()->foreachMap([&](int x, int y, ObjJewel* cell) {
        if (cell->isUsed()) addLines(r, x, y, 0, 0, nullptr);
    });
    return r;
}

bool MapCheck::fitsSomewhere(const ShapeMask& s, const BoardMask& free) {
    // The anchor's own cell must be free too, whether or not it is covered;
    // a shape without cells fits at the first free anchor.
    return s.offsets.empty() ? !free.empty() : !(anchorsWithin(s, free) & free).empty();
}

// Appends the types that fit nowhere at angle 0; a type listed twice in types can appear twice in
// out.
void MapCheck::cantDown(const std::vector<int>& types, const BoardMask& free, std::vector<int>& out) {
    for (int type : types)
        if (!fitsSomewhere(shape(type, 0), free)) out.push_back(type);
}

namespace {

// The mode's placement veto over the whole board.
BoardMask allowedCells(BaseGameMode* mode, int rows, int cols) {
    BoardMask allowed;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) allowed.set(y * cols + x, !mode || mode->isCanDownXY(x, y));
    return allowed;
}

}  // namespace

void MapCheck::getCantDownModeTypes(const std::vector<int>& types, std::vector<int>& out) {
    BlockMap* board = _layer ? _layer->getBlockMap() : nullptr;
    if (!board) return;
    // ~ also sets the bits past the board; the AND with the allowed cells, which lie on the board,
    // removes them again.
    const BoardMask free = allowedCells(_layer->getGameMode(), rows(), cols()) & ~board->occupiedMask();
    cantDown(types, free, out);
}

// Places a shape on the real cells and clears the rows and columns this fills, leaving boxes out.
// The ids are not put back here, so a caller that needs the old board must save them first, for
// example with getAllId().
void MapCheck::simulateFull(int type, int x, int y, int angle) {
    BlockMap* board = _layer ? _layer->getBlockMap() : nullptr;
    if (!board) return;
    for (const RowColData& cell : ObjMode::GetRowColDatas(type)) {
        const engine::Vec2 t = ModeRotate::RotateXY(angle, cell.col, cell.row);
        if (ObjJewel* target = board->at(x + static_cast<int>(t.x), y + static_cast<int>(t.y))) target->justSetId(1);
    }
    // The full lines are gathered before anything is cleared, since emptying a column would break
    // the rows that cross it. The set makes a crossing cell die once and not twice.
    std::set<Cell> cleared;
    for (int cx = 0; cx < cols(); ++cx)
        if (board->isPreFullCol(cx))
            for (int cy = 0; cy < rows(); ++cy) cleared.insert({cx, cy});
    for (int cy = 0; cy < rows(); ++cy)
        if (board->isPreFullRow(cy))
            for (int cx = 0; cx < cols(); ++cx) cleared.insert({cx, cy});
    for (const auto& [cx, cy] : cleared) board->at(cx, cy)->justDie();
}

// For each other type, counts gets the number of drops after which it no longer fits, then the
// number of drops tried. Entries already there are kept and added to, so several calls can sum
// into one map; without a board new entries stay (0, 0).
void MapCheck::getModeTypeDownAfterCantDownModeTypes(int type, const std::vector<int>& others,
                                                     std::map<int, std::pair<int, int>>& counts, int angle) {
    for (int other : others) counts.emplace(other, std::make_pair(0, 0));
    DropBoard b;
    if (!readDropBoard(b)) return;
    std::vector<int> fits;
    fits.reserve(others.size());
    for (int other : others) fits.push_back(fitAnchors(b, other));
    simulateDrops(b, type, others, fits, counts, angle);
}

// Does the same for each pool entry as the dropped type against the rest of the pool, with
// counts[i] belonging to pool[i]. The board is read once and shared by all the simulations.
void MapCheck::getPoolDownAfterCantDownModeTypes(const std::vector<int>& pool,
                                                 std::vector<std::map<int, std::pair<int, int>>>& counts, int angle) {
    counts.assign(pool.size(), {});
    DropBoard b;
    const bool board = readDropBoard(b);
    // What each type's fit before the drop is does not depend on the dropped type.
    std::vector<int> poolFits;
    if (board) {
        poolFits.reserve(pool.size());
        for (int type : pool) poolFits.push_back(fitAnchors(b, type));
    }
    std::vector<int> others, fits;
    for (size_t i = 0; i < pool.size(); ++i) {
        others.assign(pool.begin(), pool.end());
        // Removes by position, not by value: for a pool of 4, 4, 7 the first entry is still
        // checked against 4 and 7.
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
        for (int other : others) counts[i].emplace(other, std::make_pair(0, 0));
        if (!board) continue;
        fits.assign(poolFits.begin(), poolFits.end());
        // The same position goes from the fits, so fits[k] keeps belonging to others[k].
        fits.erase(fits.begin() + static_cast<std::ptrdiff_t>(i));
        simulateDrops(b, pool[i], others, fits, counts[i], angle);
    }
}

// Takes what the simulation needs in one go, so the mode is asked once per cell (81 times on a 9 x
// 9 board) and not once per drop.
bool MapCheck::readDropBoard(DropBoard& b) {
    BlockMap* board = _layer ? _layer->getBlockMap() : nullptr;
    if (!board) return false;
    // The drops are simulated on the masks: the cells are never touched, so
    // the board is as it was after.
    const int r = b.rows = rows(), c = b.cols = cols();
    b.allowed = allowedCells(_layer->getGameMode(), r, c);
    b.occupied = board->occupiedMask();
    b.shadow = board->shadowMask();
    b.chained = board->chainedMask();
    // lines[0] holds the rows and lines[1] the columns, so testing a line later is a single
    // covers() call.
    for (int y = 0; y < r; ++y) b.lines[0][y] = board->rowMask(y);
    for (int x = 0; x < c; ++x) b.lines[1][x] = board->colMask(x);
    b.free0 = b.allowed & ~b.occupied;
    // Lines full before the drop stay full; a drop can only fill lines
    // through its own cells.
    const BoardMask filled0 = b.occupied | b.shadow;
    for (int y = 0; y < r; ++y)
        if (filled0.covers(b.lines[0][y])) b.fullBefore |= b.lines[0][y];
    for (int x = 0; x < c; ++x)
        if (filled0.covers(b.lines[1][x])) b.fullBefore |= b.lines[1][x];
    return true;
}

int MapCheck::fitAnchors(const DropBoard& b, int type) {
    const ShapeMask& s = shape(type, 0);
    // Counts under the same condition as fitsSomewhere(), with the anchor's own cell free as well;
    // the limit in simulateDrops() relies on both agreeing.
    return s.offsets.empty() ? 0 : (anchorsWithin(s, b.free0) & b.free0).count();
}

// Tries every placement of one shape and counts, for each other type, how often it is left without
// a place. otherFits must run parallel to others.
void MapCheck::simulateDrops(const DropBoard& b, int type, const std::vector<int>& others,
                             const std::vector<int>& otherFits, std::map<int, std::pair<int, int>>& counts,
                             int angle) {
    const int r = b.rows, c = b.cols;
    const ShapeMask& s = shape(type, angle);
    // The other shapes looked up once; counts summed per entry of the list
    // and added to the caller's map at the end.
    struct Other {
        const ShapeMask* shape;
        int fitAnchors;  // where it fits before the drop
        int reach;       // anchors one placed cell can take from it
    };
    std::vector<Other> otherShapes;
    otherShapes.reserve(others.size());
    for (size_t i = 0; i < others.size(); ++i) {
        const ShapeMask& os = shape(others[i], 0);
        // A newly filled cell can block an anchor as any of the shape's cells or as the anchor
        // cell itself: 3 cells give a reach of 4.
        otherShapes.push_back({&os, otherFits[i], static_cast<int>(os.offsets.size()) + 1});
    }
    std::vector<int> stuck(others.size(), 0);
    int placements = 0;
    // The placements: unoccupied anchors where the shape fits (every
    // unoccupied anchor for a shape without cells), in board order.
    BoardMask anchors;
    if (s.offsets.empty()) {
        for (int bit = 0; bit < r * c; ++bit) anchors.set(bit, !b.occupied.test(bit));
    } else {
        // The anchor's own cell must be unoccupied even where the shape does not cover it, but the
        // mode's veto applies only to covered cells.
        anchors = anchorsWithin(s, b.free0) & ~b.occupied;
    }
    // Every such anchor holds the whole shape on the board: its cells are the
    // shape's mask moved there, as many as the shape has.
    const int placedCells = s.offsets.empty() ? 0 : s.base.count();
    // Without a clear a drop only takes cells away: a type with more fitting
    // anchors than the drop's cells can spoil still fits after any drop that
    // clears nothing. The others may not.
    std::vector<size_t> spoilable;
    spoilable.reserve(otherShapes.size());
    for (size_t i = 0; i < otherShapes.size(); ++i) {
        const Other& o = otherShapes[i];
        // A drop of 4 cells against a shape with reach 4 spoils at most 16 anchors: with 17
        // fitting anchors one is left over, with 16 the type has to be tested.
        if (o.shape->offsets.empty() || o.fitAnchors <= placedCells * o.reach) spoilable.push_back(i);
    }
    // The rows and the columns a placement's cells lie in, each once.
    std::vector<int> rowSteps, colSteps;
    for (const auto& [dx, dy] : s.offsets) {
        // A 2 x 2 square has four cells but just two rows and two columns, so each placement tests
        // four lines and not eight.
        if (std::find(rowSteps.begin(), rowSteps.end(), dy) == rowSteps.end()) rowSteps.push_back(dy);
        if (std::find(colSteps.begin(), colSteps.end(), dx) == colSteps.end()) colSteps.push_back(dx);
    }
    forEachBit(anchors, [&](int bit) {
        const int x = bit % c, y = bit / c;
        BoardMask placed;
        if (!s.offsets.empty()) placed = s.base.shiftedUp((y + s.minDy) * c + (x + s.minDx));
        const BoardMask afterPlace = b.occupied | placed;
        const BoardMask filled = afterPlace | b.shadow;
        // Starts from the lines that were already full, which clear with any drop.
        BoardMask full = b.fullBefore;
        for (int dy : rowSteps)
            if (filled.covers(b.lines[0][y + dy])) full |= b.lines[0][y + dy];
        for (int dx : colSteps)
            if (filled.covers(b.lines[1][x + dx])) full |= b.lines[1][x + dx];
        ++placements;
        // Leaves after the placement is counted: with no line cleared and no type at risk, no
        // stuck count can change.
        if (full.empty() && spoilable.empty()) return;
        // Cleared cells empty, but a chain keeps its cell (one level less).
        const BoardMask stillChained = b.chained & ~placed;
        // Keeps the cells outside the full lines, plus those in full lines whose chain holds them.
        // A chain bit under a newly placed cell does not count.
        const BoardMask after = (afterPlace & ~full) | (afterPlace & full & stillChained);
        const BoardMask free = b.allowed & ~after;
        if (!full.empty()) {
            for (size_t i = 0; i < otherShapes.size(); ++i)
                if (!fitsSomewhere(*otherShapes[i].shape, free)) ++stuck[i];
        } else {
            for (size_t i : spoilable)
                if (!fitsSomewhere(*otherShapes[i].shape, free)) ++stuck[i];
        }
    });
    for (size_t i = 0; i < others.size(); ++i) {
        // Added per list entry: if a type stands twice in others, 10 placements add 20 to its
        // total and its stuck count doubles too, so the ratio stays the same.
        counts[others[i]].second += placements;
        counts[others[i]].first += stuck[i];
    }
}

std::vector<engine::Vec2> MapCheck::getAreaOneLinkXY(const engine::Vec2& cell) {
    std::vector<engine::Vec2> out;
    BlockMap* board = _layer ? _layer->getBlockMap() : nullptr;
    if (!board) return out;
    const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
    // The eight neighbours, clockwise from the left; this order carries over into the results of
    // getAreaLinkXY().
    const int around[8][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};
    for (const auto& d : around)
        if (board->isFullWithXY(x + d[0], y + d[1])) out.push_back(point(x + d[0], y + d[1]));
    return out;
}

// Spreads from the start cell in rings over occupied cells that touch by side or corner. The start
// comes first in the result, occupied or not. From (0, 0) with (1, 1) and (3, 3) occupied, the
// result is (0, 0), (1, 1), as nothing links to (3, 3).
std::vector<engine::Vec2> MapCheck::getAreaLinkXY(const engine::Vec2& cell) {
    std::vector<engine::Vec2> result = {cell}, layer = {cell}, next;
    BoardMask seen;
    const int c = cols();
    BlockMap* board = _layer ? _layer->getBlockMap() : nullptr;
    // A start off the board is not marked, because its bit could belong to a real cell: (9, 0) on
    // 9 columns would mark (0, 1) and leave it out.
    if (board && board->isValidXY(static_cast<int>(cell.x), static_cast<int>(cell.y)))
        seen.set(static_cast<int>(cell.y) * c + static_cast<int>(cell.x), true);
    while (!layer.empty()) {
        next.clear();
        for (const engine::Vec2& at : layer)
            for (const engine::Vec2& n : getAreaOneLinkXY(at)) {
                const int bit = static_cast<int>(n.y) * c + static_cast<int>(n.x);
                if (seen.test(bit)) continue;
                // Marked when found, so a cell next to two cells of the ring is added once, and
                // the loop ends when no new cells turn up.
                seen.set(bit, true);
                result.push_back(n);
                next.push_back(n);
            }
        layer.swap(next);
    }
    return result;
}
