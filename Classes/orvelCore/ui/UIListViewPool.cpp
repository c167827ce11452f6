// Item-pool mode of UIListView: the row geometry and the per-frame pass that
// recycles and binds the pool's cells.
#include <algorithm>
#include <cmath>

#include "engine/ui/Layout.h"
#include "orvelCore/ui/CustomListView.h"
#include "orvelCore/ui/UIListView.h"

namespace kx {

namespace {

using engine::ui::ScrollView;

// How close a cell's coordinate must lie to a row's to show that row.
constexpr float kRowMatchTolerance = 0.1f;

}  // namespace

// False without a list, and a list that scrolls in some other direction fails this test and
// horizontal() alike. The pool's passes test both before they do any work, so such a list is left
// without rows.
bool UIListView::vertical() const {
    return _listView && _listView->getDirection() == ScrollView::Direction::VERTICAL;
}

bool UIListView::horizontal() const {
    return _listView && _listView->getDirection() == ScrollView::Direction::HORIZONTAL;
}

float UIListView::margin() const { return _listView ? _listView->getItemsMargin() : 0.f; }

float UIListView::containerExtent() const { return _listView ? axisOf(_listView->getInnerContainerSize()) : 0.f; }

float UIListView::containerPosition() const {
    return _listView ? axisOf(_listView->getInnerContainerPosition()) : 0.f;
}

float UIListView::viewExtent() const { return _listView ? axisOf(_listView->getContentSize()) : 0.f; }

// Writes one axis and puts the other back as it was read. Needs _listView, which it does not
// check; any direction but vertical moves x.
void UIListView::setContainerAxisPosition(float position) {
    engine::Vec2 p = _listView->getInnerContainerPosition();
    (vertical() ? p.y : p.x) = position;
    _listView->setInnerContainerPosition(p);
}

// ---- Setting up ------------------------------------------------------------------------------

void UIListView::setUseItemPoolMode(bool on, bool onDemand, int prototypeCount, int rowCount, ItemCreator creator,
                                    ItemBinder binder, int preAddCount) {
    if (!_listView) return;
    // The old cells go first, and clearDataInPoolMode() must run before _poolMode changes: it does
    // nothing unless the mode being left is the pool mode.
    removeAllCells();
    _tasks.clear();
    clearDataInPoolMode();
    _poolMode = on;
    _onDemand = onDemand;
    _prototypeCount = prototypeCount;
    _rowCount = rowCount;
    _creator = std::move(creator);
    _binder = std::move(binder);
    _listView->magneticFling = !on;
    // The creator is stored by now, as each call here uses it. These calls also set
    // _prototypeSize, which the pre-added cells and the container's length are worked out from, so
    // both come after the loop.
    for (int i = 0; i < prototypeCount; ++i) itemPoolModeCreatePrototypeItem(-1);
    preAddLayoutItemsCount(preAddCount);
    _listView->forceDoLayout();
    sizeContainerForPool();
}

// The container is at least as long as the view. With a view 300 high and a length of 990 it gets
// 990 and y = 300 - 990 = -690; with a length of 200 it gets 300 and y = 0. The same maximum
// covers a list of no rows, whose length comes out as minus one margin.
void UIListView::sizeContainerForPool() {
    const engine::Size view = _listView->getContentSize();
    const float length = getLengthOfListview();
    if (vertical()) {
        const float l = std::max(length, view.height);
        _listView->setInnerContainerSize(engine::Size(view.width, l));
        // Row 0 at the top.
        _listView->setInnerContainerPosition(engine::Vec2(_listView->getInnerContainerPosition().x, view.height - l));
    } else if (horizontal()) {
        const float l = std::max(length, view.width);
        _listView->setInnerContainerSize(engine::Size(l, view.height));
        _listView->setInnerContainerPosition(engine::Vec2(0.f, _listView->getInnerContainerPosition().y));
    }
}

void UIListView::setItemPoolAllShowCount(int rowCount) {
    // Stored before the length is asked for, since getLengthOfListview() reads it, and kept even
    // when there is no list yet.
    _rowCount = rowCount;
    if (!_listView) return;
    const float extent = containerExtent();
    // A container of no extent gives no scale: it keeps its place.
    if (extent == 0.f) return;
    // Scales the position with the content: from 10 to 20 rows of 100 without margin, an extent of
    // 1000 and a position of -300 give -600. The container itself is resized by the next
    // updatePool(), which holds on to this position.
    setContainerAxisPosition(containerPosition() * getLengthOfListview() / extent);
}

// Hides the cells in use and makes them free, so that the next binding pass places and binds them
// anew. Their entries in _rowOfCell stay behind until a cell is bound again, which is why
// getRowOfCell() looks in _inUse first.
void UIListView::forceRefreshInPoolMode() {
    if (!_poolMode) return;
    for (Cell* cell : _inUse) {
        cell->setVisible(false);
        _freePool.push_back(cell);
    }
    _inUse.clear();
}

// Forgets the pointers without touching the cells; taking those out of the list is a separate
// step, done before this one in setUseItemPoolMode().
void UIListView::clearDataInPoolMode() {
    if (!_poolMode) return;
    _inUse.clear();
    _rowOfCell.clear();
    _freePool.clear();
    for (auto& [type, table] : _typeTables) {
        table.inUse.clear();
        table.freePool.clear();
    }
}

void UIListView::itemPoolModeCreatePrototypeItem(int type) {
    // Only the default type has a creator; without one no cell can be made.
    if (type != -1 || !_listView || !_creator) return;
    engine::Node* content = _creator();
    if (!content) return;
    // Each new content sets the size for the whole pool, so the row geometry assumes that the
    // creator gives contents of one size.
    _prototypeSize = content->getContentSize();
    Cell* cell = nullptr;
    // A pre-added cell is already in the list and lacks nothing but its content, so using one up
    // saves making and appending a cell.
    if (!_preAdded.empty()) {
        cell = _preAdded.back();
        _preAdded.pop_back();
        cell->addChild(content);
    } else {
        cell = makeCell(content, content->getContentSize(), false);
        if (!cell) return;
        appendCell(cell);
    }
    if (auto* control = dynamic_cast<UIBase*>(content)) placeContent(control, cell);
    cell->setVisible(false);
    // The cell joins the pool hidden and bound to no row; bindRows() gives it both a place and a
    // row.
    _freePool.push_back(cell);
}

void UIListView::preAddLayoutItemsCount(int count) {
    // Without a prototype size the cells would have no extent, so a prototype must have been made
    // first.
    if (!_listView || _prototypeSize.width == 0.f || _prototypeSize.height == 0.f || count < 1) return;
    for (int i = 0; i < count; ++i) {
        Cell* cell = engine::ui::Layout::create();
        if (!cell) return;
        cell->setCascadeColorEnabled(true);
        cell->setCascadeOpacityEnabled(true);
        cell->setTouchEnabled(true);
        cell->setContentSize(_prototypeSize);
        cell->setVisible(false);
        appendCell(cell);
        // Kept apart from _freePool because these cells are still empty: bindRows() would show one
        // without anything to bind.
        _preAdded.push_back(cell);
    }
}

// ---- Geometry ----------------------------------------------------------------------------------

float UIListView::getLengthOfListview() const {
    if (!vertical() && !horizontal()) return 0.f;
    const float n = static_cast<float>(_rowCount);
    // The margin lies between rows: 10 rows of 90 with a margin of 10 give 900 + 90 = 990.
    return n * axisOf(_prototypeSize) + margin() * (n - 1.f);
}

// Rows are counted from the far end of the container. With an extent of 990 and a slot of 90 + 10,
// row 0 lies at 890 and row 3 at 590. A change of the extent therefore moves every row, and cells
// placed before it no longer match.
float UIListView::getItemContainerPosXorYByIndex(int row) const {
    return containerExtent() - static_cast<float>(row + 1) * (axisOf(_prototypeSize) + margin());
}

// The reverse of getItemContainerPosXorYByIndex(). For 590 in an extent of 990 with slots of 100
// the guess is 400 / 100 - 1 = 3, rows 2 to 4 are tried and row 3 matches. A position that matches
// nothing also gives 0, so a caller cannot tell it from row 0 by the result alone.
int UIListView::getItemIndexByContainerPos(const engine::Vec2& position) const {
    if (_rowCount < 1 || (!vertical() && !horizontal())) return 0;
    const float c = containerExtent();
    const float slot = axisOf(_prototypeSize) + margin();
    const float p = axisOf(position);
    auto matches = [&](int r) { return std::fabs(c - static_cast<float>(r + 1) * slot - p) <= kRowMatchTolerance; };
    int from = 0, to = _rowCount - 1;
    // With a slot longer than the tolerance band only the rows next to
    // (c - p) / slot - 1 can match; the first of them in row order wins.
    if (std::fabs(slot) > 1.f) {
        const double guess = (static_cast<double>(c) - p) / slot - 1.0;
        if (!std::isfinite(guess)) return 0;
        // One row to spare on either side absorbs rounding. The bounds stay doubles until they are
        // clamped, as converting an out-of-range double to int is undefined.
        const double lo = std::floor(guess) - 1.0, hi = std::ceil(guess) + 1.0;
        if (hi < 0.0 || lo > static_cast<double>(to)) return 0;
        from = std::max(from, static_cast<int>(std::max(lo, 0.0)));
        to = std::min(to, static_cast<int>(std::min(hi, static_cast<double>(to))));
    }
    for (int r = from; r <= to; ++r)
        if (matches(r)) return r;
    return 0;
}

// Works in distances from the start of row 0, where row r covers r * slot up to (r + 1) * slot.
// With slots of 100, an extent of 990, a view of 300 and a position of -640, far is 350 and near
// is 50: row 0 holds the near edge, row 3 (300 to 400) ends the scan, and the result is {0, 3}.
std::pair<int, int> UIListView::getCurMinAndMaxIndex() const {
    const int n = _rowCount;
    const float slot = axisOf(_prototypeSize) + margin();
    const float far = containerExtent() + containerPosition();
    const float near = far - viewExtent();
    // These stand when no row meets a test: first stays at row 0 and last at the final row.
    int first = 0, last = n - 1;
    auto start = [slot](int r) { return static_cast<float>(r) * slot; };
    // The scan over the rows in order: a row holding the near edge is the
    // first and the scan goes on; a row at or past the far edge, or ending
    // before it, goes on; any other row is the last and ends it.
    auto scan = [&](int from, int to) {
        for (int r = from; r <= to; ++r) {
            const float s = start(r), e = s + slot;
            if (s <= near && near < e) {
                first = r;
            } else if (far <= s || e < far) {
                continue;
            } else {
                last = r;
                return;
            }
        }
    };
    if (n >= 1) {
        if (slot > 1.f) {
            // Only rows next to near / slot can hold the near edge and only
            // rows next to far / slot can end the scan; the others just let
            // it go on.
            auto around = [&](float edge) {
                const double g = static_cast<double>(edge) / slot;
                if (!std::isfinite(g)) return std::pair<int, int>(1, 0);
                const double lo = std::max(std::floor(g) - 2.0, 0.0), hi = std::min(std::ceil(g) + 1.0, n - 1.0);
                if (lo > hi) return std::pair<int, int>(1, 0);
                return std::pair<int, int>(static_cast<int>(lo), static_cast<int>(hi));
            };
            const auto [nearFrom, nearTo] = around(near);
            const auto [farFrom, farTo] = around(far);
            // Rows before the far window never end the scan; the near rows
            // among them set the first on the way.
            const int farStart = farFrom <= farTo ? farFrom : n;
            for (int r = nearFrom; r <= nearTo && r < farStart; ++r) {
                const float s = start(r);
                if (s <= near && near < s + slot) first = r;
            }
            if (farFrom <= farTo) scan(farFrom, farTo);
        } else {
            scan(0, n - 1);
        }
    }
    // For no rows both values are raised from below zero to 0, so {0, 0} can also mean an empty
    // list; updatePool() checks _rowCount for that reason.
    last = std::max(std::min(last, n - 1), 0);
    first = std::max(std::min(first, n - 1), 0);
    return {first, last};
}

// The first table that lists the row decides; a row in no table has the default type -1, the one
// that _creator serves.
int UIListView::getItemTypeByPosIndex(int row) const {
    for (const auto& [type, table] : _typeTables)
        if (std::find(table.rows.begin(), table.rows.end(), row) != table.rows.end()) return type;
    return -1;
}

// Being in _inUse comes first, since a cell freed by forceRefreshInPoolMode() still has its old
// row on record.
int UIListView::getRowOfCell(Cell* cell) const {
    if (std::find(_inUse.begin(), _inUse.end(), cell) == _inUse.end()) return -1;
    auto it = _rowOfCell.find(cell);
    return it == _rowOfCell.end() ? -1 : it->second;
}

// ---- Moving to rows ------------------------------------------------------------------------------

void UIListView::jumpToItem(int index, const engine::Vec2& positionRatioInView, const engine::Vec2& itemAnchorPoint) {
    if (!_listView) return;
    if (!_poolMode) {
        _listView->jumpToItem(index, positionRatioInView, itemAnchorPoint);
        return;
    }
    if (_rowCount == 0) return;
    // In pool mode the list's items are recycled cells, not rows, so the row is turned into a
    // percentage: index 4 of 10 gives 50. The ratio and the anchor play no part here.
    const float percent = static_cast<float>(index + 1) * 100.f / static_cast<float>(_rowCount);
    if (vertical())
        _listView->jumpToPercentVertical(percent);
    else if (horizontal())
        _listView->jumpToPercentHorizontal(percent);
}

void UIListView::scrollToItem(int index, float seconds, const engine::Vec2& positionRatioInView,
                              const engine::Vec2& itemAnchorPoint) {
    if (!_listView) return;
    if (!_poolMode) {
        _listView->scrollToItem(index, positionRatioInView, itemAnchorPoint, seconds);
        return;
    }
    const engine::Size& view = _listView->getContentSize();
    const float w = _prototypeSize.width, h = _prototypeSize.height;
    const float c = getItemContainerPosXorYByIndex(index);
    engine::Vec2 item;
    if (vertical()) {
        item = engine::Vec2(w * itemAnchorPoint.x, c + h * (1.f - itemAnchorPoint.y));
    } else if (horizontal()) {
        item = engine::Vec2(c + w * (1.f - itemAnchorPoint.x), h * itemAnchorPoint.y);
    } else {
        // One row: the start; no rows: nowhere to go.
        if (_rowCount < 1) return;
        const float percent =
            _rowCount == 1 ? 0.f : static_cast<float>(index) * 100.f / static_cast<float>(_rowCount - 1);
        _listView->scrollToPercentVertical(percent, seconds, true);
        return;
    }
    // The container position that brings the item's point to the wanted point of the view. Row 3
    // at 590, 90 high, with anchor 0.5 has its point at 635; the middle of a view 300 high is 150,
    // so the container goes to 150 - 635 = -485.
    const engine::Vec2 destination =
        engine::Vec2(view.width * positionRatioInView.x, view.height * positionRatioInView.y) - item;
    _listView->startAutoScrollToDestination(destination, seconds, true);
}

// ---- The per-frame pass --------------------------------------------------------------------------

bool UIListView::poolCanRun() const {
    return _poolMode && _listView && _creator && (_prototypeCount >= 1 || _onDemand);
}

// A pass either adjusts the pool and the container or binds rows, not both. With 3 cells and 7
// rows wanted, four passes add a cell each and the fifth binds.
void UIListView::updatePool() {
    if (!vertical() && !horizontal()) return;
    const auto [first, last] = getCurMinAndMaxIndex();
    std::vector<int> wanted;
    if (_rowCount >= 1)
        for (int r = last; r >= first; --r) wanted.push_back(r);
    // Read before any change, so that adding a cell or resizing the container can be followed by
    // putting the list back where it was.
    const float position = containerPosition();

    // Growing comes before the length is worked out, as a new prototype may change _prototypeSize
    // and with it the length.
    if (static_cast<int>(wanted.size()) > _prototypeCount) {
        ++_prototypeCount;
        itemPoolModeCreatePrototypeItem(-1);
        setContainerAxisPosition(position);
        _layoutDirty = true;
    }
    const engine::Size view = _listView->getContentSize();
    const float length = std::max(getLengthOfListview(), viewExtent());
    if (containerExtent() != length) {
        _listView->setInnerContainerSize(vertical() ? engine::Size(view.width, length)
                                                    : engine::Size(length, view.height));
        setContainerAxisPosition(position);
        _layoutDirty = true;
    }
    // After a change the placed cells may sit at outdated coordinates. They are all freed here,
    // and binding waits for a pass that finds nothing to adjust.
    if (_layoutDirty) {
        _layoutDirty = false;
        forceRefreshInPoolMode();
        return;
    }
    recycleCells(wanted);
    bindRows(wanted);
}

// Takes the rows that are still shown properly out of wanted, so that bindRows() is left with the
// missing ones. With rows 0 to 2 shown and 1 to 3 wanted, the cell of row 0 is freed and wanted
// shrinks to row 3.
void UIListView::recycleCells(std::vector<int>& wanted) {
    std::vector<Cell*> marked;
    for (Cell* cell : _inUse) {
        const int row = getItemIndexByContainerPos(cell->getPosition());
        auto bound = _rowOfCell.find(cell);
        auto want = std::find(wanted.begin(), wanted.end(), row);
        // Both the place and the recorded row must agree, so a cell that was moved off its row is
        // bound again. A second cell on the same row finds it already erased from wanted and is
        // freed.
        if (bound != _rowOfCell.end() && bound->second == row && want != wanted.end())
            wanted.erase(want);  // the cell keeps showing its row
        else
            marked.push_back(cell);
    }
    // Done after the loop above because erasing from _inUse would invalidate its iterators.
    for (auto it = marked.rbegin(); it != marked.rend(); ++it) {
        Cell* cell = *it;
        cell->setVisible(false);
        _rowOfCell.erase(cell);
        _freePool.push_back(cell);
        _inUse.erase(std::find(_inUse.begin(), _inUse.end(), cell));
    }
}

void UIListView::bindRows(const std::vector<int>& wanted) {
    const bool vert = vertical();
    for (int row : wanted) {
        if (_freePool.empty()) return;  // the pool grows by a cell a frame
        Cell* cell = _freePool.back();
        _freePool.pop_back();
        _inUse.push_back(cell);
        // Recorded before the binder runs, so getRowOfCell() already gives this row inside it.
        _rowOfCell[cell] = row;
        const float coordinate = getItemContainerPosXorYByIndex(row);
        engine::Vec2 p = cell->getPosition();
        (vert ? p.y : p.x) = coordinate;
        cell->setPosition(p);
        cell->setVisible(true);
        if (_binder && !cell->getChildren().empty()) {
            // A copy keeps the callable alive if the binder sets another one while it runs.
            ItemBinder binder = _binder;
            binder(cell->getChildren().front(), row);
        }
    }
}

}  // namespace kx
