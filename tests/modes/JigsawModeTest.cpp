/*
 * Runs the jigsaw mode on the real play layer, mostly through injected drags and taps, and checks
 * which cells take a piece, what is recorded for each drop and when the shape counts as filled. A
 * drop that lands marks cells in the layer's blockMap and adds a record to the mode's fillDatas; a
 * tap on a placed cell undoes both and puts the piece back in its slot. The mode deals no pieces,
 * so each test puts its own into the tray before dragging. The last test needs no display and
 * checks only the text form of a record.
 */
#include <gtest/gtest.h>

#include "board/ObjMode.h"
#include "engine/scene/Scene.h"
#include "foundation/uiData.h"
#include "modes/JigsawGameMode.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIManager.h"
#include "support/BoardFixtures.h"
#include "support/DirectorHarness.h"
#include "support/InputInjector.h"
#include "support/LogCapture.h"
#include "support/PlayLayerFixtures.h"
#include "support/TempSettingsFile.h"

namespace {

using Fill = JigsawGameMode::ModeFillData;

// Each row is a type id, its number of cells, then that many x,y offsets, so type 2 is two cells
// side by side.
constexpr const char* kShapes = R"([
  [0, 1, 0,0],
  [2, 2, 0,0, 1,0],
  [8, 3, 1,0, 0,-1, 1,-1]
])";

class JigsawModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::addBoardSpriteFrames();
        testsupport::addPlainSpriteFrames({"img/block_di_1.png", "img/block_di_2.png"});
        auto* config = kx::SingletonT<kx::GlobleConfig>::getInstance();
        savedDesign = config->designSize;
        config->designSize = engine::Size(720, 1280);
        scene = engine::Scene::create();
        harness.runScene(scene);
        kx::SingletonT<kx::UIManager>::getInstance()->initUISystem(scene);
        // Set before runDisplay: with no factory passed, the display picks the mode from this
        // value.
        uiData::CurrentGameMode = 2;
        display = scope.runDisplay(nullptr);  // the game's own mode for 2
        harness.step();
        layer = display->getGameLayer();
        mode = dynamic_cast<JigsawGameMode*>(layer->gameMode);
    }
    // Both values are global and outlive the fixture, so they are put back for the tests that
    // follow.
    void TearDown() override {
        uiData::CurrentGameMode = 0;
        kx::SingletonT<kx::GlobleConfig>::getInstance()->designSize = savedDesign;
    }
    static engine::Vec2 slot(int i) { return engine::Vec2(160.f + 200.f * static_cast<float>(i), 280.f); }
    static engine::Vec2 cell(int x, int y) {
        return engine::Vec2(90.f + 60.f * static_cast<float>(x), 970.f - 60.f * static_cast<float>(y));
    }
    // Drags slot i's piece so that its first block rests over cell (x, y);
    // `firstBlock` is where that block stands from the piece's centre.
    void dragTo(int i, int x, int y, engine::Vec2 firstBlock) {
        // A lifted piece hangs 160 units above the finger, so the finger must stop that far below
        // the target. For slot 0 and cell (4, 3) with a two-cell piece, the cell is at (330, 790),
        // the piece's centre goes to (360, 790) and the finger goes from (160, 280) to (360, 630).
        const engine::Vec2 from = slot(i);
        const engine::Vec2 to = from + (cell(x, y) - firstBlock - (slot(i) + engine::Vec2(0, 160)));
        testsupport::InputInjector::drag({from, from + (to - from) * 0.5f, to}, 6);
        harness.step(2);
    }
    void tapCell(int x, int y) {
        testsupport::InputInjector::tap(cell(x, y));
        harness.step();
    }
    // A horizontal two-cell piece's first block is half a cell left of its centre.
    const engine::Vec2 twoCellFirst{-30, 0};

    testsupport::TempSettingsFile settings;
    testsupport::DirectorHarness harness;
    testsupport::BoardGeometryScope geometry;
    testsupport::ShapeTableScope shapes{kShapes};
    testsupport::PlayLayerScope scope;
    engine::Size savedDesign;
    engine::Scene* scene = nullptr;
    testsupport::RecordingDisplay* display = nullptr;
    GameLayer* layer = nullptr;
    JigsawGameMode* mode = nullptr;
};

TEST_F(JigsawModeTest, TheShapeAndItsVetoes) {
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(layer->modeManager.getValidCount(), 0) << "the mode deals nothing";
    // The bool results add up as 0 or 1. The open cells are (4, 3), (5, 3), (3, 4), (4, 4), (5,
    // 4), (3, 5) and (4, 5).
    int open = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) open += mode->isCanDownXY(x, y);
    EXPECT_EQ(open, 7);
    EXPECT_FALSE(mode->isCanDownXY(3, 3));
    EXPECT_FALSE(mode->isCanDownXY(5, 5));
    EXPECT_TRUE(mode->isCanDownXY(4, 4));
    EXPECT_FALSE(mode->isCanDownXY(-1, 4));
    EXPECT_FALSE(mode->isCanDownXY(4, 10));
    EXPECT_EQ(mode->at(3, 3), 1);
    EXPECT_EQ(mode->at(4, 3), 0x101);
    // A column off the board reads as 0, which differs from both the closed corner's 1 and the
    // open cell's 0x101.
    EXPECT_EQ(mode->at(99, 0), 0);
    EXPECT_FALSE(mode->isCanDestroyXY(4, 4));
    // The record's modeType comes from the piece in the slot, so slot 0 must hold one before its
    // blocks are reported.
    layer->produceNewMode(0, 2, false, ObjJewel::Red);
    mode->onModeToMapSetBlock(4, 4, 0);
    mode->onModeToMapSetBlock(4, 4, 0);
    ASSERT_EQ(mode->fillDatas.size(), 1u);
    EXPECT_EQ(mode->fillDatas[0].cells.size(), 1u) << "the same cell twice is kept once";
    EXPECT_EQ(mode->fillDatas[0].modeType, 2);
}

TEST_F(JigsawModeTest, DropsOnlyOntoOpenCellsAndNeverClears) {
    layer->produceNewMode(0, 2, false, ObjJewel::Red);
    dragTo(0, 3, 3, twoCellFirst);  // (3, 3) is a closed corner
    // (4, 3) is open, yet it stays empty: one closed cell refuses the whole piece.
    EXPECT_FALSE(layer->blockMap.at(4, 3)->isUsed());
    EXPECT_NE(layer->modeManager.at(0), nullptr);
    // Gives the refused piece time to glide back, since the next drag picks it up at its slot.
    harness.stepSeconds(0.2f);
    // Row 3 full but for the two cells the piece fills: nothing clears.
    for (int x = 0; x < 10; ++x)
        if (x != 4 && x != 5) layer->blockMap.at(x, 3)->setId(9);
    dragTo(0, 4, 3, twoCellFirst);
    EXPECT_TRUE(layer->blockMap.at(4, 3)->isUsed());
    EXPECT_TRUE(layer->blockMap.at(5, 3)->isUsed());
    EXPECT_TRUE(layer->blockMap.at(0, 3)->isUsed()) << "a full row cleared";
    EXPECT_EQ(layer->modeManager.at(0), nullptr);
    // Only dropped blocks are recorded; the eight cells set directly on the map leave no record.
    ASSERT_EQ(mode->fillDatas.size(), 1u);
    EXPECT_EQ(mode->fillDatas[0].cells, (std::vector<std::pair<int, int>>{{4, 3}, {5, 3}}));
}

TEST_F(JigsawModeTest, ATapTakesAPieceBackAndTheShapeFillsToAWin) {
    testsupport::LogCapture log;
    layer->produceNewMode(0, 2, false, ObjJewel::Red);
    layer->produceNewMode(1, 2, false, ObjJewel::Blue);
    dragTo(0, 4, 3, twoCellFirst);
    dragTo(1, 3, 4, twoCellFirst);
    EXPECT_EQ(mode->fillDatas.size(), 2u) << "pieces from two slots make two records";
    // Begin on one cell, end on another: nothing.
    testsupport::InputInjector::drag({cell(3, 4), cell(6, 6)}, 2);
    harness.step();
    EXPECT_TRUE(layer->blockMap.at(3, 4)->isUsed());
    // A tap on a cell of the second piece takes it all back.
    tapCell(4, 4);
    EXPECT_TRUE(log.contains("onBlockTouchBegan 4,4"));
    EXPECT_TRUE(log.contains("onBlockTouchEnded 4,4"));
    EXPECT_FALSE(layer->blockMap.at(3, 4)->isUsed());
    EXPECT_FALSE(layer->blockMap.at(4, 4)->isUsed());
    ASSERT_NE(layer->modeManager.at(1), nullptr);
    EXPECT_EQ(layer->modeManager.at(1)->getJewelColor(), ObjJewel::Blue);
    EXPECT_EQ(mode->fillDatas.size(), 1u);
    EXPECT_FALSE(mode->isGameWin());
    // Fill the rest: (3, 4), (4, 4), (5, 4), (3, 5), (4, 5).
    dragTo(1, 3, 4, twoCellFirst);
    // Slot 2 has not been used yet, and its piece covers (3, 5) and (4, 5), leaving (5, 4) as the
    // only hole.
    layer->produceNewMode(2, 2, false, ObjJewel::Green);
    dragTo(2, 3, 5, twoCellFirst);
    EXPECT_FALSE(mode->isGameWin());
    // The first drop emptied slot 0, so it can hold the last piece. A one-cell piece's block is
    // its centre, hence the zero offset below.
    layer->produceNewMode(0, 0, false, ObjJewel::Green);
    dragTo(0, 5, 4, engine::Vec2::ZERO);
    EXPECT_TRUE(mode->isGameWin());
}

TEST(JigsawFillText, TextFormTable) {
    Fill f;
    f.modeIndex = 1;
    f.modeType = 5;
    f.jewelColor = 3;
    f.cells = {{3, 4}, {4, 4}};
    // The first number packs slot, type and colour as 1 * 4096 + 5 * 16 + 3 = 4179. Each later
    // number is a cell as x * 16 + y, so (3, 4) gives 52 and (4, 4) gives 68.
    EXPECT_EQ(f.toString(), "4179&52&68&");
    const Fill back("4179&52&68&");
    EXPECT_EQ(back.modeIndex, 1);
    EXPECT_EQ(back.modeType, 5);
    EXPECT_EQ(back.jewelColor, 3);
    EXPECT_EQ(back.cells, f.cells);
    // Empty parts are skipped, so the index keeps its unset value of -1.
    for (const char* text : {"", "&&"}) {
        const Fill d(text);
        EXPECT_EQ(d.modeIndex, -1) << text;
        EXPECT_TRUE(d.cells.empty()) << text;
    }
    // A part that is not a number counts as 0, so the index becomes 0 here, unlike the -1 of empty
    // text.
    const Fill junk("x&");
    EXPECT_EQ(junk.modeIndex, 0);
    EXPECT_EQ(junk.modeType, 0);
    // The same rule applied to a cell: "y" reads as 0 and still adds cell (0, 0).
    const Fill zero("0&y&");
    EXPECT_EQ(zero.jewelColor, 0);
    EXPECT_EQ(zero.cells, (std::vector<std::pair<int, int>>{{0, 0}}));
}

}  // namespace
