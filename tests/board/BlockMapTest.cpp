/*
 * Exercises BlockMap on a running scene with a 10 by 10 grid of 64-unit cells. The fixture gives
 * the board its root and builds the cells; a test then writes ids through single cells or the
 * whole board and reads back ids, fill tests, masks or pictures. Fades and drops run on engine
 * time, so those tests step the harness and look just before and just after a deadline.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "board/BlockMap.h"
#include "board/ObjJewel.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/SingletonT.h"
#include "foundation/uiData.h"
#include "support/BoardFixtures.h"
#include "support/DirectorHarness.h"
#include "support/LogCapture.h"

namespace {

// The members are built in order, harness, geometry, then board, and destroyed in reverse, so the
// board goes while the engine and its grid size still stand.
class BlockMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::addBoardSpriteFrames();
        scene = harness.runScene();
        // The root is set before init, because the new cells become its children.
        board.setNodeRoot(scene);
        board.init();
    }
    // Masks computed from the cells, to compare with the board's own.
    void expectMasksMatchCells() {
        BoardMask occupied, shadow, chained;
        board.foreachMap([&](int x, int y, ObjJewel* cell) {
            // Row-major bit: with ten columns, cell (3, 2) is bit 23.
            const int bit = y * uiData::engineCol + x;
            occupied.set(bit, cell->isUsed());
            shadow.set(bit, cell->isShadowVisible());
            chained.set(bit, cell->getProperty(ObjJewel::Shell) >= 1);
        });
        EXPECT_EQ(board.occupiedMask(), occupied);
        EXPECT_EQ(board.shadowMask(), shadow);
        EXPECT_EQ(board.chainedMask(), chained);
    }
    testsupport::DirectorHarness harness;
    testsupport::BoardGeometryScope geometry{10, 10, 64, 64, 72, 900};
    engine::Scene* scene = nullptr;
    BlockMap board;
};

TEST_F(BlockMapTest, GridPlacementAndCoordinates) {
    EXPECT_EQ(board.rows(), 10);
    EXPECT_EQ(board.cols(), 10);
    ObjJewel* c = board.at(3, 2);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getPosition(), engine::Vec2(72 + 3 * 64, 900 - 2 * 64));
    EXPECT_EQ(c->getLocalZOrder(), BlockMap::kCellZOrder);
    EXPECT_EQ(c->getParent(), scene);
    // Rounds to the nearest cell centre: 202 / 64 = 3.16 gives column 3, and 159 / 64 = 2.48 down
    // from the top gives row 2.
    EXPECT_EQ(BlockMap::ToXYWithPostion(engine::Vec2(72 + 3 * 64 + 10, 900 - 2 * 64 - 31)), engine::Vec2(3, 2));
    // Half a cell left of the first centre rounds away from zero: off the board.
    const engine::Vec2 left = BlockMap::ToXYWithPostion(engine::Vec2(72 - 32, 900));
    EXPECT_EQ(left.x, -1);
    EXPECT_FALSE(board.isValidXY(-1, 0));
    EXPECT_EQ(board.at(-1, 0), nullptr);
    EXPECT_EQ(board.at(10, 0), nullptr);
    EXPECT_FALSE(board.isPreFullRow(10));
    EXPECT_FALSE(board.isPreFullCol(-1));
    board.setColVisiable(11, false);  // nothing
    // The corner cell has no area, while (4, 7) gets one that starts at its upper-left neighbour.
    EXPECT_TRUE(BlockMap::ToAreaWithBlockXY(9, 9).empty());
    EXPECT_EQ(BlockMap::ToAreaWithBlockXY(4, 7).front(), engine::Vec2(3, 6));
}

TEST_F(BlockMapTest, VisitsRunRowsOuterColumnsInner) {
    std::vector<engine::Vec2> seen;
    board.foreachMapCanBreak([&](int x, int y, ObjJewel*) {
        seen.emplace_back(static_cast<float>(x), static_cast<float>(y));
        return !(x == 3 && y == 2);
    });
    // Two full rows of ten plus columns 0 to 3 of row 2: the cell whose callback returns false is
    // still visited.
    ASSERT_EQ(seen.size(), 24u);
    EXPECT_EQ(seen[1], engine::Vec2(1, 0));
    EXPECT_EQ(seen[10], engine::Vec2(0, 1));
    int count = 0;
    BlockMap::ForeachMap([&](int, int) { ++count; });
    EXPECT_EQ(count, 100);
}

TEST_F(BlockMapTest, FillTestsAndPreviewShadows) {
    EXPECT_TRUE(board.isAllEmpty());
    EXPECT_EQ(board.getEmptyCount(), 100);
    // Id 9 is an occupied cell of colour 4, 1 + 2 * 4. Nine of them leave row 4 one short.
    for (int x = 0; x < 9; ++x) board.at(x, 4)->setId(9);
    EXPECT_FALSE(board.isPreFullRow(4));
    // The shadow completes the row for isPreFullRow but not for isFullRow, and the cell under it
    // still counts as empty: 100 - 9 = 91.
    board.at(9, 4)->setShadowVisible(true, 9);
    EXPECT_TRUE(board.isPreFullRow(4));
    EXPECT_FALSE(board.isFullRow(4));
    EXPECT_TRUE(board.isFullWithXY(0, 4));
    EXPECT_FALSE(board.isFullWithXY(9, 4));
    EXPECT_EQ(board.getEmptyCount(), 91);
    board.hideAllCanFullShadow();
    EXPECT_FALSE(board.isPreFullRow(4));
    board.resetId(0);
    EXPECT_TRUE(board.isAllEmpty());
}

TEST_F(BlockMapTest, WholeGridReadsAndWrites) {
    const auto grid = testsupport::boardFromText(R"(
R . . . . . . . . .
. B2 . . . . . . . .
. . *3 . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . #5
)");
    // The silent write stores the ids, chain levels included, and leaves the pictures alone;
    // writing the same grid again with false brings them up to date.
    board.setAllId(grid, true);
    EXPECT_EQ(board.getAllId(), grid);
    EXPECT_EQ(board.at(1, 1)->getProperty(ObjJewel::Shell), 2);
    EXPECT_FALSE(board.at(0, 0)->getMainSprite()->isVisible()) << "a silent restore refreshed images";
    board.setAllId(grid, false);
    EXPECT_TRUE(board.at(0, 0)->getMainSprite()->isVisible());
    expectMasksMatchCells();
}

TEST_F(BlockMapTest, MasksStayInStepWithTheCells) {
    std::srand(12345);
    for (int i = 0; i < 3000; ++i) {
        ObjJewel* c = board.at(std::rand() % 10, std::rand() % 10);
        // Ids cover all twelve packed bits, and the property values below run up to 19, past the
        // four bits of the colour, so the masks must follow what a cell really stored.
        const int id = std::rand() % 4096;
        switch (std::rand() % 8) {
            case 0: c->setId(id); break;
            case 1: c->justSetId(id); break;
            case 2: c->setProperty(static_cast<ObjJewel::Property>(std::rand() % 4), std::rand() % 20); break;
            case 3: c->die(0.f); break;
            case 4: c->justDie(); break;
            case 5: c->setShadowVisible(std::rand() % 2 == 0, id); break;
            case 6: board.setAllId(std::rand() % 3 == 0 ? 9 : 0, std::rand() % 2 == 0); break;
            default: board.hideAllCanFullShadow(); break;
        }
        // Runs a frame now and then, so work left pending by die takes place between the changes.
        if (i % 100 == 0) harness.step();
    }
    expectMasksMatchCells();
}

TEST_F(BlockMapTest, ResetReplacesTheOldCellsAndRefusesOversizedBoards) {
    ObjJewel* old = board.at(0, 0);
    const size_t children = scene->getChildrenCount();
    board.reset();
    EXPECT_NE(board.at(0, 0), old);
    // An equal child count means the old cells came off the root as the new ones went on.
    EXPECT_EQ(scene->getChildrenCount(), children) << "the old grid stayed on the root";

    // The size is read when the grid is rebuilt, so this scope must be in place before reset. A
    // refused board has no rows, and visits and drops on it must return without doing anything,
    // even with a null callback.
    testsupport::BoardGeometryScope huge{12, 12};
    testsupport::LogCapture log;
    board.reset();
    EXPECT_EQ(board.rows(), 0);
    EXPECT_EQ(board.at(0, 0), nullptr);
    EXPECT_TRUE(log.contains("not supported"));
    board.foreachMap([](int, int, ObjJewel*) { ADD_FAILURE() << "visited a cell of a refused board"; });
    board.drop(true, nullptr);
}

TEST_F(BlockMapTest, FadeCallsBackAfterTheLastRow) {
    for (int y = 0; y < 10; ++y) board.at(0, y)->setId(9);
    int calls = 0;
    board.fade(true, 0.1f, [&] { ++calls; });
    EXPECT_TRUE(board.at(0, 0)->isGreyVisible());
    EXPECT_FALSE(board.at(1, 0)->isGreyVisible()) << "an empty cell was greyed";
    // Ten rows at 0.1 s: the callback must come between 1.05 and 1.15 s.
    harness.stepSeconds(1.05f);
    EXPECT_EQ(calls, 0);
    harness.stepSeconds(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(board.at(0, 9)->getGreySprite()->getOpacity(), 255);
}

TEST_F(BlockMapTest, GravityDropCompactsColumnsInOrder) {
    // Column 2 is settled from the bottom up: B goes from row 8 to row 9 first, which makes row 8
    // the target for A.
    board.at(2, 6)->setId(9);   // A
    board.at(2, 8)->setId(11);  // B
    int calls = 0;
    board.drop(true, [&] { ++calls; });
    const auto& drops = board.lastDropData();
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0].row, 8);
    EXPECT_EQ(drops[0].id, 11);
    EXPECT_EQ(drops[1].row, 6);
    EXPECT_EQ(drops[1].target, board.at(2, 8));
    // Counts the pieces still falling; it is back at zero once the last one has landed and the
    // callback has run.
    EXPECT_EQ(BlockMap::DropData::DropCount, 2);
    EXPECT_FALSE(board.at(2, 6)->isUsed()) << "the source empties at once";
    EXPECT_FALSE(board.at(2, 9)->isUsed()) << "the target fills only on landing";
    harness.stepSeconds(0.40f);
    EXPECT_EQ(board.at(2, 9)->getId(), 11) << "B lands after 0.26 + 0.06 s";
    EXPECT_EQ(calls, 0);
    harness.stepSeconds(0.06f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(board.at(2, 8)->getId(), 9);
    EXPECT_EQ(BlockMap::DropData::DropCount, 0);
    harness.step(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(BlockMapTest, DropWithoutGapsCallsBackAtOnce) {
    for (int x = 0; x < 10; ++x) board.at(x, 9)->setId(9);
    int calls = 0;
    board.drop(true, [&] { ++calls; });
    // Nothing can fall from the bottom row, so the callback runs inside drop, before any frame is
    // stepped.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(board.lastDropData().empty());
}

TEST_F(BlockMapTest, DropTimingsNeverGoNegativeOnTallBoards) {
    testsupport::BoardGeometryScope tall{20, 6};
    // Rebuilds the grid as 20 rows by 6 columns; until then the board still has ten rows and no
    // row 18.
    board.reset();
    board.at(0, 18)->setId(9);  // row 18: both formulas give negative times
    int calls = 0;
    board.drop(true, [&] { ++calls; });
    // Three frames must be enough for this one-row fall.
    harness.step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(board.at(0, 19)->getId(), 9);
}

}  // namespace
