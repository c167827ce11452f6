// Item-pool mode of the list control: row geometry, the per-frame growth,
// resize, recycling and binding, and the pool operations.
#include <algorithm>
#include <utility>
#include <vector>

#include "datawriter/TeachDataWriter.h"
#include "engine/ui/Layout.h"
#include "lists/ListFixture.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/ui/TeachDataManager.h"
#include "orvelCore/ui/TeachManager.h"
#include "orvelCore/ui/CustomListView.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UIListView.h"

namespace lists_test {
namespace {

using Cell = kx::UIListView::Cell;

// A vertical list 400 wide and `height` high in form "f", rows of 400 x 100
// made by a creator that counts its calls; the binder records (content, row).
class PoolTest : public ListTest {
protected:
    // `height` is the length along the scrolling axis. For a direction other than 1 it becomes the
    // width, and the view is 400 high. The result is null if the built form has no such list, so a
    // test may check it first.
    kx::UIListView* makeList(float height, int direction = 1, double margin = 0) {
        control("list", kx::UIControlType_ListView, engine::Rect(100, 100, direction == 1 ? 400 : height,
                                                                 direction == 1 ? height : 400),
                listValues(direction, margin));
        load();
        kx::UIBase* form = build();
        return find<kx::UIListView>(form, "list");
    }
    void pool(kx::UIListView* list, int prototypes, int rows, bool onDemand = false) {
        // The creator reads rowSize each time it makes a cell, so a test that wants another row
        // size must set it before calling this. Both callbacks hold `this` and write into the
        // fixture's counters.
        list->setUseItemPoolMode(
            true, onDemand, prototypes, rows,
            [this] {
                ++created;
                auto* node = engine::Node::create();
                node->setContentSize(rowSize);
                return node;
            },
            [this](engine::Node* content, int row) { bound.emplace_back(content, row); }, 0);
    }
    // The rows bound since the last call, in binding order.
    std::vector<int> takeBoundRows() {
        // The record is emptied on each call, so a test that is only interested in later bindings
        // calls this once and drops the result.
        std::vector<int> rows;
        for (const auto& b : bound) rows.push_back(b.second);
        bound.clear();
        return rows;
    }
    // Sorted, because the order of the cells in use says nothing about the order of rows. A hidden
    // cell among them fails the calling test.
    static std::vector<int> shownRows(kx::UIListView* list) {
        std::vector<int> rows;
        for (Cell* cell : list->getCellsInUse()) {
            EXPECT_TRUE(cell->isVisible());
            rows.push_back(list->getRowOfCell(cell));
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // Both ends are included: range(2, 7) holds six rows.
    static std::vector<int> range(int first, int last) {
        std::vector<int> rows;
        for (int r = first; r <= last; ++r) rows.push_back(r);
        return rows;
    }

    engine::Size rowSize{400, 100};
    int created = 0;
    std::vector<std::pair<engine::Node*, int>> bound;
};

// What the row scan of the view's window gives, row by row as the
// description of getCurMinAndMaxIndex goes.
std::pair<int, int> scannedWindow(int n, float slot, float c, float p, float v) {
    // Distances from row 0's outer edge to the view's two edges. With container c = 3000 at p =
    // -2400 and view v = 500, near is 100 and far is 600.
    const float near = c + p - v, far = c + p;
    int first = 0, last = n - 1;
    for (int r = 0; r < n; ++r) {
        const float s = static_cast<float>(r) * slot, e = s + slot;
        // The order of the branches matters: the row holding the near edge is never tried as the
        // last one. If both edges lie in one row, no later row matches and last keeps n - 1.
        if (s <= near && near < e) {
            first = r;
        } else if (far <= s || e < far) {
        } else {
            // A slot's end counts as inside it for the far edge: far = 600 ends the scan at row 5,
            // slot 500 to 600, and not at row 6.
            last = r;
            break;
        }
    }
    // With n = 0 both values would be -1 or lower than a valid row; the limits turn them into (0,
    // 0).
    last = std::max(std::min(last, n - 1), 0);
    first = std::max(std::min(first, n - 1), 0);
    return {first, last};
}

TEST_F(PoolTest, WindowOfRowsFollowsTheContainer) {
    kx::UIListView* list = makeList(500);
    ASSERT_NE(list, nullptr);
    pool(list, 12, 30);
    auto* inner = list->getListView();
    ASSERT_EQ(inner->getInnerContainerSize().height, 3000);
    // Row 0 at the top: the container's y is the view height minus its own.
    EXPECT_EQ(inner->getInnerContainerPosition().y, -2500);
    struct Case {
        float y;
        int first, last;
    };
    // For y = -2350 near is 150 and far is 650, which gives rows 1 to 6. For y = 200 far is 3200,
    // beyond every slot, so the last row stays 29.
    for (const Case& c : {Case{-2500, 0, 4},   // row 4's slot ends at the view's lower edge
                          Case{-2499, 0, 5},   // one unit down
                          Case{-2400, 1, 5},
                          Case{-2350, 1, 6},
                          Case{0, 25, 29},     // the bottom end
                          Case{200, 27, 29}}) {  // pulled past the bottom end
        inner->setInnerContainerPosition(engine::Vec2(0, c.y));
        EXPECT_EQ(list->getCurMinAndMaxIndex(), std::make_pair(c.first, c.last)) << "y " << c.y;
    }
    list->setItemPoolAllShowCount(0);
    // An empty list gives the same answer as a window of row 0 alone, so the row count has to be
    // checked separately.
    EXPECT_EQ(list->getCurMinAndMaxIndex(), std::make_pair(0, 0));
}

TEST_F(PoolTest, ViewShorterThanARowWantsEveryRowToTheEnd) {
    kx::UIListView* list = makeList(50);
    pool(list, 1, 30);
    auto* inner = list->getListView();
    // Near and far edges inside row 3's slot [300, 400).
    inner->setInnerContainerPosition(engine::Vec2(0, -2640));
    EXPECT_EQ(list->getCurMinAndMaxIndex(), std::make_pair(3, 29));
}

TEST_F(PoolTest, ArithmeticRowLookupsMatchTheRowScan) {
    // The window and the row under a cell position come from arithmetic; they
    // must give what the scan over every row gives, margins included.
    for (double margin : {0.0, 7.5, 13.0}) {
        SCOPED_TRACE(margin);
        kx::UIListView* list = makeList(480, 1, margin);
        pool(list, 2, 57);
        auto* inner = list->getListView();
        const float c = inner->getInnerContainerSize().height;
        const float slot = 100.f + static_cast<float>(margin);
        // The sweep starts and ends 300 units beyond the container's length, so overscroll at both
        // ends is compared too. The uneven step lands at changing places inside the slots.
        for (float y = -c - 300; y <= 300; y += 13.25f) {
            inner->setInnerContainerPosition(engine::Vec2(0, y));
            ASSERT_EQ(list->getCurMinAndMaxIndex(), scannedWindow(57, slot, c, y, 480)) << "y " << y;
        }
        for (int row = 0; row < 57; ++row) {
            const float at = list->getItemContainerPosXorYByIndex(row);
            ASSERT_EQ(list->getItemIndexByContainerPos(engine::Vec2(0, at)), row);
            // A cell position that is slightly off must still find its row; 0.05 is within the
            // tolerance of 0.1.
            ASSERT_EQ(list->getItemIndexByContainerPos(engine::Vec2(0, at + 0.05f)), row);
        }
        // No row within 0.1: row 0.
        EXPECT_EQ(list->getItemIndexByContainerPos(engine::Vec2(0, list->getItemContainerPosXorYByIndex(5) + 0.5f)), 0);
        EXPECT_EQ(list->getItemIndexByContainerPos(engine::Vec2(0, c + 1000)), 0);
        // Every margin builds a list of the same name, so the old form and its nodes are removed,
        // and a frame passes, before the next round.
        ui->clearSceneState();
        scene->removeAllChildren();
        harness.step();
    }
}

TEST_F(PoolTest, FirstBindingGivesTheLastFreeCellToTheLargestRow) {
    kx::UIListView* list = makeList(500);
    pool(list, 3, 3);
    ASSERT_EQ(list->getAllItems().size(), 3u);
    // A copy taken before binding, so that the cells can still be told apart by creation order
    // after they leave the free pool.
    const std::vector<Cell*> cells = list->getAllItems();
    EXPECT_EQ(list->getFreePool(), cells);
    harness.step();
    // Rows that fill less than the view are all bound in the first frame,
    // the binder getting each cell's content.
    ASSERT_EQ(bound.size(), 3u);
    // The binder gets the creator's node, which is the cell's first child, and not the cell.
    EXPECT_EQ(bound[0].first, cells[2]->getChildren().front());
    EXPECT_EQ(takeBoundRows(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(list->getRowOfCell(cells[2]), 2);
    EXPECT_EQ(list->getRowOfCell(cells[1]), 1);
    EXPECT_EQ(list->getRowOfCell(cells[0]), 0);
    // Row 0 at the container's top end, the container the view's height.
    EXPECT_EQ(list->getListView()->getInnerContainerSize().height, 500);
    // Rows are placed downwards from the container's top: 500 - 100 = 400 for row 0 and 500 - 300
    // = 200 for row 2.
    EXPECT_EQ(cells[0]->getPositionY(), 400);
    EXPECT_EQ(cells[2]->getPositionY(), 200);
}

TEST_F(PoolTest, PoolGrowsACellAFrameBeforeBindingEveryVisibleRow) {
    kx::UIListView* list = makeList(1400);
    // A view of 1400 shows 14 rows, two more than the prototypes. Two frames each add one cell and
    // bind nothing; the third finds enough cells and binds all rows at once.
    pool(list, 12, 20);
    EXPECT_EQ(created, 12);
    harness.step();
    EXPECT_EQ(created, 13);
    EXPECT_TRUE(takeBoundRows().empty());
    harness.step();
    EXPECT_EQ(created, 14);
    EXPECT_TRUE(takeBoundRows().empty());
    harness.step();
    EXPECT_EQ(created, 14);
    EXPECT_EQ(takeBoundRows(), (std::vector<int>{13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(shownRows(list), range(0, 13));
}

TEST_F(PoolTest, ScrollingRebindsOnlyTheRowsThatCameIntoView) {
    kx::UIListView* list = makeList(500);
    pool(list, 12, 30);
    harness.step();
    EXPECT_EQ(takeBoundRows(), (std::vector<int>{4, 3, 2, 1, 0}));
    auto* inner = list->getListView();
    // Moving by 250 puts the view's edges at 250 and 750 from row 0's outer edge, inside rows 2
    // and 7.
    inner->setInnerContainerPosition(inner->getInnerContainerPosition() + engine::Vec2(0, 250));
    harness.step();
    // Rows 2 to 4 keep their cells; 5 to 7 come in; 0 and 1 went back.
    EXPECT_EQ(takeBoundRows(), (std::vector<int>{7, 6, 5}));
    EXPECT_EQ(shownRows(list), range(2, 7));
    EXPECT_EQ(created, 12);
    // A recycled cell has to be moved as well as rebound; this compares each one with the place
    // its row should have.
    for (Cell* cell : list->getCellsInUse())
        EXPECT_EQ(cell->getPositionY(), list->getItemContainerPosXorYByIndex(list->getRowOfCell(cell)));
    harness.step();
    // With the container at rest the window is unchanged, so no row is bound a second time.
    EXPECT_TRUE(takeBoundRows().empty());
}

TEST_F(PoolTest, ForceRefreshHidesTheCellsAndTheNextFrameBindsAnew) {
    kx::UIListView* list = makeList(500);
    pool(list, 12, 30);
    harness.step();
    takeBoundRows();
    list->forceRefreshInPoolMode();
    // The cells go back to the free pool within the call itself. Until the next frame the list
    // shows no rows.
    EXPECT_TRUE(list->getCellsInUse().empty());
    EXPECT_EQ(list->getFreePool().size(), 12u);
    for (Cell* cell : list->getAllItems()) EXPECT_FALSE(cell->isVisible());
    harness.step();
    EXPECT_EQ(takeBoundRows(), (std::vector<int>{4, 3, 2, 1, 0}));
}

TEST_F(PoolTest, NewRowCountScalesThePositionAndResizesOverTwoFrames) {
    kx::UIListView* list = makeList(500);
    pool(list, 12, 30);
    harness.step();
    takeBoundRows();
    auto* inner = list->getListView();
    inner->setInnerContainerPosition(engine::Vec2(0, -1500));
    harness.step();
    takeBoundRows();
    list->setItemPoolAllShowCount(60);
    // -1500 x 6000 / 3000.
    EXPECT_EQ(inner->getInnerContainerPosition().y, -3000);
    harness.step();  // resize and release
    EXPECT_EQ(inner->getInnerContainerSize().height, 6000);
    EXPECT_EQ(inner->getInnerContainerPosition().y, -3000);
    EXPECT_TRUE(list->getCellsInUse().empty());
    EXPECT_TRUE(takeBoundRows().empty());
    harness.step();  // binding
    // The edges are now 6000 - 3000 - 500 = 2500 and 3000, so rows 25 to 29 are shown.
    EXPECT_EQ(shownRows(list), range(25, 29));
    // Back to no rows: the container takes the view's size and nothing binds.
    list->setItemPoolAllShowCount(0);
    // Two frames again: one resizes and releases, the other would bind if there were rows.
    harness.step(2);
    EXPECT_EQ(inner->getInnerContainerSize().height, 500);
    EXPECT_TRUE(list->getCellsInUse().empty());
}

TEST_F(PoolTest, NothingDividesByZero) {
    kx::UIListView* list = makeList(500);
    pool(list, 2, 0);
    auto* inner = list->getListView();
    const engine::Vec2 before = inner->getInnerContainerPosition();
    list->jumpToItem(3, engine::Vec2(0, 1), engine::Vec2(0, 1));
    EXPECT_EQ(inner->getInnerContainerPosition(), before);
    // Range 0 (the container is the view's size).
    EXPECT_EQ(list->getCurrentScrollPercent(), 0.f);
    list->setItemPoolAllShowCount(10);
    // The frames let the container grow to 10 x 100 = 1000, which gives the 500 high view a range
    // to scroll in.
    harness.step(3);
    list->jumpToItem(4, engine::Vec2(0, 1), engine::Vec2(0, 1));
    // (4 + 1) x 100 / 10 = 50 %.
    EXPECT_FLOAT_EQ(list->getCurrentScrollPercent(), 50.f);
}

TEST_F(PoolTest, ScrollToItemOfAListWithoutOneAxisUsesThePercentOfItsRows) {
    kx::UIListView* list = makeList(500, 3);
    pool(list, 2, 1);
    auto* inner = list->getListView();
    // Set by hand, since a single row would not give the container any length to scroll. No frame
    // runs between this and the scroll call.
    inner->setInnerContainerSize(engine::Size(400, 1000));
    inner->setInnerContainerPosition(engine::Vec2(0, -200));
    // One row: 0 %, the top (the view is 400 high).
    list->scrollToItem(0, 0.2f, engine::Vec2(0, 1), engine::Vec2(0, 1));
    // Half a second outlasts the scroll of 0.2 seconds, so the final position is read. The top is
    // 400 - 1000 = -600.
    harness.stepSeconds(0.5f);
    EXPECT_EQ(inner->getInnerContainerPosition().y, -600);
    // No rows: nothing moves.
    list->setItemPoolAllShowCount(0);
    inner->setInnerContainerPosition(engine::Vec2(0, -200));
    list->scrollToItem(0, 0.2f, engine::Vec2(0, 1), engine::Vec2(0, 1));
    harness.stepSeconds(0.5f);
    EXPECT_EQ(inner->getInnerContainerPosition().y, -200);
}

TEST_F(PoolTest, EmptyViewKeepsItsContainerWhenTheRowCountChanges) {
    kx::UIListView* list = makeList(0);
    pool(list, 1, 0);
    auto* inner = list->getListView();
    // The old container height is 0 and cannot serve as the divisor when the position is scaled to
    // a new row count, so the position must stay as it was.
    ASSERT_EQ(inner->getInnerContainerSize().height, 0);
    const engine::Vec2 before = inner->getInnerContainerPosition();
    list->setItemPoolAllShowCount(5);
    EXPECT_EQ(inner->getInnerContainerPosition(), before);
}

TEST_F(PoolTest, HorizontalRowsRunFromTheRightEnd) {
    // Set before the pool is made, because the prototypes take their size from it. The width is
    // now the length along the scrolling axis.
    rowSize = engine::Size(100, 400);
    kx::UIListView* list = makeList(500, 2);
    pool(list, 12, 30);
    auto* inner = list->getListView();
    EXPECT_EQ(inner->getInnerContainerSize().width, 3000);
    EXPECT_EQ(inner->getInnerContainerPosition().x, 0);
    // Row 0 takes the last 100 units of the 3000 wide container. At x = 0 the view shows the other
    // end, so it must move by 500 - 3000 = -2500 to reach row 0.
    EXPECT_EQ(list->getItemContainerPosXorYByIndex(0), 2900);
    inner->setInnerContainerPosition(engine::Vec2(-2500, 0));
    harness.step();
    EXPECT_EQ(shownRows(list), range(0, 4));
}

TEST_F(PoolTest, PauseAndResumeEventsSwitchScrolling) {
    kx::UIListView* list = makeList(500);
    ui->setIgnoreScrollCheck(true);
    // The list's state is read only after a frame has run, here and after switching back.
    harness.step();
    EXPECT_FALSE(list->getListView()->isEnabled());
    ui->setIgnoreScrollCheck(false);
    harness.step();
    EXPECT_TRUE(list->getListView()->isEnabled());
}

TEST_F(PoolTest, ListBuiltDuringATutorialStartsDisabled) {
    // A tutorial of one step of a type without callbacks.
    datawriter::TeachDataWriter w;
    w.types = {{"wait", {}}};
    w.teaches = {{datawriter::TeachDataWriter::Step{}}};
    const auto bytes = w.build();
    kx::InputStream s(bytes.data(), bytes.size());
    auto* data = kx::SingletonT<kx::TeachDataManager>::getInstance();
    // The data manager is shared and may already hold tutorials, so the count before loading is
    // the index of the one added here.
    const int index = data->getTeachDataCount();
    ASSERT_TRUE(data->init(s));
    auto* teach = kx::SingletonT<kx::TeachManager>::getInstance();
    teach->runTeachByIndex(index);
    ASSERT_EQ(teach->getCurrentTeach(), index);
    // Built while the tutorial is running, so the list has to look up the current state itself; no
    // pause event reaches it afterwards.
    kx::UIListView* list = makeList(500);
    EXPECT_FALSE(list->getListView()->isEnabled());
    // The tutorial manager is shared as well. Ending and clearing the tutorial keeps lists in
    // later tests from starting disabled.
    teach->setTeachEnd();
    harness.step();
    teach->clear();
}

TEST_F(PoolTest, CreatorlessPoolMakesNoCellAndNeverRuns) {
    kx::UIListView* list = makeList(500);
    // Three prototypes and ten rows are asked for, but without a creator no cell can be filled,
    // and the later frames must cope with the null callbacks.
    list->setUseItemPoolMode(true, false, 3, 10, nullptr, nullptr, 0);
    EXPECT_TRUE(list->getAllItems().empty());
    harness.step(2);
    EXPECT_TRUE(list->getCellsInUse().empty());
}

TEST_F(PoolTest, PreAddedCellsAreTakenByTheNextPrototypes) {
    kx::UIListView* list = makeList(500);
    pool(list, 1, 30);
    // Adds two cells without content to the one prototype, making three.
    list->preAddLayoutItemsCount(2);
    ASSERT_EQ(list->getAllItems().size(), 3u);
    Cell* lastPreAdded = list->getAllItems()[2];
    EXPECT_TRUE(lastPreAdded->getChildren().empty());
    // Content goes into a waiting empty cell before a new one is made, so the total stays at
    // three. The cell added last is filled first and ends up at the back of the free pool.
    list->itemPoolModeCreatePrototypeItem(-1);
    EXPECT_EQ(list->getAllItems().size(), 3u);
    EXPECT_EQ(lastPreAdded->getChildren().size(), 1u);
    EXPECT_EQ(list->getFreePool().back(), lastPreAdded);
}

}  // namespace
}  // namespace lists_test
