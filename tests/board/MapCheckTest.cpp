/*
 * Poses placement and clearing questions to MapCheck on hand-made boards, then compares its
 * answers with LiteralChecks on random ones. The fixture runs a scene and builds a BoardLayer on
 * it; a case sets that layer's touchedIndex, touchedCell and mode, and the check reads its
 * question from there. The geometry and shape table scopes are members, so they are in force
 * before SetUp builds the layer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "board/BlockMap.h"
#include "board/BoardContext.h"
#include "board/MapCheck.h"
#include "board/ModeManager.h"
#include "board/ModeRotate.h"
#include "board/ObjJewel.h"
#include "board/ObjMode.h"
#include "engine/scene/Scene.h"
#include "foundation/uiData.h"
#include "modes/BaseGameMode.h"
#include "support/BoardFixtures.h"
#include "support/BoardLayer.h"
#include "support/DirectorHarness.h"
#include "tests/board/LiteralChecks.h"

namespace {

using Cell = MapCheck::Cell;

// A row holds the type, the number of cells, then that many x,y pairs with y pointing up, so 0,-1
// is one row below the anchor. Type 8 leaves out 0,0, which several cases rely on.
constexpr const char* kShapes = R"([
  [0, 1, 0,0],
  [1, 2, 0,0, 0,-1],
  [2, 2, 0,0, 1,0],
  [8, 3, 1,0, 0,-1, 1,-1],
  [21, 5, 0,0, 1,0, 2,0, 3,0, 4,0]
])";

// A mode refusing placements or clears on chosen cells, counting its calls.
struct RefusingMode : testsupport::RulesOnlyMode {
    std::set<Cell> noDown, noDestroy;
    // Lets a test tell an early refusal from a fit test that ran and failed.
    int downCalls = 0;
    bool isCanDownXY(int x, int y) override {
        ++downCalls;
        return !noDown.count({x, y});
    }
    bool isCanDestroyXY(int x, int y) override { return !noDestroy.count({x, y}); }
};

using CheckFixture = testsupport::BoardLayer;

class MapCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::addBoardSpriteFrames();
        scene = harness.runScene();
        f = std::make_unique<CheckFixture>(scene);
    }
    void fill(const std::string& text) { f->board.setAllId(testsupport::boardFromText(text), false); }
    // Lifts a piece of `type` into slot 0 with its origin at (x, y).
    ObjMode* lift(int type, float x, float y) {
        ObjMode* p = f->tray.setMode(0, type, false, 1);
        p->setScale(1.f);
        p->setPosition(x, y);
        f->touchedIndex = 0;
        return p;
    }
    testsupport::DirectorHarness harness;
    // Ten by ten cells, 100 apart, with cell (0, 0) centred on (50, 950) and rows running
    // downwards: cell (5, 5) is centred on (50 + 500, 950 - 500) = (550, 450).
    testsupport::BoardGeometryScope geometry{10, 10, 100, 100, 50, 950};
    testsupport::ShapeTableScope shapes{kShapes};
    engine::Scene* scene = nullptr;
    // Declared last and therefore destroyed first, while the harness, the geometry and the shape
    // table still exist.
    std::unique_ptr<CheckFixture> f;
};

TEST_F(MapCheckTest, SnappingTriesTheNearestCellThenOneNeighbour) {
    // Cell (3, 3) is centred on (350, 650) and is nearest to each position below. Occupying it
    // means that no case can end there: a piece at (380, 660) is 0.3 of a cell right and 0.1 up,
    // and must try a neighbour.
    f->board.at(3, 3)->setId(9);
    struct Case {
        float px, py;
        bool blockAbove;
        engine::Vec2 expected;
    };
    const Case cases[] = {
        {380, 660, false, {4, 3}},   // 0.3 right, 0.1 up: the cell to the right only
        {380, 680, false, {3, 2}},   // 0.3 and 0.3 (a tie): the row above first
        {380, 680, true, {4, 3}},    // ... then the cell to the right
        {380, 620, false, {3, 4}},   // below: the row below first
        {370, 670, false, {-1, -1}}, // within a quarter cell: no neighbour tried
    };
    for (const Case& c : cases) {
        // The board lives through the whole loop, so the cell above is set or emptied again for
        // each case.
        f->board.at(3, 2)->setId(c.blockAbove ? 9 : 0);
        lift(0, c.px, c.py);
        EXPECT_EQ(f->check.getCurrentTouchCanDownXY(), c.expected) << c.px << ", " << c.py;
    }
    RefusingMode mode;
    f->mode = &mode;
    // An x of -10 is 0.6 of a cell left of the centre of column 0.
    lift(0, -10, 500);
    EXPECT_EQ(f->check.getCurrentTouchCanDownXY(), engine::Vec2(-1, -1));
    EXPECT_EQ(mode.downCalls, 0) << "a piece far outside the board is never fit-tested";
    f->touchedIndex = 2;  // an empty slot
    EXPECT_EQ(f->check.getCurrentTouchCanDownXY(), engine::Vec2(-1, -1));
    EXPECT_TRUE(f->check.checkCurrentTouchFull().isEmpty());
}

TEST_F(MapCheckTest, AShapeWithoutItsOriginCellSnapsUnderItsBlocks) {
    for (int angle : {0, 90}) {
        ObjMode* p = lift(8, 0, 0);
        if (angle) {
            f->rotate.rotate(0);
            // The turn is animated, and the block positions read below are meaningful once it has
            // ended.
            harness.stepSeconds(0.2f);
        }
        // Put the first block on the centre of cell (5, 5), a little off.
        const engine::Vec2 firstBlock = p->getJewelPositionNoOffset();
        // Adding target minus firstBlock puts that block on (562, 441). The error of 0.12 and 0.09
        // of a cell stays under the quarter cell at which neighbours are tried.
        p->setPosition(p->getPosition() + (engine::Vec2(550 + 12, 450 - 9) - firstBlock));
        const engine::Vec2 anchor = f->check.getCurrentTouchCanDownXY();
        ASSERT_NE(anchor, engine::Vec2(-1, -1)) << angle;
        const auto cells = p->getRowColDatas();
        for (size_t i = 0; i < cells.size(); ++i) {
            const engine::Vec2 t = ModeRotate::RotateXY(angle, cells[i].col, cells[i].row);
            const engine::Vec2 world = p->getBlock(static_cast<int>(i))->convertToWorldSpace(engine::Vec2::ZERO);
            // Drawn blocks and board cells must agree: each block's world position has to map to
            // the anchor plus that block's turned offset, not just the first block's.
            EXPECT_EQ(BlockMap::ToXYWithPostion(world), anchor + t) << "angle " << angle << " block " << i;
        }
        // The tray keeps the piece and the rotation tool keeps the angle, so both are cleared
        // before the next pass.
        f->tray.remove(0);
        f->rotate.reset(0);
        harness.stepSeconds(0.2f);
    }
}

TEST_F(MapCheckTest, AnOccupiedAnchorOutsideTheShapeStillCounts) {
    // Free: (6, 4), (5, 5), (6, 5); the anchor (5, 4) is occupied.
    f->board.resetId(9);
    for (auto [x, y] : {Cell{6, 4}, Cell{5, 5}, Cell{6, 5}}) f->board.at(x, y)->setId(0);
    ObjMode* p = f->tray.setMode(0, 8, false, 1);
    EXPECT_TRUE(f->check.isObjModeCanDown(p, 0));
    // From (5, 4) the offsets (1, 0), (0, 1) and (1, 1) give exactly the three free cells.
    EXPECT_EQ(f->check.getObjModeCanDownXY(p, true, 0), (std::vector<engine::Vec2>{{5, 4}}));
    std::vector<int> stuck;
    // This analysis passes over occupied anchors, so type 8 is stuck here even though the calls
    // above place it. Type 0 fits on any of the free cells.
    f->check.getCantDownModeTypes({8, 0}, stuck);
    EXPECT_EQ(stuck, (std::vector<int>{8})) << "the generator's analysis keeps its own skip";
    // A type the table lacks fits at every empty anchor.
    EXPECT_EQ(f->check.getModeTypeCanDownXY(77, true, 0).size(), 3u);
    // Asking about an unknown type must not leave an entry for it in the shared table.
    EXPECT_FALSE(kx::SingletonT<uiData>::getInstance()->hasShape(77));
}

TEST_F(MapCheckTest, LinesCompletedByADrop) {
    fill(R"(
. . . . R . . . . .
. . . . R . . . . .
. . . . R . . . . .
. . . . R . . . . .
. . . . R . . . . .
R R R R R R R R R R
. . . . R . . . . .
. . . . R . . . . .
. . . . R . . . . .
. . . . R . . . . .
)");
    f->tray.setMode(0, 0, false, 1);
    f->touchedIndex = 0;
    // Row 5 and column 4 are already full on this board; the touched cell is where they cross.
    f->touchedCell = engine::Vec2(4, 5);
    MapCheck::CheckResult r = f->check.checkCurrentTouchFull();
    // Ten cells in the row and ten in the column share (4, 5), which counts once: 10 + 10 - 1 =
    // 19.
    EXPECT_EQ(r.cellsToClear.size(), 19u);
    EXPECT_EQ(r.getMultipleDisCount(), 2);
    // rowOrigin maps a completed row to the column where the piece touches it, and colOrigin maps
    // a completed column to the row.
    EXPECT_EQ(r.rowOrigin, (std::map<int, int>{{5, 4}}));
    EXPECT_EQ(r.colOrigin, (std::map<int, int>{{4, 5}}));
    // These are offsets within the piece, not board cells: the drop is at (4, 5), yet the entry is
    // (0, 0).
    EXPECT_EQ(r.originCells, (std::set<Cell>{{0, 0}}));
    EXPECT_TRUE(r.fullAreas.empty());

    f->tray.setMode(0, 2, false, 1);  // two cells in the row: the later one wins
    f->touchedCell = engine::Vec2(3, 5);
    r = f->check.checkCurrentTouchFull();
    // Type 2 at (3, 5) covers columns 3 and 4 of row 5, and 4 is the one kept.
    EXPECT_EQ(r.rowOrigin.at(5), 4);

    RefusingMode mode;
    // (4, 5) lies in both full lines, so refusing it together with (3, 5) leaves nothing to clear.
    mode.noDestroy = {{3, 5}, {4, 5}};
    f->mode = &mode;
    EXPECT_TRUE(f->check.checkCurrentTouchFull().isEmpty());

    f->mode = nullptr;
    f->board.resetId(0);
    for (int x = 0; x < 10; ++x) f->board.at(x, 9)->setId(9);
    // checkFull looks at the board alone. With no piece involved the row's origin is column 0 and
    // there are no origin cells, although a slot and a cell are still marked as touched.
    r = f->check.checkFull();
    EXPECT_EQ(r.fullRows, (std::set<int>{9}));
    EXPECT_EQ(r.rowOrigin, (std::map<int, int>{{9, 0}}));
    EXPECT_EQ(r.cellsToClear.size(), 10u);
    EXPECT_TRUE(r.originCells.empty());
}

TEST_F(MapCheckTest, FitAnalysisOfALineThatWouldWrapRows) {
    f->board.resetId(9);
    // Counted row by row these five cells are neighbours, indices 47 to 51, but the board's edge
    // splits them three and two. A line of five must not run from one row into the next.
    for (auto [x, y] : {Cell{7, 4}, Cell{8, 4}, Cell{9, 4}, Cell{0, 5}, Cell{1, 5}}) f->board.at(x, y)->setId(0);
    std::vector<int> stuck;
    f->check.getCantDownModeTypes({21, 0}, stuck);
    EXPECT_EQ(stuck, (std::vector<int>{21}));
    std::map<int, std::pair<int, int>> counts;
    f->check.getModeTypeDownAfterCantDownModeTypes(21, {0, 2}, counts, 0);
    // Type 21 has no anchor, so no drop is counted, but the types asked about still get their
    // entries.
    EXPECT_EQ(counts.at(0), std::make_pair(0, 0));
    EXPECT_EQ(counts.at(2), std::make_pair(0, 0));
}

TEST_F(MapCheckTest, CountingLeavesTheBoardAsItWas) {
    fill(R"(
R R R R R R R R R .
. . . . . . . . . .
B2 B B B B B B B . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
)");
    const auto before = f->board.getAllId();
    // The 5 and 7 stand for earlier totals: new counts are added to them, which is why 7 is
    // subtracted below.
    std::map<int, std::pair<int, int>> counts{{21, {5, 7}}};
    f->check.getModeTypeDownAfterCantDownModeTypes(2, {21, 0, 21}, counts, 0);
    EXPECT_EQ(f->board.getAllId(), before);
    // A single cell finds room after every drop, so type 0 is never stuck, while its second number
    // counts the drops.
    EXPECT_EQ(counts.at(0).first, 0);
    EXPECT_GT(counts.at(0).second, 0);
    EXPECT_EQ(counts.at(21).second - 7, 2 * counts.at(0).second) << "duplicates count per entry";

    // The literal drop: a chained cell in a completed row stays occupied.
    f->check.simulateFull(2, 8, 2, 0);
    // Type 2 at (8, 2) fills columns 8 and 9 and completes row 2. The B2 cell stays with Shell at
    // 1, while its plain neighbour is emptied.
    EXPECT_TRUE(f->board.at(0, 2)->isUsed());
    EXPECT_EQ(f->board.at(0, 2)->getProperty(ObjJewel::Shell), 1);
    EXPECT_FALSE(f->board.at(1, 2)->isUsed());
}

TEST_F(MapCheckTest, ConnectedGroups) {
    fill(R"(
. . . . . . . . . .
. R R . . . . . . .
. R R . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
)");
    // A cell with no neighbours to join is returned alone.
    EXPECT_EQ(f->check.getAreaLinkXY(engine::Vec2(7, 7)), (std::vector<engine::Vec2>{{7, 7}}));
    // The order is part of the expected result: right, down, then left around the square.
    EXPECT_EQ(f->check.getAreaLinkXY(engine::Vec2(1, 1)),
              (std::vector<engine::Vec2>{{1, 1}, {2, 1}, {2, 2}, {1, 2}}));
    // (1, 1) touches (0, 0) only at a corner, so diagonals count here, and the rest of the group
    // is not followed.
    EXPECT_EQ(f->check.getAreaOneLinkXY(engine::Vec2(0, 0)), (std::vector<engine::Vec2>{{1, 1}}));
}

// Every fast answer equals the literal cell-by-cell one, over seeded random
// boards with chains, shadows and refusing modes, at every angle.
TEST_F(MapCheckTest, MasksAgreeWithTheLiteralChecks) {
    std::ifstream puz(std::string(TEST_SOURCE_DIR) + "/assets/data/puz.json");
    std::stringstream text;
    text << puz.rdbuf();
    testsupport::ShapeTableScope sample{text.str()};
    // SetUp built the check while kShapes was in force, so it is initialised again for the sample
    // table.
    f->check.init(f.get());
    std::vector<int> types;
    for (const auto& [t, cells] : kx::SingletonT<uiData>::getInstance()->shapes) types.push_back(t);
    types.push_back(99);  // not in the table
    literal::LiteralChecks slow(f->board);
    // The fixed seed repeats the same boards on a given C library. Adding or removing a rand call
    // shifts all later draws.
    std::srand(2026);
    RefusingMode mode;
    for (int round = 0; round < 300; ++round) {
        const int fill = std::rand() % 100;
        f->board.foreachMap([&](int, int, ObjJewel* cell) {
            // fill is a percentage from 0 to 99, so boards range from empty to nearly full.
            // Occupied cells get the odd ids 3 to 13, and about one in eight of them also gets 1
            // to 3 from bit 10 upwards.
            int id = std::rand() % 100 < fill ? 2 * (1 + std::rand() % 6) + 1 : 0;
            if (id && std::rand() % 8 == 0) id |= (1 + std::rand() % 3) << 10;
            cell->justSetId(id);
            cell->setShadowVisible(std::rand() % 20 == 0, 1);
        });
        mode.noDown.clear();
        // Rounds take turns: no mode, a mode with up to ten refused cells (draws may repeat), and
        // a mode that refuses nothing.
        if (round % 3 == 1)
            for (int i = 0; i < 10; ++i) mode.noDown.insert({std::rand() % 10, std::rand() % 10});
        f->mode = round % 3 == 0 ? nullptr : &mode;
        slow.mode = f->mode;
        // Angles repeat every four rounds and modes every three, so twelve rounds pair each angle
        // with each kind of mode.
        const int angle = 90 * (round % 4);
        for (int type : types) {
            // The draws run from -1 to 10, which includes anchors one step off the board on each
            // side.
            const int x = std::rand() % 12 - 1, y = std::rand() % 12 - 1;
            ASSERT_EQ(f->check.isModeTypeCanDown(type, x, y, angle), slow.fits(type, x, y, angle))
                << "round " << round << " type " << type << " at " << x << "," << y;
            ASSERT_EQ(f->check.getModeTypeCanDownXY(type, true, angle), slow.scan(type, angle)) << round << " " << type;
        }
        std::vector<int> fast, lit;
        f->check.getCantDownModeTypes(types, fast);
        slow.cantDown(types, lit);
        ASSERT_EQ(fast, lit) << round;
        if (round % 10 == 0) {
            const int type = types[static_cast<size_t>(std::rand()) % types.size()];
            std::map<int, std::pair<int, int>> fastCounts, litCounts;
            const auto before = f->board.getAllId();
            f->check.getModeTypeDownAfterCantDownModeTypes(type, types, fastCounts, angle);
            slow.counts(f->check, type, types, litCounts, angle);
            ASSERT_EQ(fastCounts, litCounts) << "round " << round << " type " << type;
            // Checked after both counts, so this covers the restore in slow.counts too.
            ASSERT_EQ(f->board.getAllId(), before);
            // The whole pool at once: each entry against the others.
            std::vector<int> pool;
            for (int i = 0; i < 6; ++i) pool.push_back(types[static_cast<size_t>(std::rand()) % types.size()]);
            std::vector<std::map<int, std::pair<int, int>>> poolCounts;
            f->check.getPoolDownAfterCantDownModeTypes(pool, poolCounts, angle);
            ASSERT_EQ(poolCounts.size(), pool.size());
            for (size_t i = 0; i < pool.size(); ++i) {
                std::vector<int> others = pool;
                // Removal is by position, not by type: if the pool holds the same type twice, the
                // other copy stays among the others.
                others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
                std::map<int, std::pair<int, int>> one;
                slow.counts(f->check, pool[i], others, one, angle);
                ASSERT_EQ(poolCounts[i], one) << "round " << round << " entry " << i;
            }
        }
    }
}

}  // namespace
