// The endless mode's play and scoring on the recording play layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "board/ObjMode.h"
#include "board/ProduceModeAI.h"
#include "engine/io/UserDefault.h"
#include "foundation/uiData.h"
#include "modes/DisplayNames.h"
#include "modes/EndlessFixture.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ParticleGroup.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/ui/UIManager.h"
#include "support/EffectFixtures.h"

namespace endless_test {
namespace {

using Deaths = std::vector<NormalGameMode::CellDeath>;

// The expected points fit cells times the line multiplier, plus 10 for each combo step after the
// first: 28 cells in 3 lines at combo 2 give 28 * 2 + 10 = 66, and 20 cells in 2 lines at combo 5
// give 20 + 40 = 60. The multiplier stays at 1 up to two lines and stops growing at 5.
TEST(EndlessScoring, MultipliersPointsAndSounds) {
    struct Case {
        int lines, multiplier;
    };
    for (const Case& c : std::vector<Case>{{1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {8, 5}})
        EXPECT_EQ(NormalGameMode::lineMultiplier(c.lines), c.multiplier) << c.lines << " lines";
    EXPECT_EQ(NormalGameMode::clearPoints(10, 1, 1), 10);
    EXPECT_EQ(NormalGameMode::clearPoints(28, 3, 2), 66);
    EXPECT_EQ(NormalGameMode::clearPoints(20, 2, 5), 60);
    EXPECT_EQ(NormalGameMode::clearPoints(INT_MAX, 6, 9), INT_MAX) << "points saturate";

    struct Sound {
        int lines, combo;
        const char* path;
    };
    // Below three lines the combo picks the sound, with combo 6 still on the fourth one. From
    // three lines on, the combo no longer matters.
    for (const Sound& s : std::vector<Sound>{{1, 1, "sounds/dead_1.mp3"},
                                             {2, 3, "sounds/dead_3.mp3"},
                                             {2, 6, "sounds/dead_4.mp3"},
                                             {3, 1, "sounds/combo_1.mp3"},
                                             {5, 9, "sounds/combo_1.mp3"}})
        EXPECT_EQ(NormalGameMode::clearSound(s.lines, s.combo), s.path) << s.lines << " lines, combo " << s.combo;
}

// A cell's delay is its distance from the origin times the step, so column 9 with origin 4 dies at
// 5 * 0.1 = 0.5 s.
TEST(EndlessScoring, LinesDieOutwardFromTheCompletingCell) {
    testsupport::BoardGeometryScope geometry;
    MapCheck::CheckResult row;
    row.fullRows = {2};
    row.rowOrigin = {{2, 4}};
    Deaths deaths = NormalGameMode::deathSchedule(row, 0.1f);
    ASSERT_EQ(deaths.size(), 10u);
    float byColumn[10] = {};
    for (const auto& d : deaths) {
        EXPECT_EQ(d.y, 2);
        byColumn[d.x] = d.delay;
    }
    const float expected[10] = {0.4f, 0.3f, 0.2f, 0.1f, 0.f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    for (int x = 0; x < 10; ++x) EXPECT_FLOAT_EQ(byColumn[x], expected[x]) << "column " << x;
    EXPECT_EQ(deaths[0], (NormalGameMode::CellDeath{4, 2, 0.f})) << "the completing cell first";

    MapCheck::CheckResult col;
    col.fullCols = {7};
    col.colOrigin = {{7, 4}};
    deaths = NormalGameMode::deathSchedule(col, 0.1f);
    ASSERT_EQ(deaths.size(), 10u);
    // The origin is 4 again, so the table of expected delays serves here with the row as its
    // index.
    for (const auto& d : deaths) {
        EXPECT_EQ(d.x, 7);
        EXPECT_FLOAT_EQ(d.delay, expected[d.y]) << "row " << d.y;
    }

    // A whole-board check (no origin) runs from column 0 and row 0; a cell
    // of a full row and a full column is told twice, the row first.
    MapCheck::CheckResult board;
    board.fullRows = {0};
    board.fullCols = {3};
    deaths = NormalGameMode::deathSchedule(board, 0.1f);
    // Cell (3, 0) lies in both lines and is not merged, which makes 20 entries instead of 19. The
    // row takes indices 0 to 9 and the column starts at 10.
    ASSERT_EQ(deaths.size(), 20u);
    EXPECT_EQ(deaths[0], (NormalGameMode::CellDeath{0, 0, 0.f}));
    EXPECT_EQ(deaths[9].x, 9);
    EXPECT_FLOAT_EQ(deaths[9].delay, 0.9f);
    EXPECT_EQ(deaths[10], (NormalGameMode::CellDeath{3, 0, 0.f}));
    // An origin off the board is held to the board.
    MapCheck::CheckResult wild;
    wild.fullRows = {1};
    wild.rowOrigin = {{1, 40}};
    deaths = NormalGameMode::deathSchedule(wild, 0.1f);
    ASSERT_EQ(deaths.size(), 10u);
    EXPECT_EQ(deaths[0].x, 9);
}

// The constructor leaves CurrentIntoGameState at 1, a fresh start. Every stored value is seeded
// with something a new game must not keep, so an untouched field shows up.
TEST_F(EndlessTest, AFreshStartClearsTheStoredGameAndSetsUpTheDisplay) {
    NormalGameMode::UserData.gameScore = 300;
    NormalGameMode::UserData.gridData = std::vector<int>(100, 9);
    NormalGameMode::UserData.modeData = {17, 17, 17};
    NormalGameMode::UserData.isContinueUsed = true;
    NormalGameMode::UserData.rankRedTipsState = 3;
    remote["openDailyChallenge"] = 700;
    run();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(events().front(), "clickStart|default,default");
    EXPECT_EQ(NormalGameMode::UserData.gameScore, 0);
    EXPECT_FALSE(NormalGameMode::UserData.isContinueUsed);
    EXPECT_EQ(NormalGameMode::UserData.rankRedTipsState, 1);
    EXPECT_TRUE(layer->blockMap.isAllEmpty());
    // Four distinct colours of the six.
    std::vector<int> colours = NormalGameMode::UserData.modeColors;
    ASSERT_EQ(colours.size(), 4u);
    std::sort(colours.begin(), colours.end());
    EXPECT_EQ(std::unique(colours.begin(), colours.end()), colours.end());
    EXPECT_GE(colours.front(), 1);
    EXPECT_LE(colours.back(), 6);
    // The fields are closed, red dot shown and the remote threshold of 700, which is why the
    // remote value is set before run().
    EXPECT_EQ(journal->steps.front(), "challenge 0 1 700");
    EXPECT_EQ(layer->modeManager.getValidCount(), 3) << "a new tray";
    for (ObjMode* piece : layer->modeManager.getAllMode())
        if (piece) {
            EXPECT_NE(std::find(colours.begin(), colours.end(), piece->getJewelColor()), colours.end());
        }
    EXPECT_EQ(uiData::CurrentIntoGameFrom, 3);
    // The stored game written after the set-up is the empty board.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GameScore", -1), 0);
    // The end-of-game events are registered a step later, on the display.
    auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
    EXPECT_TRUE(ui->hasUIRefreshFunctionWithName(NormalGameMode::kContinueEvent, display));
    EXPECT_TRUE(ui->hasUIRefreshFunctionWithName(NormalGameMode::kContinueCloseEvent, display));
}

// State 0 resumes the stored game. A cell is stored at x + 10 * y, so (3, 2) is entry 23, and a
// tray entry is type + 1000 * colour, so 3017 reads as type 17 in colour 3. The 9 is 4 * 2 + 1 in
// the cell form that saving writes.
TEST_F(EndlessTest, AResumedGameComesBackFromTheStore) {
    uiData::CurrentIntoGameState = 0;
    NormalGameMode::UserData.gameScore = 120;
    NormalGameMode::UserData.gridData.assign(100, 0);
    NormalGameMode::UserData.gridData[3 + 2 * 10] = 9;  // cell (3, 2)
    NormalGameMode::UserData.modeData = {17 + 1000 * 3, -1, 2 + 1000 * 5};
    NormalGameMode::UserData.modeColors = {3, 5, 1, 2};
    run();
    EXPECT_TRUE(layer->blockMap.at(3, 2)->isUsed());
    EXPECT_EQ(layer->blockMap.getEmptyCount(), 99);
    ASSERT_NE(layer->modeManager.at(0), nullptr);
    EXPECT_EQ(layer->modeManager.at(0)->getModeType(), 17);
    EXPECT_EQ(layer->modeManager.at(0)->getJewelColor(), 3);
    EXPECT_EQ(layer->modeManager.at(1), nullptr) << "-1 is an empty slot";
    EXPECT_EQ(layer->modeManager.at(2)->getJewelColor(), 5);
    EXPECT_TRUE(events().empty()) << "no clickStart for a resumed game";
    EXPECT_EQ(journal->last("score"), "score 120");
    EXPECT_EQ(animationCount(DisplayNames::HistoryTips), 0) << "only a resumed game at 0 shows the tip";
}

// Stored lists of a wrong length must neither fail nor be read past their end. Three stored cells
// fill three and leave 100 - 3 = 97 empty, five tray entries are cut to the three slots, and a
// single colour is replaced by a new set of four.
TEST_F(EndlessTest, ADamagedStoreGivesEmptyCellsACutTrayAndNewColours) {
    uiData::CurrentIntoGameState = 0;
    NormalGameMode::UserData.gridData = {9, 9, 9};  // shorter than the board
    NormalGameMode::UserData.modeData = {0, 0, 2 + 5000, 17, 17};  // longer than the tray
    NormalGameMode::UserData.modeColors = {2};  // fewer than the tray slots
    run();
    EXPECT_EQ(layer->blockMap.getEmptyCount(), 97);
    EXPECT_EQ(layer->modeManager.getValidCount(), 3);
    EXPECT_EQ(layer->modeManager.at(2)->getModeType(), 2);
    EXPECT_EQ(NormalGameMode::UserData.modeColors.size(), 4u);
    EXPECT_EQ(animationCount(DisplayNames::HistoryTips), 1) << "resumed at score 0";
    // The stored tray is the tray again.
    mode->saveGameData(false);
    EXPECT_EQ(NormalGameMode::UserData.modeData.size(), 3u);

    // A colour that is no colour reads as the first.
    NormalGameMode::UserData.modeData = {1000 * 99};
    mode->createMode(true);
    EXPECT_EQ(layer->modeManager.at(0)->getJewelColor(), 1);
}

// A running game is saved in full, whereas saveGameData(true) empties the board, tray and colours
// and zeroes the per-game counters.
TEST_F(EndlessTest, SaveFormsOfTheRunningAndTheClearedGame) {
    run();
    setBoard(
        ". . . . . . . . . .\n"
        ". . . . . . . . . .\n"
        ". R . . . . . . . .\n");
    layer->modeManager.remove(1);
    layer->produceNewMode(0, 17, false, ObjJewel::Green);
    mode->saveGameData(false);
    // A reference, so the checks after the second save see the new state without fetching it
    // again.
    const auto& d = NormalGameMode::UserData;
    ASSERT_EQ(d.gridData.size(), 100u);
    // A used cell is stored as twice its colour plus 1.
    EXPECT_EQ(d.gridData[1 + 2 * 10], ObjJewel::Red * 2 + 1);
    EXPECT_EQ(d.modeData[0], 17 + 1000 * ObjJewel::Green);
    EXPECT_EQ(d.modeData[1], -1);
    // The tray is written as a comma-separated list. The comparison stops after eight characters
    // because the third slot holds a dealt piece that the test does not fix.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("ModeData", "").substr(0, 8), "2017,-1,");

    // Values other than zero, so that the clearing save has something to reset.
    NormalGameMode::UserData.breakHistoryScore = {1, 1, 0, 0, 0};
    NormalGameMode::UserData.gameTime = 40;
    mode->saveGameData(true);
    EXPECT_TRUE(d.gridData.empty());
    EXPECT_TRUE(d.modeData.empty());
    EXPECT_TRUE(d.modeColors.empty());
    EXPECT_EQ(d.breakHistoryScore, std::vector<int>(5, 0));
    EXPECT_EQ(d.gameTime, 0);
    // The fallback "x" would come back if the key had not been written.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("GridData", "x"), "");
}

TEST_F(EndlessTest, AFirstDropClearingARow) {
    run();
    setBoard(
        ". . . . . . . . . .\n. . . . . . . . . .\n. . . . . . . . . .\n. . . . . . . . . .\n"
        ". . . . . . . . . .\n. . . . . . . . . .\n. . . . . . . . . .\n. . . . . . . . . .\n"
        ". . . . . . . . . .\n"
        ". B B B B B B B B B\n");
    // Type 0 is the single block. It fills the gap at (0, 9) and completes row 9, which leaves the
    // board empty.
    deal(0, 0);
    dragTo(0, 0, 9);
    EXPECT_EQ(layer->comboCount, 1);
    EXPECT_EQ(NormalGameMode::UserData.gameScore, 11) << "the block, then 10 cleared cells";
    EXPECT_TRUE(played("sounds/dead_1.mp3"));
    // The combo text needs a combo above 1, so a first clear plays none.
    EXPECT_EQ(animationCount(DisplayNames::ComboText), 0);
    EXPECT_EQ(journal->last("score"), "score 11");
    // The emptied board: "AllRemove" 1.1 s after the drop, not before.
    harness.stepSeconds(1.0f);
    EXPECT_EQ(animationCount(DisplayNames::AllRemove), 0);
    harness.stepSeconds(0.15f);
    EXPECT_EQ(animationCount(DisplayNames::AllRemove), 1);
}

// The combo carries over from the first clearing drop, which is why the test repeats that drop
// before the one it measures.
TEST_F(EndlessTest, TheSecondClearingDropScoresItsCombo) {
    run();
    setBoard(
        ". . . . . . . . . .\n. . . . . . . . . .\n. . . . . . . . . .\n. . . . . . . . . .\n"
        ". . . . . . . . . .\n. . . . . . . . . .\n. . . . . . . . . .\n. . . . . . . . . .\n"
        ". . . . . . . . . .\n"
        ". B B B B B B B B B\n");
    deal(0, 0);
    dragTo(0, 0, 9);
    // Lets the first clear's "AllRemove" play out at 1.1 s, so the count of 1 at the end belongs
    // to that clear alone.
    harness.stepSeconds(1.2f);
    // Rows 8 and 9 and column 0 full but for the two cells of a vertical
    // domino: 28 cells in 3 lines.
    setBoard(
        "G . . . . . . . . .\nG . . . . . . . . .\nG . . . . . . . . .\nG . . . . . . . . .\n"
        "G . . . . . . . . .\nG . . . . . . . . .\nG . . . . . . . . .\nG . . . . . Y . . .\n"
        ". G G G G G G G G G\n"
        ". G G G G G G G G G\n");
    // Type 1 is the vertical domino. Its two blocks fill (0, 8) and (0, 9), completing both rows
    // and the column, while the single Y at (6, 7) stays and keeps the board from being emptied.
    deal(1, 1);
    const int before = NormalGameMode::UserData.gameScore;
    // The domino's upper block stands half a cell above its centre.
    dragTo(1, 0, 8, engine::Vec2(0, 30));
    EXPECT_EQ(layer->comboCount, 2);
    // 2 for the blocks placed, then 28 cells * 2 for three lines + 10 for combo 2 = 66.
    EXPECT_EQ(NormalGameMode::UserData.gameScore - before, 2 + 66);
    EXPECT_TRUE(played("sounds/combo_1.mp3"));
    ASSERT_EQ(animationCount(DisplayNames::ComboText), 1);
    EXPECT_EQ(animationCount(DisplayNames::MultipleDisTips), 1);
    // Not emptied: no "AllRemove".
    harness.stepSeconds(1.2f);
    EXPECT_EQ(animationCount(DisplayNames::AllRemove), 1) << "only the first clear emptied the board";
}

class EndlessBestsTest : public EndlessTest {
protected:
    // Runs after the constructor has reset UserData and before the test body calls run(). State 0
    // keeps the seeded score of 950, which a fresh start would clear. Entry 4 of the bests is the
    // all-time one, and a battle count above 0 means that this is not the first game.
    void SetUp() override {
        uiData::CurrentIntoGameState = 0;
        NormalGameMode::UserData.gameScore = 950;
        NormalGameMode::UserData.historyScore = {100, 500, 800, 900, 1000};
        NormalGameMode::UserData.enterGameBattleCount = 1;
    }
};

TEST_F(EndlessBestsTest, PassingEveryBestAtOnceShowsTheAllTimeTip) {
    // Above the 1050 reached here, so the challenge does not open and add a step to the journal.
    remote["openDailyChallenge"] = 5000;
    run();
    // Drops the steps of the set-up, so the exact comparison below covers the scoring alone.
    journal->steps.clear();
    mode->addScore(100);
    const auto& d = NormalGameMode::UserData;
    // 950 + 100 = 1050 beats even the all-time 1000, so all five bests are raised, but the tip and
    // the break mark go to the highest index alone.
    EXPECT_EQ(d.historyScore, std::vector<int>(5, 1050));
    EXPECT_EQ(mode->recordIndex, 4);
    EXPECT_TRUE(mode->allTimeBestBroken);
    ASSERT_EQ(animationCount(DisplayNames::BreakHistoryTips), 1);
    EXPECT_EQ(display->animations.back().second.getInt(DisplayNames::BreakIndex, -1), 4);
    EXPECT_EQ(d.breakHistoryScore, (std::vector<int>{0, 0, 0, 0, 1}));
    EXPECT_EQ(d.rankRedTipsState, 2);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("RankRedTipsState", 0), 2) << "saved at once";
    EXPECT_EQ(journal->steps, (std::vector<std::string>{"score 1050", "history 4"}));
    // Passing again in the same game plays no tip.
    mode->addScore(10);
    EXPECT_EQ(animationCount(DisplayNames::BreakHistoryTips), 1);
    EXPECT_EQ(d.historyScore[4], 1060);
}

TEST_F(EndlessBestsTest, TheFirstGameShowsNoTipAndALowerBestOnlyItsOwn) {
    // A count of 0 marks the first game, in which passing a best plays no tip and sets no break
    // mark.
    NormalGameMode::UserData.enterGameBattleCount = 0;
    run();
    mode->addScore(100);
    EXPECT_EQ(animationCount(DisplayNames::BreakHistoryTips), 0);
    EXPECT_EQ(NormalGameMode::UserData.breakHistoryScore, std::vector<int>(5, 0));

    // Another game passing only the week's best.
    NormalGameMode::UserData = NormalGameMode::UserGameData();
    NormalGameMode::UserData.historyScore = {100, 500, 800, 900, 1000};
    NormalGameMode::UserData.breakHistoryScore.assign(5, 0);
    NormalGameMode::UserData.enterGameBattleCount = 3;
    NormalGameMode::UserData.gameScore = 400;
    mode->recordIndex = -1;
    mode->allTimeBestBroken = false;
    // 400 + 150 = 550 passes 100 and 500 but not 800, so entries 0 and 1 are raised and index 1 is
    // the one reported.
    mode->addScore(150);
    EXPECT_EQ(mode->recordIndex, 1);
    EXPECT_EQ(NormalGameMode::UserData.historyScore, (std::vector<int>{550, 550, 800, 900, 1000}));
    EXPECT_EQ(animationCount(DisplayNames::BreakHistoryTips), 1);
    EXPECT_EQ(display->animations.back().second.getInt(DisplayNames::BreakIndex, -1), 1);
    EXPECT_FALSE(mode->allTimeBestBroken);
}

// With no best passed, recordIndex stays at -1 and no history step follows the score.
TEST_F(EndlessTest, ScoresBelowEveryBestNameNoPeriodAndSaturate) {
    NormalGameMode::UserData.historyScore = {500, 500, 500, 500, 500};
    run();
    journal->steps.clear();
    mode->addScore(20);
    EXPECT_EQ(mode->recordIndex, -1);
    EXPECT_EQ(journal->steps, (std::vector<std::string>{"score 20"})) << "no history step without a period";
    // Added to the 20 already scored, this would overflow an int; the score stops at INT_MAX and
    // takes the bests with it.
    mode->addScore(INT_MAX);
    EXPECT_EQ(NormalGameMode::UserData.gameScore, INT_MAX);
    mode->setScore(7);
    EXPECT_EQ(NormalGameMode::UserData.gameScore, 7);
    EXPECT_EQ(NormalGameMode::UserData.historyScore[0], INT_MAX) << "setScore touches no best";
}

// The threshold counts as reached at equality: 499 leaves the challenge closed and 499 + 1 = 500
// opens it. The opening is saved at once.
TEST_F(EndlessTest, TheChallengeOpensOnceAtTheRemoteThreshold) {
    remote["openDailyChallenge"] = 500;
    testsupport::loadPlainEffects({"item_get"});
    run();
    mode->addScore(499);
    EXPECT_FALSE(NormalGameMode::UserData.isOpenChallengeGameMode);
    journal->steps.clear();
    mode->addScore(1);
    EXPECT_TRUE(NormalGameMode::UserData.isOpenChallengeGameMode);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("IsOpenChallengeGameMode", false));
    EXPECT_TRUE(played("sounds/use_prop.mp3"));
    EXPECT_EQ(journal->last("challenge"), "challenge 1 1 500");
    int effects = 0;
    for (engine::Node* child : layer->getChildren())
        if (dynamic_cast<kx::ParticleGroup*>(child)) {
            ++effects;
            EXPECT_EQ(child->getLocalZOrder(), 900);
            // The position that RecordingEndlessMode gives the "bt3" control.
            EXPECT_EQ(child->getPosition(), engine::Vec2(600, 1200)) << "at the challenge button";
        }
    EXPECT_EQ(effects, 1);
    // The score is now 1100, well past the threshold, yet the journal cleared before the opening
    // still holds one challenge step.
    mode->addScore(600);
    EXPECT_EQ(journal->count("challenge"), 1);
}

// displayControl answers null here, so the effect has no place to stand. The opening itself and
// the button's redraw must not depend on it.
TEST_F(EndlessTest, WithoutTheChallengeButtonTheOpeningHasNoEffect) {
    remote["openDailyChallenge"] = 10;
    testsupport::loadPlainEffects({"item_get"});
    journal->hasControls = false;
    run();
    mode->addScore(10);
    EXPECT_TRUE(NormalGameMode::UserData.isOpenChallengeGameMode);
    EXPECT_EQ(journal->last("challenge"), "challenge 1 1 10");
    for (engine::Node* child : layer->getChildren()) EXPECT_EQ(dynamic_cast<kx::ParticleGroup*>(child), nullptr);
}

// Setting a score touches no best, while adding one goes on to the bests. At 42 the all-time entry
// of 750 is not passed, so the last step names index 3. The unknown event adds no step.
TEST_F(EndlessTest, TheDebugEventsSetAndAddScoresAndBests) {
    run();
    journal->steps.clear();
    mode->onBible("EVENT_SETHIGHTESTSCORE", 700);
    mode->onBible("EVENT_ADDHIGHTESTSCORE", 50);
    EXPECT_EQ(NormalGameMode::UserData.historyScore[4], 750);
    mode->onBible("EVENT_SETSCORE", 40);
    mode->onBible("EVENT_ADDSCORE", 2);
    mode->onBible("EVENT_NOTHING", 9);
    EXPECT_EQ(NormalGameMode::UserData.gameScore, 42);
    EXPECT_EQ(journal->steps, (std::vector<std::string>{"history 4", "history 4", "score 40", "score 42", "history 3"}));
}

TEST_F(EndlessTest, IdleBlocksShineEveryFourSeconds) {
    run();
    auto shining = [&] {
        int n = 0;
        // The null test comes first because a cell may have no shine spine.
        layer->blockMap.foreachMap([&](int, int, ObjJewel* c) { n += c->getShineSpine() && c->getShineSpine()->isVisible(); });
        return n;
    };
    setBoard(
        "B B B B B B . . . .\n"
        "B B B B B B . . . .\n");
    // Starting the frames already run from zero again makes the four seconds count from here.
    mode->lightEffectTimer = 0;
    harness.stepSeconds(3.9f);
    EXPECT_EQ(shining(), 0);
    harness.stepSeconds(0.15f);
    // 12 / 5 gives 2 in whole numbers; the four blocks further down would give 0 and are raised to
    // 1.
    EXPECT_EQ(shining(), 2) << "a fifth of 12 blocks";
    harness.stepSeconds(0.6f);  // the shine ends
    EXPECT_EQ(shining(), 0);
    // The second row is written out as empty to remove its blocks, since setBoard leaves rows it
    // is not given as they are.
    setBoard("B B B B . . . . . .\n. . . . . . . . . .\n");
    mode->lightEffectTimer = 0;
    harness.stepSeconds(4.05f);
    EXPECT_EQ(shining(), 1) << "at least one";
    harness.stepSeconds(0.6f);
    mode->gameOverStarted = true;
    harness.stepSeconds(4.5f);
    EXPECT_EQ(shining(), 0) << "no shine once the game ends";
}

// onUpdate is called directly with chosen frame times, after the seconds gathered during run() are
// zeroed. 0.6 + 0.6 = 1.2 yields one second and keeps 0.2; the following 5 s frame still adds just
// one.
TEST_F(EndlessTest, PlayTimeCountsWholeSecondsOnePerFrame) {
    run();
    NormalGameMode::UserData.gameTime = 0;
    mode->gameTimeAccumulator = 0;
    mode->onUpdate(0.6f);
    EXPECT_EQ(NormalGameMode::UserData.gameTime, 0);
    mode->onUpdate(0.6f);
    EXPECT_EQ(NormalGameMode::UserData.gameTime, 1);
    mode->onUpdate(5.f);
    EXPECT_EQ(NormalGameMode::UserData.gameTime, 2) << "at most one second a frame";
}

// The three slots each get the asked type, and their colours must differ; four distinct stored
// colours are enough for that.
TEST_F(EndlessTest, ReplaceAllModeDealsOneTypeInDistinctColours) {
    run();
    NormalGameMode::UserData.modeColors = {2, 4, 6, 1};
    mode->replaceAllMode(0);
    std::vector<int> colours;
    for (ObjMode* piece : layer->modeManager.getAllMode()) {
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->getModeType(), 0);
        colours.push_back(piece->getJewelColor());
    }
    std::sort(colours.begin(), colours.end());
    EXPECT_EQ(std::unique(colours.begin(), colours.end()), colours.end());
}

}  // namespace
}  // namespace endless_test
