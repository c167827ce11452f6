/*
 * Runs the tray, the board, the rotation tool and the bomb switch together on a stepped clock. The
 * fixture is itself the BoardContext handed to the rotation tool and the bomb, and its getters
 * lead them to the board and the tray; there is no map check or game mode, so those getters return
 * null. Cases deal, lift, turn and return pieces, step the harness past the animation, then read
 * position, scale or rotation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/BlockMap.h"
#include "board/BoardContext.h"
#include "board/ModeBomb.h"
#include "board/ModeManager.h"
#include "board/ModeRotate.h"
#include "board/ObjJewel.h"
#include "board/ObjMode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "support/BoardFixtures.h"
#include "support/DirectorHarness.h"
#include "support/LogCapture.h"

namespace {

// Type 30 is in the table but has no cells, which is a different case from a type the table lacks.
constexpr const char* kShapes = R"([
  [0, 1, 0,0],
  [1, 5, 0,0, 0,-1, 0,-2, 0,-3, 0,-4],
  [5, 2, 0,0, 1,0],
  [6, 3, 0,0, 1,0, 1,-1],
  [17, 4, 0,0, 1,0, 0,-1, 1,-1],
  [26, 2, 0,0, 0,-1],
  [30, 0]
])";

// A play layer stand-in: a real board and tray on a scene.
class TrayTest : public ::testing::Test, public BoardContext {
protected:
    // The board and the tray get their root node before init, and both are ready before the tools
    // receive the context that exposes them.
    void SetUp() override {
        testsupport::addBoardSpriteFrames();
        scene = harness.runScene();
        board.setNodeRoot(scene);
        board.init();
        tray.setNodeRoot(scene);
        tray.init({engine::Vec2(160, 200), engine::Vec2(360, 200), engine::Vec2(560, 200)});
        rotateTool.init(this);
        bomb.init(this);
    }
    BlockMap* getBlockMap() override { return &board; }
    ModeManager* getModeManager() override { return &tray; }
    ModeRotate* getModeRotate() override { return &rotateTool; }
    MapCheck* getMapCheck() override { return nullptr; }
    BaseGameMode* getGameMode() override { return nullptr; }
    // -1 stands for no touched slot.
    int getTouchedModeIndex() const override { return -1; }
    engine::Vec2 getTouchedCell() const override { return engine::Vec2::ZERO; }

    testsupport::DirectorHarness harness;
    testsupport::BoardGeometryScope geometry;
    testsupport::ShapeTableScope shapes{kShapes};
    engine::Scene* scene = nullptr;
    BlockMap board;
    ModeManager tray;
    ModeRotate rotateTool;
    ModeBomb bomb;
};

TEST_F(TrayTest, DealingPopsPiecesInOneAfterAnother) {
    ObjMode* p[3] = {tray.setMode(0, 5, true, 1), tray.setMode(1, 1, true, 2), tray.setMode(2, 6, true, 3)};
    for (ObjMode* piece : p) {
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->getLocalZOrder(), ModeManager::kTrayZOrder);
        EXPECT_FLOAT_EQ(piece->getScale(), 0.f);
    }
    EXPECT_EQ(p[1]->getPosition(), engine::Vec2(360, 200));
    // Each reaches its tray scale 0.28 s after its delay of 0.25 s x slot.
    float now = 0;
    // Takes times counted from the deal and steps only the difference, so at(0.30f) after
    // at(0.20f) advances 0.1 s.
    auto at = [&](float seconds) {
        harness.stepSeconds(seconds - now);
        now = seconds;
    };
    // The slots finish at 0.28, 0.53 and 0.78 s, and the readings at 0.30, 0.55 and 0.80 s fall
    // just after.
    at(0.20f);
    EXPECT_GT(p[0]->getScale(), 0.f);
    EXPECT_FLOAT_EQ(p[1]->getScale(), 0.f) << "slot 1 waits 0.25 s";
    at(0.30f);
    EXPECT_FLOAT_EQ(p[0]->getScale(), 0.6f);
    at(0.50f);
    EXPECT_FLOAT_EQ(p[2]->getScale(), 0.f) << "slot 2 waits 0.5 s";
    at(0.55f);
    EXPECT_FLOAT_EQ(p[1]->getScale(), 0.45f) << "a five-row shape sits smaller";
    at(0.80f);
    EXPECT_FLOAT_EQ(p[2]->getScale(), 0.6f);
}

TEST_F(TrayTest, SlotsReplaceRecordTypesAndCheckIndices) {
    EXPECT_TRUE(tray.getLastModeTypes().empty());
    tray.setMode(1, 5, false, 1);
    // The first deal gives the list an entry for each of the three slots. 0 is also a real type,
    // so an entry of 0 does not by itself mean that a slot was never dealt.
    EXPECT_EQ(tray.getLastModeTypes(), (std::vector<int>{0, 5, 0}));
    EXPECT_FLOAT_EQ(tray.at(1)->getScale(), 0.6f);
    ObjMode* first = tray.at(1);
    tray.setMode(1, 6, false, 2);
    // first is only compared, never dereferenced, since the tray has replaced that piece.
    EXPECT_NE(tray.at(1), first);
    EXPECT_EQ(tray.getValidCount(), 1);
    // No shape, or a shape of no cells: no piece, the type still recorded.
    EXPECT_EQ(tray.setMode(2, 99, false, 1), nullptr);
    EXPECT_EQ(tray.setMode(0, 30, false, 1), nullptr);
    EXPECT_EQ(tray.getLastModeTypes(), (std::vector<int>{30, 6, 99}));
    EXPECT_EQ(tray.getValidCount(), 1);
    EXPECT_EQ(tray.at(-1), nullptr);
    EXPECT_EQ(tray.at(3), nullptr);
    // Slots run from 0 to 2. An index outside them gives null here, and the calls that follow must
    // do nothing, not even run the callback.
    EXPECT_EQ(tray.setMode(3, 5, false, 1), nullptr);
    tray.remove(-1);
    tray.onTouchBegin(7, 0, 0);
    tray.resetPostion(5, true, [] { ADD_FAILURE() << "a callback for no slot"; });
    tray.onTouchBegin(0, 10, 10);  // empty slot: nothing
    EXPECT_EQ(rotateTool.getRotateValue(9), 0);
    EXPECT_FALSE(rotateTool.isCanRotateWithIndex(-2));
    // Slot 4 has no angle, so the offset comes back unturned.
    EXPECT_EQ(rotateTool.rotateModeXY(4, 2, 1), engine::Vec2(2, 1));
    tray.remove(1);
    EXPECT_EQ(tray.getValidCount(), 0);
    // A replaced or removed piece still attached to the scene would push this above 100.
    EXPECT_EQ(scene->getChildrenCount(), 100u) << "only the board's cells are left";
}

TEST_F(TrayTest, LiftingAndReturningAPiece) {
    ObjMode* piece = tray.setMode(0, 6, false, 4);
    // The drawing order changes at once; position and scale get there by animation, so they are
    // read 0.12 s later.
    tray.onTouchBegin(0, 300, 500);
    EXPECT_EQ(piece->getLocalZOrder(), ModeManager::kLiftedZOrder);
    harness.stepSeconds(0.12f);
    EXPECT_EQ(piece->getPosition(), engine::Vec2(300, 500));
    EXPECT_FLOAT_EQ(piece->getScale(), 1.f);
    EXPECT_FLOAT_EQ(piece->getBlock(0)->getScale(), 0.93f);
    EXPECT_TRUE(piece->isMoving());

    // The finger moves at once: the move (tag 0) stops, the scale-up goes on.
    tray.onTouchBegin(0, 300, 500);
    harness.step();
    // Move and scale carry separate tags, so dragging can take over the position without cutting
    // off the scaling or the change to the moving state.
    piece->stopActionByTag(ModeManager::kMoveTag);
    EXPECT_NE(piece->getActionByTag(ModeManager::kScaleTag), nullptr);
    harness.stepSeconds(0.12f);
    EXPECT_TRUE(piece->isMoving());

    int called = 0;
    tray.resetPostion(0, true, [&] { ++called; });
    EXPECT_EQ(piece->getLocalZOrder(), ModeManager::kTrayZOrder);
    harness.step(2);
    EXPECT_EQ(piece->getPosition(), engine::Vec2(160, 200)) << "an immediate return moves at the next step";
    // Arriving home is not the end of the return: the scale is still settling, and the callback
    // comes after that.
    EXPECT_EQ(called, 0);
    harness.stepSeconds(0.1f);
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(piece->getScale(), 0.6f);
    EXPECT_FALSE(piece->isMoving());
}

TEST_F(TrayTest, TryResetAllReturnsOnlyPiecesBeforeOneAtHome) {
    tray.setMode(0, 5, false, 1);
    tray.setMode(1, 5, false, 1);
    tray.at(0)->setPosition(0, 0);
    tray.at(1)->setPosition(0, 0);
    // The walk starts at slot 0 and stops at the first slot that is empty or whose piece is at
    // home. Both pieces are away here, so both return.
    tray.tryResetAllPostion();
    harness.stepSeconds(0.2f);
    EXPECT_EQ(tray.at(0)->getPosition(), engine::Vec2(160, 200));
    EXPECT_EQ(tray.at(1)->getPosition(), engine::Vec2(360, 200));

    tray.at(1)->setPosition(0, 0);  // slot 0 at home: nothing returns
    tray.tryResetAllPostion();
    harness.stepSeconds(0.2f);
    // The same 0.2 s brought both pieces home above, so an unchanged position means that no return
    // was started.
    EXPECT_EQ(tray.at(1)->getPosition(), engine::Vec2(0, 0));

    tray.remove(0);  // slot 0 empty: stops at once
    tray.tryResetAllPostion();
    harness.stepSeconds(0.2f);
    EXPECT_EQ(tray.at(1)->getPosition(), engine::Vec2(0, 0));
}

TEST_F(TrayTest, RotateXYTable) {
    struct Case {
        int angle;
        engine::Vec2 turned;
    };
    // A quarter turn takes (x, y) to (-y, x): (2, 1) becomes (-1, 2), then (-2, -1), then (1, -2).
    // An angle that is not a quarter turn, such as 45, leaves the offset alone.
    for (const Case& c : {Case{90, {-1, 2}}, Case{180, {-2, -1}}, Case{270, {1, -2}}, Case{45, {2, 1}}, Case{0, {2, 1}}})
        EXPECT_EQ(ModeRotate::RotateXY(c.angle, 2, 1), c.turned) << c.angle;
}

TEST_F(TrayTest, TurningPiecesQuarterByQuarter) {
    testsupport::LogCapture log;
    ObjMode* piece = tray.setMode(1, 6, false, 1);
    rotateTool.switchState();
    EXPECT_TRUE(rotateTool.isCanRotateWithIndex(1));
    EXPECT_TRUE(rotateTool.isCanRotateWithType(26));
    EXPECT_FALSE(rotateTool.isCanRotateWithType(17));
    // A shadow's own rotation is 360 - 90 * turn, so it runs down to 0 as the piece goes round.
    const float shadowAt[] = {270, 180, 90, 0};
    for (int turn = 1; turn <= 4; ++turn) {
        rotateTool.rotate(1);
        EXPECT_TRUE(rotateTool.isModeRotateing());
        harness.stepSeconds(0.2f);
        EXPECT_FALSE(rotateTool.isModeRotateing());
        // The stored angle wraps, so the fourth turn reads 0 and not 360.
        EXPECT_EQ(rotateTool.getRotateValue(1), (turn * 90) % 360);
        EXPECT_FLOAT_EQ(piece->getShadows()[0]->getRotation(), shadowAt[turn - 1]) << turn;
    }
    // The node's rotation may end at 360 instead of 0, and fmod accepts either.
    EXPECT_FLOAT_EQ(std::fmod(piece->getBlocksNode()->getRotation(), 360.f), 0.f);
    EXPECT_TRUE(log.contains("rotateMode 1 true"));
    EXPECT_TRUE(log.contains("rotateMode 1 false"));

    // A single cell and a two by two square look the same after a quarter turn, and rotate leaves
    // their angle at 0.
    for (int t : {0, 17}) {
        tray.setMode(0, t, false, 1);
        rotateTool.rotate(0);
        EXPECT_EQ(rotateTool.getRotateValue(0), 0) << t;
    }

    rotateTool.rotate(1);
    harness.stepSeconds(0.2f);
    rotateTool.switchState();  // from on: every piece back to 0
    EXPECT_FALSE(rotateTool.isOn());
    // The stored angle is 0 straight away, while the drawn piece needs the next 0.2 s to turn
    // back.
    EXPECT_EQ(rotateTool.getRotateValue(1), 0);
    harness.stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(std::fmod(piece->getBlocksNode()->getRotation(), 360.f), 0.f);
    rotateTool.off();  // while off: nothing
}

TEST_F(TrayTest, ATurnFlagGoesWithItsPiece) {
    tray.setMode(1, 6, false, 1);
    rotateTool.on();
    rotateTool.rotate(1);
    harness.stepSeconds(0.05f);
    tray.setMode(1, 5, false, 2);  // replaced mid-turn
    // The turn belongs to the piece and not to the slot, so dealing a new piece ends it 0.05 s in,
    // before it could finish.
    EXPECT_FALSE(rotateTool.isModeRotateing());
    rotateTool.rotate(1);
    EXPECT_TRUE(rotateTool.isModeRotateing()) << "the new piece can turn";
    // Stopping the actions means the turn never reaches its own end, so isModeRotateing has to
    // notice that the action is gone.
    tray.at(1)->getBlocksNode()->stopAllActions();
    EXPECT_FALSE(rotateTool.isModeRotateing()) << "a turn whose action no longer runs";
}

TEST_F(TrayTest, DealLiftTurnAndReturn) {
    for (int i = 0; i < 3; ++i) tray.setMode(i, i == 1 ? 6 : 5, true, i + 1);
    // The last slot finishes its deal at 0.78 s, so nothing is still popping in when the lift
    // begins.
    harness.stepSeconds(0.8f);
    rotateTool.switchState();
    tray.onTouchBegin(0, 200, 600);  // lift slot 0
    rotateTool.rotate(1);            // turn slot 1
    // One step covers both animations, which shows that lifting slot 0 and turning slot 1 do not
    // disturb each other.
    harness.stepSeconds(0.2f);
    EXPECT_EQ(tray.at(0)->getPosition(), engine::Vec2(200, 600));
    EXPECT_EQ(tray.at(0)->getLocalZOrder(), ModeManager::kLiftedZOrder);
    EXPECT_FLOAT_EQ(tray.at(0)->getScale(), 1.f);
    EXPECT_FLOAT_EQ(tray.at(1)->getBlocksNode()->getRotation(), 90.f);
    // Slot 1 stands at 90 degrees, and (-y, x) turns (1, 1) into (-1, 1).
    EXPECT_EQ(rotateTool.rotateModeXY(1, 1, 1), engine::Vec2(-1, 1));
    // A null callback is accepted. The return of slot 0 and the turn back of slot 1, started by
    // the switch below, run side by side.
    tray.resetPostion(0, false, nullptr);
    rotateTool.switchState();
    harness.stepSeconds(0.2f);
    EXPECT_EQ(tray.at(0)->getPosition(), engine::Vec2(160, 200));
    EXPECT_EQ(tray.at(0)->getLocalZOrder(), ModeManager::kTrayZOrder);
    EXPECT_FLOAT_EQ(tray.at(0)->getScale(), 0.6f);
    EXPECT_FLOAT_EQ(tray.at(1)->getBlocksNode()->getRotation(), 0.f);
    EXPECT_FLOAT_EQ(tray.at(1)->getShadows()[0]->getRotation(), 0.f);
}

TEST_F(TrayTest, BombSwitchChangesNothingInPlay) {
    tray.setMode(0, 5, false, 1);
    // An occupied cell and a dealt piece are in place first, so an effect on the board or the tray
    // would show up.
    board.at(0, 0)->setId(9);
    const auto before = board.getAllId();
    bomb.switchState();
    EXPECT_TRUE(bomb.isOn());
    // Being switched on is only a state: nothing is booming, and five steps leave the cells and
    // the tray as they were.
    EXPECT_FALSE(bomb.isModeBooming());
    harness.step(5);
    EXPECT_EQ(board.getAllId(), before);
    EXPECT_EQ(tray.getValidCount(), 1);
    bomb.switchState();
    EXPECT_FALSE(bomb.isOn());
}

}  // namespace
