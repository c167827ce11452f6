#include <gtest/gtest.h>

#include "board/ObjMode.h"
#include "engine/io/AudioEngine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "foundation/uiData.h"
#include "modes/DisplayNames.h"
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

using testsupport::MinimalMode;
using testsupport::RecordingDisplay;

constexpr const char* kShapes = R"([
  [0, 1, 0,0],
  [2, 2, 0,0, 1,0],
  [5, 5, 0,0, 1,0, 2,0, 3,0, 4,0],
  [6, 3, 0,0, 1,0, 1,-1],
  [17, 4, 0,0, 1,0, 0,-1, 1,-1]
])";

bool played(const std::string& path) {
    for (const auto& c : engine::AudioEngine::getCalls())
        if (c.op == "play2d" && c.path == path) return true;
    return false;
}

class PlayLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::addBoardSpriteFrames();
        auto* config = kx::SingletonT<kx::GlobleConfig>::getInstance();
        savedDesign = config->designSize;
        config->designSize = engine::Size(720, 1280);
        engine::AudioEngine::end();
        scene = engine::Scene::create();
        harness.runScene(scene);
        kx::SingletonT<kx::UIManager>::getInstance()->initUISystem(scene);
    }
    void TearDown() override { kx::SingletonT<kx::GlobleConfig>::getInstance()->designSize = savedDesign; }
    RecordingDisplay* run() {
        display = scope.runDisplay([this] {
            mode = new MinimalMode();
            mode->nextTypes = types;
            return mode;
        });
        harness.step();
        layer = display ? display->getGameLayer() : nullptr;
        return display;
    }
    // The centre of slot i, and of board cell (x, y), in design units.
    static engine::Vec2 slot(int i) { return engine::Vec2(160.f + 200.f * static_cast<float>(i), 280.f); }
    static engine::Vec2 cell(int x, int y) {
        return engine::Vec2(90.f + 60.f * static_cast<float>(x), 970.f - 60.f * static_cast<float>(y));
    }
    // Drags slot i's one-cell piece so that it comes to rest over cell (x, y):
    // the piece stands 160 units above where the finger started.
    // `firstBlock`: where the piece's first block stands from its centre.
    void dragTo(int i, int x, int y, engine::Vec2 firstBlock = engine::Vec2::ZERO) {
        const engine::Vec2 from = slot(i);
        const engine::Vec2 to = from + (cell(x, y) - firstBlock - (slot(i) + engine::Vec2(0, 160)));
        input.drag({from, from + (to - from) * 0.5f, to}, 6);
        harness.step(2);
    }

    testsupport::TempSettingsFile settings;
    testsupport::DirectorHarness harness;
    testsupport::BoardGeometryScope geometry;
    testsupport::ShapeTableScope shapes{kShapes};
    testsupport::PlayLayerScope scope;
    testsupport::InputInjector input;
    engine::Size savedDesign;
    engine::Scene* scene = nullptr;
    RecordingDisplay* display = nullptr;
    GameLayer* layer = nullptr;
    MinimalMode* mode = nullptr;
    std::deque<int> types;
};

TEST_F(PlayLayerTest, SetUpGeometryAndTheMinimalMode) {
    ASSERT_NE(run(), nullptr);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getLocalZOrder(), UIFormBaseGame::kGameLayerZOrder);
    EXPECT_EQ(uiData::engineSpaceW, 60);
    EXPECT_EQ(uiData::engineSpaceH, 60);
    EXPECT_EQ(uiData::engineStarX, 90);
    EXPECT_EQ(uiData::engineEndX, 630);
    EXPECT_EQ(uiData::engineStarY, 970);
    EXPECT_EQ(uiData::engineEndY, 430);
    EXPECT_EQ(layer->modeLocations[1], engine::Vec2(360, 280));
    EXPECT_EQ(mode->boardSetUps, 1);
    EXPECT_EQ(mode->dealtInitial, (std::vector<bool>{true}));
    EXPECT_EQ(layer->modeManager.getValidCount(), 3);
    // Unregistered names do nothing.
    display->call("noSuchFunction", AnyParam());
    display->playAnimation("NoSuchAnimation", AnyParam());
    harness.step();
}

TEST_F(PlayLayerTest, TouchesClaimSlotsAndBoardCellsOnly) {
    run();
    input.tap(engine::Vec2(360, 100));  // below the tray: not claimed
    harness.step();
    EXPECT_EQ(layer->touchedModeIndex, -1);
    EXPECT_TRUE(mode->blockTouches.empty());
    input.tap(cell(3, 4));
    harness.step();
    ASSERT_EQ(mode->blockTouches.size(), 2u);
    EXPECT_EQ(mode->blockTouches[0].what, "began");
    EXPECT_EQ(mode->blockTouches[0].x, 3);
    EXPECT_EQ(mode->blockTouches[1].y, 4);
    // A slot's edge is inside.
    input.touchDown(slot(0) + engine::Vec2(-100, 0), 1);
    harness.step();
    EXPECT_EQ(layer->touchedModeIndex, 0);
    input.touchUp(slot(0) + engine::Vec2(-100, 0), 1);
    harness.step(10);
}

TEST_F(PlayLayerTest, ADropThatClearsNothingAndOneOffTheBoard) {
    run();
    dragTo(0, 2, 3);
    EXPECT_TRUE(layer->blockMap.at(2, 3)->isUsed());
    EXPECT_EQ(layer->comboCount, 0);
    EXPECT_TRUE(played("sounds/block_putdown.mp3"));
    EXPECT_EQ(layer->modeManager.at(0), nullptr);
    ASSERT_FALSE(mode->saves.empty());
    EXPECT_FALSE(mode->saves.back());

    // Released off the board: back in 0.1 s with the pick-up sound.
    input.drag({slot(1), engine::Vec2(700, 1270)}, 4);
    harness.step();
    EXPECT_TRUE(played("sounds/block_pickup.mp3"));
    harness.stepSeconds(0.15f);
    EXPECT_EQ(layer->modeManager.at(1)->getPosition(), engine::Vec2(360, 280));
}

TEST_F(PlayLayerTest, CombosAndMultiLineClears) {
    run();
    // Row 9 and row 8 nearly full: two drops each complete one line.
    for (int x = 1; x < 10; ++x) {
        layer->blockMap.at(x, 9)->setId(9);
        layer->blockMap.at(x, 8)->setId(9);
    }
    dragTo(0, 0, 9);
    EXPECT_EQ(layer->comboCount, 1);
    harness.stepSeconds(1.2f);
    dragTo(1, 0, 8);
    EXPECT_EQ(layer->comboCount, 2);
    ASSERT_FALSE(display->animations.empty());
    EXPECT_EQ(display->animations.back().first, DisplayNames::ComboText);
    EXPECT_EQ(display->animations.back().second.getInt(DisplayNames::ComboCount, 0), 2);
}

TEST_F(PlayLayerTest, TheThirdDropDealsBeforeTheSave) {
    run();
    dragTo(0, 0, 0);
    dragTo(1, 2, 0);
    const size_t savesBefore = mode->saves.size();
    dragTo(2, 4, 0);
    EXPECT_EQ(mode->dealtInitial, (std::vector<bool>{true, false}));
    EXPECT_EQ(layer->modeManager.getValidCount(), 3);
    EXPECT_EQ(mode->saves.size(), savesBefore + 1);
}

TEST_F(PlayLayerTest, TheDisplaysTouchSwitchBlocksTheLayer) {
    run();
    display->setTouchEnable(false);
    harness.step();
    input.tap(cell(3, 4));
    harness.step();
    EXPECT_TRUE(mode->blockTouches.empty());
}

TEST_F(PlayLayerTest, ACancelledLiftGoesBack) {
    run();
    layer->modeManager.remove(0);
    input.touchDown(slot(1), 1);
    harness.step();
    input.touchMove(slot(1) + engine::Vec2(30, 200), 1);
    harness.step();
    ASSERT_NE(layer->modeManager.at(1)->getPosition(), engine::Vec2(360, 280));
    input.touchCancel(slot(1) + engine::Vec2(30, 200), 1);
    harness.stepSeconds(0.15f);
    EXPECT_EQ(layer->modeManager.at(1)->getPosition(), engine::Vec2(360, 280));
}

TEST_F(PlayLayerTest, AGameOverFadesTheBoardThenEndsTheMode) {
    types = {5, 5, 5};  // five-cell lines
    run();
    // A board where no five-cell line fits: every row and column blocked.
    layer->blockMap.foreachMap([](int x, int y, ObjJewel* c) {
        if ((x + y) % 4 == 0) c->setId(9);
    });
    EXPECT_TRUE(layer->isAllModeCantDown());
    layer->afterFillToMap(0.f);
    EXPECT_EQ(mode->gameOvers, 0);
    harness.stepSeconds(1.0f);
    EXPECT_EQ(mode->gameOvers, 0);
    harness.stepSeconds(0.2f);
    EXPECT_EQ(mode->gameOvers, 1);
    EXPECT_TRUE(mode->saves.back()) << "the clearing save follows the game over";
}

TEST_F(PlayLayerTest, SnapshotOfTheBoard) {
    run();
    layer->blockMap.at(0, 0)->setId(9);
    engine::Node* snap = layer->blockMapSnapshot(500, 500);
    ASSERT_NE(snap, nullptr);
    EXPECT_EQ(snap->getContentSize(), engine::Size(500, 500));
    bool found = false;
    int tiles = 0;
    for (engine::Node* n : snap->getChildren()) {
        if (auto* c = dynamic_cast<ObjJewel*>(n); c && c->isUsed()) {
            found = true;
            EXPECT_EQ(c->getPosition(), engine::Vec2(25, 475));
            EXPECT_TRUE(c->isGreyVisible());
        }
        // Each tile covers exactly its 50 x 50 cell (its frame is larger), under every block: a
        // tile drawn at its frame's size over the row above hid most of that row's blocks.
        if (auto* tile = dynamic_cast<engine::Sprite*>(n)) {
            ++tiles;
            const engine::Rect box = tile->getBoundingBox();
            EXPECT_FLOAT_EQ(box.size.width, 50.f);
            EXPECT_FLOAT_EQ(box.size.height, 50.f);
            EXPECT_FLOAT_EQ(box.origin.x + 25.f, tile->getPosition().x);
            EXPECT_LT(tile->getLocalZOrder(), 0);
        }
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(tiles, 100);
    EXPECT_TRUE(layer->blockMapSnapshot(0, 500)->getChildren().empty());
}

}  // namespace

namespace {

class RotationTest : public PlayLayerTest {
protected:
    void SetUp() override {
        PlayLayerTest::SetUp();
        ModeRotate::UserData.count = 2;
        types = {6, 6, 17};
        run();
        layer->onRotateBtnClick();
    }
    void TearDown() override {
        ModeRotate::UserData.count = 0;
        PlayLayerTest::TearDown();
    }
};

TEST_F(RotationTest, ATapTurnsAHoldOrAnEarlyMoveLifts) {
    ASSERT_TRUE(layer->modeRotate.isOn());
    ASSERT_FALSE(display->calls.empty());
    EXPECT_EQ(display->calls.back().first, DisplayNames::SetAllRotateTipsVisible);
    input.tap(slot(0), 10);  // under 0.5 s
    harness.stepSeconds(0.3f);
    EXPECT_EQ(layer->modeRotate.getRotateValue(0), 90);
    EXPECT_TRUE(played("sounds/spin.mp3"));
    EXPECT_EQ(layer->modeManager.at(0)->getPosition(), engine::Vec2(160, 280)) << "a tap leaves the piece in the tray";

    input.touchDown(slot(1), 2);
    harness.stepSeconds(0.6f);  // the hold lifts
    EXPECT_EQ(layer->modeManager.at(1)->getLocalZOrder(), ModeManager::kLiftedZOrder);
    EXPECT_EQ(layer->modeRotate.getRotateValue(1), 0);
    input.touchUp(slot(1), 2);
    harness.stepSeconds(0.3f);

    input.touchDown(slot(1), 3);
    harness.step();
    input.touchMove(slot(1) + engine::Vec2(10, -250), 3);  // moving early lifts at once
    harness.step();
    EXPECT_EQ(layer->modeManager.at(1)->getLocalZOrder(), ModeManager::kLiftedZOrder);
    EXPECT_EQ(layer->modeManager.at(1)->getPositionY(), 280.f) << "below the slot the piece keeps the slot's height";
    input.touchUp(slot(1) + engine::Vec2(10, -250), 3);
    harness.stepSeconds(0.3f);
}

TEST_F(RotationTest, TheLastRotateToolIsUsedByATurnablePiece) {
    // Type 17 never turns: its drop costs nothing.
    dragTo(2, 0, 0);
    EXPECT_EQ(ModeRotate::UserData.count, 2);
    layer->modeManager.remove(0);  // keep the one-place drops simple: slot 1 holds type 6
    ModeRotate::UserData.count = 1;
    input.drag({slot(1), slot(1) + (cell(4, 4) - (slot(1) + engine::Vec2(0, 160)))}, 6);
    harness.step(2);
    EXPECT_EQ(ModeRotate::UserData.count, 0);
    EXPECT_FALSE(layer->modeRotate.isOn());
    bool refreshed = false, hidden = false;
    for (const auto& [name, p] : display->calls) {
        refreshed = refreshed || name == DisplayNames::RefreshRotatePropCount;
        if (name == DisplayNames::SetAllRotateTipsVisible) {
            const auto tips = p.getList(DisplayNames::IsVisibles);
            hidden = tips.size() == 3 && !tips[0].getBool(DisplayNames::IsVisible, true);
        }
    }
    EXPECT_TRUE(refreshed);
    EXPECT_TRUE(hidden);
    // With no tool left the button does nothing.
    const size_t calls = display->calls.size();
    layer->onRotateBtnClick();
    EXPECT_EQ(display->calls.size(), calls);
}

TEST_F(PlayLayerTest, FourLinesShowTheirTip) {
    types = {17, 0, 0};
    run();
    // Rows 0 and 1 and columns 0 and 1 full but for the 2 x 2 corner.
    layer->blockMap.foreachMap([](int x, int y, ObjJewel* c) {
        if ((x < 2 || y < 2) && !(x < 2 && y < 2)) c->setId(9);
    });
    // The square's first block stands half a cell left of and above its centre.
    dragTo(0, 0, 0, engine::Vec2(-30, 30));
    EXPECT_EQ(layer->comboCount, 1);
    bool tip = false;
    for (const auto& [name, p] : display->animations)
        if (name == DisplayNames::MultipleDisTips) tip = p.getInt(DisplayNames::MultipleDisCount, 0) == 4;
    EXPECT_TRUE(tip);
}

TEST_F(PlayLayerTest, ARemovedLayerRunsNoneOfItsSteps) {
    types = {5, 5, 5};
    run();
    layer->blockMap.foreachMap([](int x, int y, ObjJewel* c) {
        if ((x + y) % 4 == 0) c->setId(9);
    });
    layer->afterFillToMap(0.5f);
    const std::shared_ptr<int> oldGameOvers = mode->gameOverCount;
    display->playAgain();  // the old layer goes with its pending game over
    harness.stepSeconds(2.f);
    EXPECT_EQ(*oldGameOvers, 0);
    EXPECT_NE(display->getGameLayer(), layer);
}

TEST_F(PlayLayerTest, AnUnknownGameModeIsLoggedAndPlaysTheEndlessMode) {
    testsupport::LogCapture log;
    uiData::CurrentGameMode = 9;
    display = scope.runDisplay(nullptr);  // no test factory: the game's own modes
    harness.step();
    uiData::CurrentGameMode = 0;
    ASSERT_NE(display, nullptr);
    ASSERT_NE(display->getGameLayer(), nullptr);
    EXPECT_NE(display->getGameLayer()->gameMode, nullptr);
    EXPECT_TRUE(log.contains("unknown game mode 9"));
}

}  // namespace

namespace {

// From set-up to a game over by injected drops only: three one-cell pieces
// fill the last holes a line of five could use, then the deal of three lines
// of five fits nowhere.
TEST_F(PlayLayerTest, InjectedDropsPlayToAGameOver) {
    types = {0, 0, 0, 5, 5, 5};
    run();
    // Every row and column blocked for a line of five except row 0, which the
    // three drops block.
    layer->blockMap.foreachMap([](int x, int y, ObjJewel* c) {
        if (y > 0 && (x + y) % 4 == 0) c->setId(9);
    });
    layer->blockMap.at(9, 0)->setId(9);
    dragTo(0, 2, 0);
    dragTo(1, 5, 0);
    EXPECT_EQ(mode->gameOvers, 0);
    dragTo(2, 7, 0);
    // The third drop deals the lines of five; none fits: touch off, the grey
    // fade, then the mode's game over and the clearing save.
    EXPECT_EQ(mode->dealtInitial, (std::vector<bool>{true, false}));
    EXPECT_TRUE(layer->isAllModeCantDown());
    EXPECT_FALSE(layer->isTouchEnabled());
    harness.stepSeconds(1.3f);
    EXPECT_EQ(mode->gameOvers, 1);
    EXPECT_TRUE(mode->saves.back());
    EXPECT_TRUE(layer->blockMap.at(2, 0)->isGreyVisible());
}

}  // namespace
