// The endless tutorial on the endless display of the built sample pack: its
// two boards played by injected drags, the skip button, the tips after the
// first completion and the hand-over to the endless game (the test support's
// minimal mode stands in for it).
#include <algorithm>
#include <set>

#include "board/ObjMode.h"
#include "display/DisplayFixture.h"
#include "engine/io/AudioEngine.h"
#include "engine/render/Sprite.h"
#include "foundation/RDGuideModel.h"
#include "foundation/RunDataManager.h"
#include "foundation/VantaSDK.h"
#include "foundation/uiData.h"
#include "modes/GameLayer.h"
#include "modes/GuideGameMode.h"
#include "modes/NormalGameMode.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/UIFormGame.h"
#include "support/InputInjector.h"
#include "support/PlayLayerFixtures.h"

namespace {

using displaytest::DisplayTest;
using testsupport::InputInjector;

// Runs play mode 3 on the built display and checks it by reading the mode, the board, the tray and
// the recorded calls after each drag. The fixture looks up the display, its layer and its mode
// anew on each call, because finishing the tutorial replaces the layer; a null guide() is how the
// tests see that it is over. Drags go through the input injector with frames stepped between the
// events, so the layer's own touch handling decides what lifts and what drops. Waits are chosen
// around the 1.5 s pause after a clear and the 0.5 s delay before the tips.
bool played(const std::string& path) {
    for (const auto& c : engine::AudioEngine::getCalls())
        if (c.op == "play2d" && c.path == path) return true;
    return false;
}

class GuideModeTest : public DisplayTest {
protected:
    // Each test gets a new fixture, so the mode factory is set again even after a test that
    // replaced it with null.
    GuideModeTest() {
        java.answer(VantaSDK::SDK_CLASS_NAME_, "trackEvent", "(Ljava/lang/String;Ljava/lang/String;)V",
                    engine::JavaValue());
        // The tutorial is the game's own; the endless game after it is the
        // test support's minimal mode.
        GameLayer::setModeFactory([](int mode) -> BaseGameMode* {
            // Null for mode 3 declines the request, which leaves the layer to build its own
            // tutorial mode.
            return mode == 3 ? nullptr : new testsupport::MinimalMode();
        });
    }

    // Null when there is no display, no layer or a mode of another type, so one check covers every
    // way the tutorial can be gone.
    GuideGameMode* guide() const {
        UIFormGame* d = display();
        return d && d->getGameLayer() ? dynamic_cast<GuideGameMode*>(d->getGameLayer()->gameMode) : nullptr;
    }
    GameLayer* layer() const { return display() ? display()->getGameLayer() : nullptr; }
    // Counts only the trackEvent calls whose first argument is "clickStart". Starting the tutorial
    // gives one and its first completion a second, so a first full run reads 2 and a repeated one
    // reads 1.
    size_t startEvents() const {
        size_t n = 0;
        for (const auto& c : java.callsTo("trackEvent"))
            if (!c.args.empty() && c.args[0].asString() == "clickStart") ++n;
        return n;
    }
    // Gives an empty string both without a tutorial and without a label, so comparing with a real
    // text fails in either case instead of crashing.
    std::string text() const {
        GuideGameMode* g = guide();
        return g && g->guideForm.label ? g->guideForm.label->getString() : std::string();
    }

    // Lifts the slot's piece and drops it with its first block over board
    // cell (x, y).
    void dropFirstBlockAt(int slot, int x, int y) {
        GameLayer* l = layer();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(l, nullptr);
        const engine::Vec2 from = l->modeLocations[static_cast<size_t>(slot)];
        InputInjector::touchDown(from);
        // The frames let the layer process the touch and lift the piece first, since the travel
        // below is worked out from the lifted piece's position.
        harness.step(12);
        // Stays zero when the layer did not take the piece up; the touch then ends where it began,
        // and the caller checks that nothing changed.
        engine::Vec2 by = engine::Vec2(0, 0);
        if (ObjMode* p = l->modeManager.at(slot); p && l->touchedModeIndex == slot)
            by = BlockMap::ToPosWithBlockXY(x, y) - p->getJewelPositionNoOffset() - l->moveBeginPos + p->getPosition();
        // The move comes in two halves with frames after each, so the layer sees a drag in
        // progress before the release.
        InputInjector::touchMove(from + by * 0.5f);
        harness.step(2);
        InputInjector::touchMove(from + by);
        harness.step(2);
        InputInjector::touchUp(from + by);
        harness.step(2);
    }
    // Drops the slot's piece onto the step's cells.
    void playStep(int slot, const std::vector<std::pair<int, int>>& cells) {
        ObjMode* p = layer()->modeManager.at(slot);
        ASSERT_NE(p, nullptr);
        // Start values above any board cell or shape index, so the first entry always replaces
        // them.
        int minX = 100, minY = 100, minCol = 100, minRow = 100;
        for (const auto& [x, y] : cells) minX = std::min(minX, x), minY = std::min(minY, y);
        const std::vector<RowColData> shape = p->getRowColDatas();
        for (const RowColData& c : shape) minCol = std::min(minCol, c.col), minRow = std::min(minRow, c.row);
        // The first block need not lie in the shape's lowest column or row, so its offset from
        // them is added to the target's corner. For cells (8,9) and (9,9) a first block in the
        // lowest column goes to x = 8; one a column further would go to x = 9.
        dropFirstBlockAt(slot, minX - minCol + shape[0].col, minY - minRow + shape[0].row);
    }
    int usedCount() const {
        int n = 0;
        layer()->blockMap.foreachMap([&](int, int, ObjJewel* c) { n += c->isUsed() ? 1 : 0; });
        return n;
    }
    // A set drops repeats, so its size equals the piece count only if no two share a colour: three
    // pieces with one repeat give 2 against 3. Empty slots count on neither side.
    void expectTrayColoursDistinctFrom(int preset) {
        std::set<int> colours;
        int pieces = 0;
        layer()->modeManager.foreach ([&](int, ObjMode* p) {
            if (!p) return;
            ++pieces;
            EXPECT_NE(p->getJewelColor(), preset);
            colours.insert(p->getJewelColor());
        });
        EXPECT_EQ(static_cast<int>(colours.size()), pieces) << "the tray's colours are distinct";
    }
    // True needs all four controls present and visible, while a single hidden or absent one makes
    // it false.
    bool displayControlsShown() {
        for (const char* name : {"or6", "bt1", "bt2", "bt3"})
            if (!element(name) || !element(name)->isVisible()) return false;
        return true;
    }
    // Plays both boards of the pack to their end (the clear of the last move
    // and its pause included).
    void playWholeTutorial() {
        const GuideGameMode* g = guide();
        ASSERT_NE(g, nullptr);
        // A copy, because the last move ends the tutorial and its mode, and the loops still walk
        // these boards and steps.
        const auto boards = g->guideControl.guideDatas;
        for (size_t b = 0; b < boards.size(); ++b)
            for (const auto& step : boards[b].steps) {
                // Asked again before each move, so a tutorial that ended too early stops the run
                // here.
                ASSERT_NE(guide(), nullptr);
                playStep(step.slot, step.cells);
                // Just longer than the 1.5 s pause, so the next board is laid out before the next
                // drag.
                wait(1.6f);
            }
    }
};

TEST_F(GuideModeTest, TheFirstBoardOffersOneMoveOnly) {
    ASSERT_NE(runPlayScene(3), nullptr);
    GuideGameMode* g = guide();
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(displayControlsShown());
    EXPECT_EQ(startEvents(), 1u);
    ASSERT_EQ(ui()->getTopLayer()->getChildrenCount(), 1u) << "the overlay";
    EXPECT_EQ(text(), "Drag the piece to fill a row");
    ASSERT_NE(g->guideForm.finger, nullptr);
    EXPECT_TRUE(g->guideForm.finger->isVisible());

    // The preset row in one colour, the tray in other, distinct colours.
    const int preset = layer()->blockMap.at(0, 9)->getProperty(ObjJewel::Color);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(layer()->blockMap.at(x, 9)->getProperty(ObjJewel::Color), preset);
    // Exactly the preset cells x = 0 to 7 of row 9; the target cells 8 and 9 complete the row of
    // ten.
    EXPECT_EQ(usedCount(), 8);
    expectTrayColoursDistinctFrom(preset);

    EXPECT_EQ(g->allowedSlot, 0);
    const std::vector<std::pair<int, int>> target{{8, 9}, {9, 9}};
    EXPECT_EQ(g->allowedCells, target);
    EXPECT_TRUE(layer()->blockMap.at(8, 9)->getGuideHintSprite()->isVisible());
    // The three-long piece fits nowhere in the target and greys; the single
    // cell fits but may not be lifted.
    EXPECT_TRUE(layer()->modeManager.at(2)->isGrey());
    EXPECT_FALSE(layer()->modeManager.at(0)->isGrey());

    // The single cell would fit at (8, 9), so only the rule about the allowed slot can refuse it.
    dropFirstBlockAt(1, 8, 9);
    EXPECT_FALSE(layer()->blockMap.at(8, 9)->isUsed()) << "another slot's piece does not lift";
    EXPECT_NE(layer()->modeManager.at(1), nullptr);
    // The right piece one row off: it lifts, but the drop must put it back in its slot.
    dropFirstBlockAt(0, 8, 8);
    wait(0.2f);
    EXPECT_EQ(usedCount(), 8) << "a cell outside the target refuses the drop";
    EXPECT_NE(layer()->modeManager.at(0), nullptr);
    EXPECT_EQ(g->guideControl.dataIndex, 0);
}

TEST_F(GuideModeTest, ClearingMovesWalkTheBoardsIntoAnEndlessGameWithTheTips) {
    ASSERT_NE(runPlayScene(3), nullptr);
    GuideGameMode* g = guide();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->guideControl.guideDatas.size(), 2u);

    dropFirstBlockAt(0, 8, 9);
    EXPECT_EQ(text(), "Great!");
    EXPECT_FALSE(g->guideForm.finger->isVisible());
    EXPECT_FALSE(layer()->blockMap.at(9, 9)->getGuideHintSprite()->isVisible());
    wait(1.4f);
    // The 1.4 s wait is still inside the pause; the next 0.2 s brings it to 1.6 s and past the
    // end.
    EXPECT_EQ(g->guideControl.dataIndex, 0) << "the pause lasts 1.5 s";
    wait(0.2f);

    // Board 1: its own cells, a new tray, the combo count reset.
    EXPECT_EQ(g->guideControl.dataIndex, 1);
    EXPECT_EQ(layer()->comboCount, 0);
    EXPECT_EQ(usedCount(), 7);
    EXPECT_TRUE(layer()->blockMap.at(0, 0)->isUsed());
    EXPECT_FALSE(layer()->blockMap.at(7, 9)->isUsed());
    expectTrayColoursDistinctFrom(layer()->blockMap.at(0, 0)->getProperty(ObjJewel::Color));
    EXPECT_EQ(layer()->modeManager.getValidCount(), 3);
    EXPECT_EQ(g->allowedSlot, 1);
    EXPECT_EQ(text(), "A full column clears too");

    // Kept only to compare addresses after the hand-over; it must not be dereferenced then, and
    // neither must g.
    GameLayer* tutorialLayer = layer();
    playStep(1, g->guideControl.currentStep()->cells);
    EXPECT_EQ(text(), "Well done!");
    wait(1.6f);

    // The end: recorded, the overlay gone, an endless game on the same display.
    EXPECT_TRUE(NormalGameMode::UserData.guideCompleted);
    // A separate object loaded from storage shows that the completion was saved and not just set
    // in memory.
    NormalGameMode::UserGameData stored;
    stored.load();
    EXPECT_TRUE(stored.guideCompleted);
    EXPECT_EQ(startEvents(), 2u);
    EXPECT_EQ(ui()->getTopLayer()->getChildrenCount(), 0u);
    EXPECT_EQ(uiData::CurrentGameMode, 0);
    EXPECT_EQ(uiData::CurrentIntoGameState, 0);
    ASSERT_NE(layer(), nullptr);
    EXPECT_NE(layer(), tutorialLayer);
    EXPECT_NE(dynamic_cast<testsupport::MinimalMode*>(layer()->gameMode), nullptr);
    EXPECT_TRUE(displayControlsShown());

    // The tips 0.5 s later, the display untouchable until they leave by themselves.
    EXPECT_FALSE(display()->isTouchEnable());
    EXPECT_EQ(topPopUpName(), "");
    wait(0.55f);
    EXPECT_EQ(topPopUpName(), GuideGameMode::kPopUpTips);
    // Neither the tips nor the display takes touches, so the tips can only go by their own timing.
    EXPECT_FALSE(topPopUp()->isTouchEnable());
    EXPECT_FALSE(display()->isTouchEnable());
    wait(4.f);
    EXPECT_EQ(topPopUpName(), "");
    EXPECT_TRUE(display()->isTouchEnable());
}

TEST_F(GuideModeTest, SkippingEndsTheTutorialOnceAndTheTipsComeOnlyTheFirstTime) {
    ASSERT_NE(runPlayScene(3), nullptr);
    GuideGameMode* g = guide();
    ASSERT_NE(g, nullptr);
    // Two skips within one frame: one end.
    g->queueGuideFinish();
    g->queueGuideFinish();
    harness.step(2);
    EXPECT_EQ(guide(), nullptr);
    // A second end would have added a further event and a second form of tips below.
    EXPECT_EQ(startEvents(), 2u);
    EXPECT_TRUE(NormalGameMode::UserData.guideCompleted);
    wait(0.6f);
    EXPECT_EQ(ui()->getPopUpForms().size(), 1u);
    wait(4.f);

    // The tutorial again (its button on the title), skipped by its button:
    // an endless game, no second record, no tips.
    java.clearCalls();
    ASSERT_NE(runPlayScene(3), nullptr);
    ASSERT_NE(guide(), nullptr);
    kx::UIBase* skip = guide()->guideForm.form->findChildByName(GuideGameMode::GuideForm::kFormName, "bt1");
    ASSERT_NE(skip, nullptr);
    tap(skip);
    harness.step();
    EXPECT_EQ(guide(), nullptr);
    EXPECT_EQ(uiData::CurrentGameMode, 0);
    EXPECT_EQ(startEvents(), 1u) << "only the tutorial's start";
    // Without tips to wait for, the display takes touches at once.
    EXPECT_TRUE(display()->isTouchEnable());
    wait(0.6f);
    EXPECT_EQ(topPopUpName(), "");
}

TEST_F(GuideModeTest, TheEndHandsTheDisplayToTheGamesOwnEndlessMode) {
    // With no factory the layer builds the game's own modes, so the hand-over reaches the real
    // NormalGameMode.
    GameLayer::setModeFactory(nullptr);
    ASSERT_NE(runPlayScene(3), nullptr);
    ASSERT_NE(guide(), nullptr);
    playWholeTutorial();
    ASSERT_NE(layer(), nullptr);
    auto* endless = dynamic_cast<NormalGameMode*>(layer()->gameMode);
    ASSERT_NE(endless, nullptr);
    EXPECT_EQ(layer()->modeManager.getValidCount(), 3) << "a dealt tray";
    EXPECT_EQ(usedCount(), 0) << "no stored game: an empty board";
    EXPECT_TRUE(displayControlsShown());
    wait(0.55f);
    EXPECT_EQ(topPopUpName(), GuideGameMode::kPopUpTips);
}

TEST_F(GuideModeTest, ASkipDuringTheClearsPauseEndsItAndThePauseRunsNothing) {
    ASSERT_NE(runPlayScene(3), nullptr);
    dropFirstBlockAt(0, 8, 9);
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(text(), "Great!");
    guide()->queueGuideFinish();
    harness.step();
    EXPECT_EQ(guide(), nullptr);
    GameLayer* endless = layer();
    // Outlasts the 1.5 s pause. A leftover callback that ended the tutorial again would put a
    // different layer on the display.
    wait(2.f);
    EXPECT_EQ(layer(), endless);
    EXPECT_EQ(uiData::CurrentGameMode, 0);
}

TEST_F(GuideModeTest, ClearSoundsFollowTheComboCountAndTheLines) {
    ASSERT_NE(runPlayScene(3), nullptr);
    GuideGameMode* g = guide();
    ASSERT_NE(g, nullptr);
    // Which sound, not how often a frame may start one.
    auto* sounds = kx::SingletonT<kx::SoundManager>::getInstance();
    // All three cases play within one frame, where a limit per frame could swallow a sound; the
    // old setting is put back at the end because the manager is shared.
    const bool limited = sounds->isLimitAudioCountPerFrame();
    sounds->setLimitAudioCountPerFrame(false);
    struct Case {
        int combo;
        std::set<int> rows;
        const char* sound;
    };
    // Pairs a combo count with the full rows: two rows at count 6 give dead_4, one row at count 2
    // gives dead_2, and three rows at count 1 give combo_1.
    for (const Case& c : {Case{6, {8, 9}, "sounds/dead_4.mp3"}, Case{2, {9}, "sounds/dead_2.mp3"},
                          Case{1, {7, 8, 9}, "sounds/combo_1.mp3"}}) {
        // Without this, a sound from an earlier case could satisfy played().
        engine::AudioEngine::clearCalls();
        MapCheck::CheckResult result;
        result.fullRows = c.rows;
        for (int r : c.rows) result.rowOrigin[r] = 5;
        layer()->comboCount = c.combo;
        g->handleCheckResult(result);
        EXPECT_TRUE(played(c.sound)) << c.sound;
    }
    sounds->setLimitAudioCountPerFrame(limited);
}

TEST_F(GuideModeTest, BoardsWithoutMovesAreLeftOutAndNoneLeftEndsTheTutorialAfterItsSetUp) {
    auto* model = kx::SingletonT<orvel::RunDataManager>::getInstance()->findData<orvel::RDGuideModel>();
    ASSERT_NE(model, nullptr);
    // The model is a shared singleton, so the boards are copied here and put back at the end for
    // later tests.
    const std::vector<orvel::GuideData> saved = model->guideDatas;
    // A board without steps, and a board whose only step has no cells.
    model->guideDatas.assign(2, saved[0]);
    model->guideDatas[0].steps.clear();
    model->guideDatas[1].steps[0].cells.clear();
    ASSERT_NE(runPlayScene(3), nullptr);
    GuideGameMode* g = guide();
    // With no board left the end is only queued, so the mode still exists here and goes in the
    // frames stepped below.
    ASSERT_NE(g, nullptr) << "the set-up runs to its end";
    EXPECT_TRUE(g->guideControl.guideDatas.empty());
    harness.step(2);
    EXPECT_EQ(guide(), nullptr);
    EXPECT_TRUE(NormalGameMode::UserData.guideCompleted);
    EXPECT_EQ(uiData::CurrentGameMode, 0);

    // One good board among them: only it is played.
    model->guideDatas = {saved[1], saved[0]};
    model->guideDatas[0].steps.clear();
    ASSERT_NE(runPlayScene(3), nullptr);
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->guideControl.guideDatas.size(), 1u);
    // The two sample boards start with different slots, 0 and 1, so this shows that the board kept
    // is the one with moves.
    EXPECT_EQ(guide()->allowedSlot, saved[0].steps[0].slot);
    model->guideDatas = saved;
}

}  // namespace
