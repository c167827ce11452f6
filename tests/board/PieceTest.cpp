/*
 * Creates pieces from a small shape table and checks what can be read back from them: spans,
 * scale, block layout, ids, gems and the look while lifted. Pieces are added to a running scene,
 * and animated changes are read after the harness clock has been stepped. Expected positions
 * follow from the cell pitch of 60 set by the geometry scope.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "board/ObjJewel.h"
#include "board/ObjMode.h"
#include "board/PieceTypes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/SingletonT.h"
#include "foundation/uiData.h"
#include "support/BoardFixtures.h"
#include "support/DirectorHarness.h"
#include "support/LogCapture.h"

namespace {

// Shapes as the shape file writes them: [type, n, x0, y0, ...], row = -y.
constexpr const char* kShapes = R"([
  [1, 5, 0,0, 0,-1, 0,-2, 0,-3, 0,-4],
  [2, 8, 0,0, 1,0, 2,0, 3,0, 0,-1, 1,-1, 2,-1, 3,-1],
  [3, 2, 1,0, 2,0],
  [5, 2, 0,0, 1,0],
  [8, 2, 0,-1, 1,-1],
  [21, 4, 0,0, 1,0, 2,0, 3,0]
])";

class PieceTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::addBoardSpriteFrames();
        scene = harness.runScene();
    }
    // A null from create is handed on to the caller without being added to the scene.
    ObjMode* piece(int type, int color) {
        ObjMode* p = ObjMode::create(type, color);
        if (p) scene->addChild(p);
        return p;
    }
    testsupport::DirectorHarness harness;
    testsupport::BoardGeometryScope geometry{10, 10, 60, 60, 90, 900};
    testsupport::ShapeTableScope shapes{kShapes};
    engine::Scene* scene = nullptr;
};

TEST_F(PieceTest, SpansAndTrayScales) {
    struct Case {
        int type, rowSpan, colSpan;
        float scale;
    };
    // Spans are measured from the origin cell, not from the first block: type 3 has cells in
    // columns 1 and 2 and spans three. Type 1, five rows tall, gets the smaller scale.
    for (const Case& c : {Case{1, 5, 1, 0.45f}, Case{2, 2, 4, 0.6f}, Case{3, 1, 3, 0.6f}}) {
        ObjMode* p = piece(c.type, 1);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getRowSpan(), c.rowSpan) << c.type;
        EXPECT_EQ(p->getColSpan(), c.colSpan) << c.type;
        EXPECT_FLOAT_EQ(p->getModeScale(), c.scale) << c.type;
    }
}

TEST_F(PieceTest, BlocksAreLaidOutAtTheBoardPitchAndNamedByCell) {
    ObjMode* p = piece(3, 3);
    ASSERT_EQ(p->getBlockCount(), 2);
    // A piece of colour 3 has blocks with id 2 * 3 + 1 = 7.
    for (ObjJewel* b : p->getBlocks()) EXPECT_EQ(b->getId(), 7);
    // Cells (row 0, col 1) and (row 0, col 2): offsets x -1, y 0.
    EXPECT_EQ(p->getBlock(0)->getPosition(), engine::Vec2(0, 0));
    // Column 2 less the offset of 1, times the pitch of 60.
    EXPECT_EQ(p->getBlock(1)->getPosition(), engine::Vec2(60, 0));
    // The name keeps the column and row from the shape, although the block itself sits at (0, 0).
    EXPECT_EQ(p->getBlock(0)->getName(), "1_0");
    EXPECT_EQ(p->getShadows().size(), 2u);
    EXPECT_EQ(p->getShadowsNode()->getLocalZOrder(), -1);
}

TEST_F(PieceTest, IdsOfShapesWithoutTheOriginCell) {
    ObjMode* p = piece(8, 2);
    EXPECT_EQ(p->getId(), 5) << "the first block stands in for (0, 0)";
    EXPECT_EQ(p->getId(0, 0), 0);
    EXPECT_EQ(p->getId(0, 1), 5);
    p->setId(1, 1, 9);
    EXPECT_EQ(p->getId(1, 1), 9);
    p->setId(7, 7, 9);  // no such block: nothing
}

TEST_F(PieceTest, GemsAttachToFreeBlocksAndSurviveClones) {
    std::srand(7);
    ObjMode* p = piece(5, 3);
    EXPECT_TRUE(p->canAttach());
    p->attach(7);  // gem kind 3
    int gems = 0;
    // Counts over all blocks, so the test does not depend on which block received the gem.
    for (ObjJewel* b : p->getBlocks()) gems += b->getProperty(ObjJewel::ChallengeJewel) == 3;
    EXPECT_EQ(gems, 1);
    // One gem is enough to make canAttach false, though a block is still free. attach does not
    // hold to that answer: the call with 9 below fills the second block.
    EXPECT_FALSE(p->canAttach());
    ObjMode* copy = p->clone();
    ASSERT_NE(copy, nullptr);
    for (int i = 0; i < p->getBlockCount(); ++i) EXPECT_EQ(copy->getBlock(i)->getId(), p->getBlock(i)->getId());
    EXPECT_EQ(copy->getJewelColor(), 3);
    p->attach(9);
    p->attach(11);  // every block has a gem now: nothing changes
    // Ids 7 and 9 carry kinds 3 and 4. A sum of 7 shows that the third gem replaced neither.
    EXPECT_EQ(p->getBlock(0)->getProperty(ObjJewel::ChallengeJewel) +
                  p->getBlock(1)->getProperty(ObjJewel::ChallengeJewel),
              3 + 4);
}

TEST_F(PieceTest, AnUnknownTypeGivesAnEmptyPieceAndAddsNoShape) {
    testsupport::LogCapture log;
    ObjMode* p = piece(42, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getBlockCount(), 0);
    EXPECT_TRUE(log.contains("mode is empty, type:42"));
    EXPECT_FALSE(kx::SingletonT<uiData>::getInstance()->hasShape(42));
    EXPECT_TRUE(ObjMode::GetRowColDatas(42).empty());
    // Asked again because GetRowColDatas is a second lookup that could have added the type.
    EXPECT_FALSE(kx::SingletonT<uiData>::getInstance()->hasShape(42));
    EXPECT_EQ(p->getRowSpan(), 1);
    EXPECT_EQ(p->getId(), 0);
    EXPECT_TRUE(p->canAttach());
    p->setPosition(30, 40);
    // With no first block to measure from, the piece's own position is returned.
    EXPECT_EQ(p->getJewelPositionNoOffset(), engine::Vec2(30, 40));
}

TEST_F(PieceTest, LiftedLookAndGroups) {
    ObjMode* p = piece(21, 6);
    p->setMovingState();
    EXPECT_TRUE(p->isMoving());
    // Read before any step: the blocks shrink at once, whereas the shadow's move and fade below
    // need time to run.
    EXPECT_FLOAT_EQ(p->getBlock(0)->getScale(), 0.93f);
    p->runShadowAction();
    harness.stepSeconds(0.2f);
    EXPECT_EQ(p->getShadowsNode()->getPosition(), engine::Vec2(4, -4));
    EXPECT_EQ(p->getShadows()[0]->getOpacity(), 128);
    p->resetShadowAction();
    // The two halves of the lifted look are undone separately, the shadow by one call and the
    // block scale by the other.
    p->resetMovingState();
    harness.stepSeconds(0.2f);
    EXPECT_EQ(p->getShadowsNode()->getPosition(), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(p->getBlock(0)->getScale(), 1.f);
    EXPECT_TRUE(p->isLongLine());
    EXPECT_TRUE(p->isLine());
    p->setGrey(true);
    EXPECT_TRUE(p->isGrey());
    EXPECT_FALSE(PieceTypes::canTurn(17));
    EXPECT_TRUE(PieceTypes::canTurn(26));
    EXPECT_TRUE(PieceTypes::contains(PieceTypes::RowLineTypes, 19));
}

}  // namespace
