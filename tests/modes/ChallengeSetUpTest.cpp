#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "board/ObjJewel.h"
#include "board/ObjMode.h"
#include "modes/ChallengeFixture.h"
#include "foundation/uiData.h"
#include "modes/GameLayer.h"

namespace challengetest {
namespace {

using Props = std::vector<int>;  // Used, Color, ChallengeJewel, Shell

// The set-up's five draws: four colours and the board's colour.
std::deque<int> afterSetUp(std::deque<int> draws) {
    for (int i = 0; i < 5; ++i) draws.push_front(0);
    return draws;
}

ChallengeGameMode::LevelGameData::LevelMeta& LevelData() { return *ChallengeGameMode::LevelData.getSelectedData(); }

Props props(const ObjJewel* c) {
    return {c->getProperty(ObjJewel::Used), c->getProperty(ObjJewel::Color), c->getProperty(ObjJewel::ChallengeJewel),
            c->getProperty(ObjJewel::Shell)};
}

int countShell(const GameLayer* layer, int level) {
    int n = 0;
    layer->blockMap.foreachMap([&](int, int, ObjJewel* c) { n += c->getProperty(ObjJewel::Shell) == level ? 1 : 0; });
    return n;
}

TEST_F(ChallengeMode, SetUpDrawsFourColoursAndLaysThePageInOne) {
    // Colour draws 4, 0, 0, 0 take 5, 1, 2, 3; the board's draw 0 takes 5.
    start(R"({"id": 12, "targets": [[3, 4], [5, 2]], "page": [[67, 0, -5, 1], [0, 0, 0, 64]]})", {4, 0, 0, 0, 0});
    EXPECT_EQ(mode->jewelColors, (std::vector<int>{5, 1, 2, 3}));
    EXPECT_EQ(mode->collectTargets, (std::map<int, int>{{1, 4}, {2, 2}}));
    EXPECT_EQ(props(cell(0, 0)), (Props{1, 5, 1, 1}));  // entry 67: occupied, gem kind 1, chain 1
    EXPECT_EQ(props(cell(3, 0)), (Props{1, 5, 0, 0}));
    EXPECT_EQ(props(cell(1, 0)), (Props{0, 0, 0, 0}));
    EXPECT_EQ(props(cell(2, 0)), (Props{0, 0, 0, 0}));  // a negative entry stays empty
    EXPECT_EQ(props(cell(3, 1)), (Props{0, 5, 0, 1}));  // entry 64: chain only, not occupied
    EXPECT_FALSE(mode->isGameWin());
}

TEST_F(ChallengeMode, WithoutALevelTheBoardIsEmptyAndNothingIsDealtOnIt) {
    ChallengeGameMode::LevelData = ChallengeGameMode::LevelGameData();
    ChallengeGameMode::SelectLevel = kLevel;
    rands() = {};
    uiData::CurrentGameMode = 1;
    display = scope.runDisplay([] { return new ScriptedChallengeMode(); });
    harness.step();
    mode = dynamic_cast<ScriptedChallengeMode*>(display->getGameLayer()->gameMode);
    layer = display->getGameLayer();
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(log.contains("no daily level"));
    EXPECT_TRUE(layer->blockMap.isAllEmpty());
    EXPECT_TRUE(mode->collectTargets.empty());
    EXPECT_TRUE(mode->levelModes.empty());
    EXPECT_EQ(trayTypes(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(trayGems(), 0);
}

TEST_F(ChallengeMode, ForcedTypesAreConsumedAcrossDeals) {
    start(R"({"id": 12, "pieces": [4, -1, 7, 2]})", {}, {9, 9, 9});
    EXPECT_EQ(trayTypes(), (std::vector<int>{4, 9, 7}));
    EXPECT_EQ(mode->levelModeIndex, 3);
    mode->createMode(false);
    EXPECT_EQ(trayTypes(), (std::vector<int>{2, 9, 9}));
    EXPECT_EQ(mode->levelModeIndex, 6);
    mode->createMode(false);
    EXPECT_EQ(trayTypes(), (std::vector<int>{9, 9, 9}));
    EXPECT_EQ(mode->levelModeIndex, 9);
}

// Gem rules. The tray is three two-block pieces unless a test says otherwise.
constexpr const char* kTotalZero = R"({"id": 12, "newborns": [{"range": [1, 1], "children": [
    {"id": 3, "probability": 10, "total": 0, "range": [1, 1], "coexistence": [0, 5]}]}]})";

TEST_F(ChallengeMode, ARuleWithTotalZeroGivesOneGemOnly) {
    start(kTotalZero, {}, {2, 2, 2});
    // The first deal: a candidate (0 made, total 0), taken by the draw 0 < 10.
    EXPECT_EQ(mode->createdJewels, (std::map<int, int>{{3, 1}}));
    EXPECT_EQ(trayGems(), 1);
    mode->createMode(false);
    EXPECT_EQ(mode->createdJewels, (std::map<int, int>{{3, 1}}));
    EXPECT_EQ(trayGems(), 0);
}

constexpr const char* kCoexistence = R"({"id": 12, "newborns": [{"range": [1, 1], "children": [
    {"id": 5, "probability": 1, "total": 99, "range": [1, 1], "coexistence": [2, 3]}]}]})";

TEST_F(ChallengeMode, CoexistenceTakesWithoutADrawBelowItsMinAndStopsAtItsMaxOnTheBoard) {
    // Below two made the rule is taken without a draw.
    start(kCoexistence, {}, {2, 2, 2});
    EXPECT_EQ(mode->createdJewels[5], 1);
    // Draws for the deal's count and the rule's count, none for the take.
    rands() = {7, 7, 7};
    mode->createMode(false);
    EXPECT_EQ(mode->createdJewels[5], 2);
    EXPECT_EQ(rands().size(), 1u);
    // Three gems of kind 2 on the board: no longer a candidate.
    fill(0, 0, 2);
    fill(1, 0, 2);
    fill(2, 0, 2);
    mode->createMode(false);
    EXPECT_EQ(mode->createdJewels[5], 2);
    EXPECT_EQ(trayGems(), 0);
}

TEST_F(ChallengeMode, OneBlockPiecesTakeNoGem) {
    start(kTotalZero, {}, {0, 0, 0});
    EXPECT_EQ(mode->createdJewels, (std::map<int, int>{{3, 0}}));
    EXPECT_EQ(trayGems(), 0);
}

TEST_F(ChallengeMode, AReversedRangeGivesItsMinWithoutADraw) {
    start(R"({"id": 12, "newborns": [{"range": [3, 1], "children": [
        {"id": 3, "probability": 10, "total": 99, "range": [2, 0], "coexistence": [0, 9]},
        {"id": 7, "probability": 0, "total": 99, "range": [1, 1], "coexistence": [0, 9]}]}]})",
          afterSetUp({5, 5, 5}), {9, 9, 9});
    // n = 3 without a draw; the first rule is taken by 5 % 10 < 10 and adds
    // 2 without a draw; the second (weight 10 too) by 5 % 10 < 10 and adds 1
    // (a one-number range still draws).
    EXPECT_EQ(mode->createdJewels, (std::map<int, int>{{3, 2}, {7, 1}}));
    EXPECT_EQ(trayGems(), 3);
}

TEST_F(ChallengeMode, MissingPicksAreDrawnByWeightAndSurplusOnesDropped) {
    start(R"({"id": 12, "newborns": [{"range": [2, 2], "children": [
        {"id": 3, "probability": 4, "total": 99, "range": [0, 0], "coexistence": [0, 9]},
        {"id": 9, "probability": 6, "total": 99, "range": [0, 0], "coexistence": [0, 9]}]}]})",
          // the count, both rules taken with their counts (adding nothing),
          // then two further draws: 3 -> id 3, 4 -> id 9
          afterSetUp({0, 0, 0, 0, 0, 3, 4}), {9, 9, 9});
    EXPECT_EQ(mode->createdJewels, (std::map<int, int>{{3, 1}, {9, 1}}));
    EXPECT_EQ(trayGems(), 2);

    LevelData().newborn.range = {};
    LevelData().newborn.range.min = LevelData().newborn.range.max = 1;
    LevelData().newborn.children[0].range.min = LevelData().newborn.children[0].range.max = 2;
    LevelData().newborn.children[1].range.min = LevelData().newborn.children[1].range.max = 1;
    // Picks 3, 3, 9 for one gem: drop index 2 % 3, then 0 % 2.
    rands() = {0, 0, 0, 0, 0, 2, 0};
    mode->attachCollectJewel(layer->modeManager.getAllMode());
    EXPECT_EQ(mode->createdJewels, (std::map<int, int>{{3, 2}, {9, 1}}));
}

struct ChainCase {
    int p1, p2;
    int level1, level2;
};

class ChallengeChains : public ChallengeMode, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChallengeChains, CountsFromFortyCandidates) {
    start(R"({"id": 12})", {}, {0, 0, 0});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 10; ++x) fill(x, y);
    mode->row = DailyControlRow{0, GetParam().p1, GetParam().p2};
    mode->attachChain();
    EXPECT_EQ(countShell(layer, 1), GetParam().level1);
    EXPECT_EQ(countShell(layer, 2), GetParam().level2);
}

INSTANTIATE_TEST_SUITE_P(Rows, ChallengeChains,
                         ::testing::Values(ChainCase{10, 5, 4, 2}, ChainCase{1, 1, 2, 2}, ChainCase{-1, -1, 0, 0},
                                           ChainCase{10, -1, 4, 2}));

TEST_F(ChallengeMode, ChainsSkipGemsAndChainedCellsAndSpreadOverTheGroup) {
    start(R"({"id": 12})", {}, {0, 0, 0});
    fill(0, 0, 3);     // gem
    fill(1, 0, 0, 2);  // chained already
    fill(2, 0);
    fill(0, 1);
    fill(1, 1);
    fill(5, 5);  // another group
    mode->row = DailyControlRow{0, 50, 50};  // m = 4: 2 and 2
    rands() = {0};  // the first candidate, (2, 0)
    mode->attachChain();
    EXPECT_EQ(cell(0, 0)->getProperty(ObjJewel::Shell), 0);
    EXPECT_EQ(cell(1, 0)->getProperty(ObjJewel::Shell), 2);
    EXPECT_EQ(cell(0, 0)->getProperty(ObjJewel::ChallengeJewel), 3);
    // (2, 0) first, then its group in order: two level 1, then level 2.
    EXPECT_EQ(cell(2, 0)->getProperty(ObjJewel::Shell), 1);
    EXPECT_EQ(countShell(layer, 1), 2);
    EXPECT_EQ(countShell(layer, 2), 3);  // (1, 0) and two new ones
}

TEST_F(ChallengeMode, TheStoredTrayKeepsItsReadablePiecesOnly) {
    ChallengeGameMode::UserData.modeData = {{0, "2002,1_0_67"}, {1, "x,0_0_3"}, {2, "4004,5_0_3,0_1,a_b_c,0_0_,1_0_9"}};
    ChallengeGameMode::UserData.gridData = {3, 0, 5};
    start(R"({"id": 12, "page": [[1, 1, 1, 1]]})", {}, {9, 9, 9});
    // The stored board wins over the page; the rest of it is empty.
    EXPECT_EQ(cell(0, 0)->getId(), 3);
    EXPECT_EQ(cell(2, 0)->getId(), 5);
    EXPECT_FALSE(cell(3, 0)->isUsed());
    ASSERT_NE(layer->modeManager.at(0), nullptr);
    EXPECT_EQ(layer->modeManager.at(0)->getModeType(), 2);
    EXPECT_EQ(layer->modeManager.at(0)->getJewelColor(), 2);
    EXPECT_EQ(layer->modeManager.at(0)->getId(1, 0), 67);
    EXPECT_EQ(layer->modeManager.at(1), nullptr);  // not a number
    ASSERT_NE(layer->modeManager.at(2), nullptr);
    EXPECT_EQ(layer->modeManager.at(2)->getModeType(), 4);
    EXPECT_EQ(layer->modeManager.at(2)->getJewelColor(), 4);
    // Only the well-formed block inside the piece took its id.
    EXPECT_EQ(layer->modeManager.at(2)->getId(1, 0), 9);
    EXPECT_EQ(mode->levelModeIndex, 0);
}

TEST_F(ChallengeMode, AStoredTrayColourOutsideTheSixReadsAsTheFirst) {
    ChallengeGameMode::UserData.modeData = {{0, "2000002"}, {1, "7002"}, {2, "6002"}};
    start(R"({"id": 12})", {}, {9, 9, 9});
    const int colours[] = {ObjJewel::Blue, ObjJewel::Blue, ObjJewel::Yellow};
    for (int slot = 0; slot < 3; ++slot) {
        ASSERT_NE(layer->modeManager.at(slot), nullptr) << slot;
        EXPECT_EQ(layer->modeManager.at(slot)->getModeType(), 2);
        EXPECT_EQ(layer->modeManager.at(slot)->getJewelColor(), colours[slot]) << slot;
    }
}

TEST_F(ChallengeMode, AFreshStartHidesTheCellsUntilTheWaveAndCountsTheStart) {
    ChallengeGameMode::UserData.todayStartCount = 2;
    start(R"({"id": 12, "page": [[1, 1]]})", {}, {0, 0, 0}, true);
    EXPECT_EQ(ChallengeGameMode::UserData.todayStartCount, 3);
    EXPECT_FALSE(display->isTouchEnable());
    harness.step(200);
    EXPECT_TRUE(cell(0, 0)->isVisible());
    // Without the exit guide done, touch comes back after the 2 s delay.
    harness.step(200);
    EXPECT_TRUE(display->isTouchEnable());
}

}  // namespace
}  // namespace challengetest
