/*
 * Builds and owns the grid of cells, converts between cells and positions on the layer, and tells
 * whether rows, columns and boxes are full. reset() has to run before the cell queries find
 * anything, since rows() and cols() come from the built grid. It gives each cell its bit number,
 * and the changes a cell reports to onCellChanged() go into three masks, which the line tests read
 * instead of the cells. Gravity is planned on a copy of the ids, then played with moving copies
 * that hand their id to the target cell on landing.
 */
#include "board/BlockMap.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "board/ObjJewel.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "foundation/uiData.h"

int BlockMap::DropData::DropCount = 0;

namespace {

// Box b starts at column 3 * (b % 3) and row 3 * (b / 3): box 5 starts at (6, 3) and ends at (8,
// 5).
std::vector<std::vector<engine::Vec2>> makeAreas() {
    std::vector<std::vector<engine::Vec2>> areas;
    for (int b = 0; b < 9; ++b) {
        std::vector<engine::Vec2> cells;
        const int x0 = 3 * (b % 3), y0 = 3 * (b / 3);
        for (int y = y0; y < y0 + 3; ++y)
            for (int x = x0; x < x0 + 3; ++x) cells.emplace_back(static_cast<float>(x), static_cast<float>(y));
        areas.push_back(std::move(cells));
    }
    return areas;
}

// The index of the first box holding (x, y), or -1.
int areaIndex(int x, int y) {
    for (size_t b = 0; b < BlockMap::AreaXYList.size(); ++b)
        for (const engine::Vec2& c : BlockMap::AreaXYList[b])
            if (static_cast<int>(c.x) == x && static_cast<int>(c.y) == y) return static_cast<int>(b);
    return -1;
}

}  // namespace

const std::vector<std::vector<engine::Vec2>> BlockMap::AreaXYList = makeAreas();

BlockMap::~BlockMap() { releaseCells(); }

// Each cell is detached before its reference is given up, because a node that something else still
// holds must not go on reporting to this board.
void BlockMap::releaseCells() {
    for (auto& row : _cells)
        for (ObjJewel* cell : row) {
            cell->setBoard(nullptr, -1);
            cell->release();
        }
    _cells.clear();
    _occupied = _shadow = _chained = BoardMask{};
}

void BlockMap::reset() {
    // The cells of an earlier grid leave the root.
    for (auto& row : _cells)
        for (ObjJewel* cell : row) cell->removeFromParent();
    // Has to follow the loop above: it empties _cells, and with it the list of nodes to take off
    // the root.
    releaseCells();
    const int rowCount = uiData::engineRow, colCount = uiData::engineCol;
    // The product is taken as long long so that large settings cannot overflow int. 9 x 9 = 81
    // cells pass, 12 x 12 = 144 do not. After a refusal the grid stays empty, so at() gives null
    // everywhere.
    if (rowCount <= 0 || colCount <= 0 || static_cast<long long>(rowCount) * colCount > BoardMask::kBits) {
        engine::log("BlockMap::reset: a board of %d x %d cells is not supported (at most %d cells)", rowCount,
                    colCount, BoardMask::kBits);
        return;
    }
    _cells.assign(static_cast<size_t>(rowCount), {});
    for (int y = 0; y < rowCount; ++y) {
        for (int x = 0; x < colCount; ++x) {
            ObjJewel* cell = ObjJewel::create();
            if (!cell) continue;
            // The board's own reference, given back in releaseCells(); it keeps the cell alive
            // with or without a root.
            cell->retain();
            cell->setId(0);
            cell->setPosition(ToPosWithBlockXY(x, y));
            // The bit number is row-major, as in the masks: with 9 columns, cell (4, 2) is bit 2 *
            // 9 + 4 = 22.
            cell->setBoard(this, y * colCount + x);
            if (_root) _root->addChild(cell, kCellZOrder);
            _cells[static_cast<size_t>(y)].push_back(cell);
        }
    }
}

// Rows count downwards while y grows upwards, hence the minus: with engineStarY 900 and a pitch of
// 100, row 2 lies at y = 700.
engine::Vec2 BlockMap::ToPosWithBlockXY(int x, int y) {
    const int px = uiData::engineStarX + x * uiData::engineSpaceW;
    const int py = uiData::engineStarY - y * uiData::engineSpaceH;
    return engine::Vec2(static_cast<float>(px), static_cast<float>(py));
}

engine::Vec2 BlockMap::ToXYWithPostion(const engine::Vec2& position) {
    // Without a cell pitch no position lies on a cell.
    auto axis = [](double offset, int pitch) -> float {
        if (pitch == 0 || !std::isfinite(offset)) return -1.f;
        // With a pitch of 100, an offset of 149 gives cell 1, 150 gives cell 2 and -50 gives cell
        // -1.
        const double cell = std::round(offset / pitch);
        // The clamp keeps the result small enough for a caller to cast it to int.
        return static_cast<float>(std::clamp(cell, -1e6, 1e6));
    };
    return engine::Vec2(axis(static_cast<double>(position.x) - uiData::engineStarX, uiData::engineSpaceW),
                        axis(uiData::engineStarY - static_cast<double>(position.y), uiData::engineSpaceH));
}

// Tested against both the setting and the built grid, since uiData can hold another size than the
// one reset() used.
bool BlockMap::isValidX(int x) const { return x >= 0 && x < uiData::engineCol && x < cols(); }
bool BlockMap::isValidY(int y) const { return y >= 0 && y < uiData::engineRow && y < rows(); }
bool BlockMap::isValidXY(int x, int y) const {
    return isValidX(x) && isValidY(y) && x < static_cast<int>(_cells[static_cast<size_t>(y)].size());
}

ObjJewel* BlockMap::at(int x, int y) const {
    return isValidXY(x, y) ? _cells[static_cast<size_t>(y)][static_cast<size_t>(x)] : nullptr;
}

void BlockMap::ForeachMap(const std::function<void(int, int)>& visit) {
    for (int y = 0; y < uiData::engineRow; ++y)
        for (int x = 0; x < uiData::engineCol; ++x) visit(x, y);
}

// A false from the visitor ends both loops, not just the current row.
void BlockMap::ForeachMapCanBreak(const std::function<bool(int, int)>& visit) {
    for (int y = 0; y < uiData::engineRow; ++y)
        for (int x = 0; x < uiData::engineCol; ++x)
            if (!visit(x, y)) return;
}

int BlockMap::VisitRows() { return uiData::engineRow; }

int BlockMap::VisitCols() { return uiData::engineCol; }

void BlockMap::foreachMap(const std::function<void(int, int, ObjJewel*)>& visit) const { forEachCell(visit); }

void BlockMap::foreachMapCanBreak(const std::function<bool(int, int, ObjJewel*)>& visit) const {
    for (int y = 0; y < uiData::engineRow; ++y)
        for (int x = 0; x < uiData::engineCol; ++x)
            if (ObjJewel* cell = at(x, y); cell && !visit(x, y, cell)) return;
}

void BlockMap::resetId(int id) {
    foreachMap([id](int, int, ObjJewel* cell) { cell->setId(id); });
}

// The grid takes its size from uiData, with negative sizes counted as 0; an entry without a built
// cell stays 0.
std::vector<std::vector<int>> BlockMap::getAllId() const {
    std::vector<std::vector<int>> grid(static_cast<size_t>(std::max(uiData::engineRow, 0)),
                                       std::vector<int>(static_cast<size_t>(std::max(uiData::engineCol, 0)), 0));
    foreachMap([&grid](int x, int y, ObjJewel* cell) {
        grid[static_cast<size_t>(y)][static_cast<size_t>(x)] = cell->getId();
    });
    return grid;
}

void BlockMap::setAllId(const std::vector<std::vector<int>>& grid, bool silent) {
    foreachMap([&grid, silent](int x, int y, ObjJewel* cell) {
        const auto yi = static_cast<size_t>(y), xi = static_cast<size_t>(x);
        // A grid that is too short or ragged is allowed: entries it lacks count as 0, so 8 rows
        // given to a 9-row board empty the last row.
        const int id = yi < grid.size() && xi < grid[yi].size() ? grid[yi][xi] : 0;
        silent ? cell->justSetId(id) : cell->setId(id);
    });
}

void BlockMap::setAllId(int id, bool silent) {
    foreachMap([id, silent](int, int, ObjJewel* cell) { silent ? cell->justSetId(id) : cell->setId(id); });
}

// Row 2 of a 9-column board gives bits 18 to 26. A row off the board gives an empty mask, which
// every set covers, so the full-row tests check isValidY() first.
BoardMask BlockMap::rowMask(int y) const {
    BoardMask m;
    if (y < 0 || y >= rows()) return m;
    for (int x = 0; x < cols(); ++x) m.set(y * cols() + x, true);
    return m;
}

// Column 4 of a 9 x 9 board gives bits 4, 13, 22 and so on up to 76.
BoardMask BlockMap::colMask(int x) const {
    BoardMask m;
    if (x < 0 || x >= cols()) return m;
    for (int y = 0; y < rows(); ++y) m.set(y * cols() + x, true);
    return m;
}

BoardMask BlockMap::areaMask(int x, int y) const {
    BoardMask m;
    const int b = areaIndex(x, y);
    if (b < 0) return m;
    for (const engine::Vec2& c : AreaXYList[static_cast<size_t>(b)]) {
        const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);
        // Box cells past the built grid are left out, as their bits would belong to other cells or
        // to none.
        if (cx < cols() && cy < rows()) m.set(cy * cols() + cx, true);
    }
    return m;
}

// The range check must come first: on a 9-column board (9, 0) would compute bit 9, which is cell
// (0, 1).
bool BlockMap::isFullWithXY(int x, int y) const { return isValidXY(x, y) && _occupied.test(y * cols() + x); }

bool BlockMap::isFullWithBlock(const ObjJewel* cell) const { return cell && cell->isUsed(); }

// A row counts when each of its cells is in at least one of the two masks, so occupied cells and
// shadow can complete it together.
bool BlockMap::isPreFullRow(int y) const { return isValidY(y) && (_occupied | _shadow).covers(rowMask(y)); }

bool BlockMap::isPreFullCol(int x) const { return isValidX(x) && (_occupied | _shadow).covers(colMask(x)); }

bool BlockMap::isPreFullArea(int x, int y) const {
    // A cell in no box gives true here. MapCheck::addLines() then gets an empty cell list from
    // ToAreaWithBlockXY() and records no box.
    if (areaIndex(x, y) < 0) return true;
    return (_occupied | _shadow).covers(areaMask(x, y));
}

bool BlockMap::isFullRow(int y) const { return isValidY(y) && _occupied.covers(rowMask(y)); }

bool BlockMap::isFullCol(int x) const { return isValidX(x) && _occupied.covers(colMask(x)); }

bool BlockMap::isFullArea(int x, int y) const {
    if (areaIndex(x, y) < 0) return true;
    return _occupied.covers(areaMask(x, y));
}

std::vector<engine::Vec2> BlockMap::ToAreaWithBlockXY(int x, int y) {
    const int b = areaIndex(x, y);
    return b < 0 ? std::vector<engine::Vec2>{} : AreaXYList[static_cast<size_t>(b)];
}

bool BlockMap::isAllEmpty() const { return _occupied.empty(); }

int BlockMap::getEmptyCount() const { return rows() * cols() - _occupied.count(); }

void BlockMap::hideAllCanFullShadow() {
    forEachCell([](int, int, ObjJewel* cell) {
        // Asking first means that only cells showing a shadow get the call; the two methods below
        // work the same way.
        if (cell->isShadowVisible()) cell->setShadowVisible(false, 0);
    });
}

void BlockMap::hideOneFullTips() {
    forEachCell([](int, int, ObjJewel* cell) {
        if (cell->isHintVisible()) cell->setHintVisible(false);
    });
}

void BlockMap::hideAllHighlight() {
    forEachCell([](int, int, ObjJewel* cell) {
        if (cell->isHighlightVisible()) cell->setHighlightVisible(false, 0);
    });
}

void BlockMap::setVisiable(bool visible) {
    foreachMap([visible](int, int, ObjJewel* cell) { cell->setVisible(visible); });
}

void BlockMap::setColVisiable(int i, bool visible) {
    if (i < 0 || i >= rows()) return;
    for (ObjJewel* cell : _cells[static_cast<size_t>(i)]) cell->setVisible(visible);
}

void BlockMap::fade(bool in, float step, std::function<void()> callback) {
    foreachMap([in, step](int, int y, ObjJewel* cell) {
        if (!cell->isUsed()) return;
        in ? cell->showGreyFadeIn(step * static_cast<float>(y)) : cell->showGreyFadeOut(step * static_cast<float>(y));
    });
    // The wait below runs as an action on the root; without a root the callback runs at once.
    if (!_root) {
        if (callback) callback();
        return;
    }
    // With 9 rows and a step of 0.1 the wait is 1.0 s, two steps more than the 0.8 passed to the
    // last row.
    const float wait = static_cast<float>(uiData::engineRow) * step + step;
    _root->runAction(engine::Sequence::create({engine::DelayTime::create(wait), engine::CallFunc::create([callback]() {
                                                   if (callback) callback();
                                               })}));
}

// All three bits are written on each report, so one call brings the masks up to date for that
// cell. A bit outside 0 to 127 changes nothing, because BoardMask::bit() gives an empty mask for
// it.
void BlockMap::onCellChanged(int bit, bool occupied, bool chained, bool shadow) {
    _occupied.set(bit, occupied);
    _chained.set(bit, chained);
    _shadow.set(bit, shadow);
}

// Plans all falls on a copy of the ids first, then starts the actions. A column reading 5, 0, 7, 0
// from the top ends as 0, 0, 5, 7: the 7 goes to row 3, then the 5 to row 2, which the 7 has just
// left.
void BlockMap::drop(bool animated, std::function<void()> callback) {
    _drops.clear();
    std::vector<std::vector<int>> grid = getAllId();
    const int rowCount = static_cast<int>(grid.size());
    for (int x = 0; x < uiData::engineCol; ++x) {
        // The bottom row cannot fall, so the pass starts one above it. Going upwards means the
        // blocks below have their final place before a higher one looks for its own.
        for (int j = rowCount - 2; j >= 0; --j) {
            const int c = grid[static_cast<size_t>(j)][static_cast<size_t>(x)];
            if (c <= 0) continue;
            int k = rowCount - 1;
            while (k > j && grid[static_cast<size_t>(k)][static_cast<size_t>(x)] > 0) --k;
            if (k <= j) continue;
            ObjJewel* source = at(x, j);
            ObjJewel* target = at(x, k);
            if (!source || !target) continue;
            // -1 reads as empty in both tests above, just as 0 does.
            grid[static_cast<size_t>(j)][static_cast<size_t>(x)] = -1;
            // Reserves the landing cell in the copy; the real target keeps its old id until the
            // block lands, so the plan cannot be read from the cells.
            grid[static_cast<size_t>(k)][static_cast<size_t>(x)] = c;
            source->setId(0);
            ObjJewel* falling = ObjJewel::create();
            if (!falling) continue;
            falling->setId(c);
            falling->setPosition(source->getPosition());
            // The same parent as the source, so that the copied position means the same place.
            if (engine::Node* parent = source->getParent()) parent->addChild(falling);
            _drops.push_back({c, j, falling, target});
        }
    }
    if (_drops.empty()) {
        if (callback) callback();
        return;
    }
    // Set before the first action starts, because each landing counts it down. A second drop
    // started before the last landing would overwrite it.
    DropData::DropCount = static_cast<int>(_drops.size());
    // The landing actions share one callback object, which lives as long as any of them holds it.
    auto done = std::make_shared<std::function<void()>>(std::move(callback));
    for (const DropData& d : _drops) {
        const float j = static_cast<float>(d.row);
        // Times depend on the starting row, not on the distance: row 0 jumps for 0.5 s and falls
        // for 0.3 s, row 7 for 0.29 s and 0.09 s. The lower limit of 0 keeps deep rows from
        // getting negative times.
        const float jumpTime = std::max(0.f, 0.5f - 0.03f * j);
        const float jumpHeight = std::max(0.f, 70.f - 3.f * j);
        const float fallTime = std::max(0.f, 0.3f - 0.03f * j);
        // Holds the target cell until the landing, even if reset() releases the grid in between.
        engine::RefPtr<ObjJewel> target(d.target);
        const int id = d.id;
        ObjJewel* falling = d.block;
        // The moving copy goes and the target takes its id in the same step, so the block is not
        // shown twice. The count drops after that, so the callback finds every landed id in place.
        auto land = engine::CallFunc::create([falling, target, id, done]() {
            falling->removeFromParent();
            target->setId(id);
            if (--DropData::DropCount == 0 && *done) (*done)();
        });
        auto fall = engine::MoveTo::create(fallTime, d.target->getPosition());
        if (animated)
            falling->runAction(engine::Sequence::create(
                {engine::JumpTo::create(jumpTime, falling->getPosition(), jumpHeight, 1), fall, land}));
        else
            falling->runAction(engine::Sequence::create({fall, land}));
    }
}
