#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "board/MapCheck.h"
#include "board/ObjJewel.h"
#include "foundation/GameDate.h"
#include "modes/ChallengeFixture.h"
#include "modes/GameLayer.h"

namespace challengetest {
namespace {

constexpr const char* kFiveOfKind1 = R"({"id": 12, "targets": [[3, 5]]})";

struct CrossingCase {
    int shell, gem;
    bool usedAfter;
    int shellAfter;
    int targetAfter;  // kind 1 still to collect, of 5
};

class ChallengeCrossing : public ChallengeMode, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(ChallengeCrossing, ARowAndAColumnVisitTheCrossingTwice) {
    const CrossingCase& c = GetParam();
    start(kFiveOfKind1, {}, {0, 0, 0});
    const MapCheck::CheckResult r = rowAndColumn(3, true);
    fill(0, 0, c.gem, c.shell);
    mode->handleCheckResult(r);
    EXPECT_EQ(cell(0, 0)->isUsed(), c.usedAfter);
    EXPECT_EQ(cell(0, 0)->getProperty(ObjJewel::Shell), c.shellAfter);
    EXPECT_EQ(mode->collectTargets[1], c.targetAfter);
    EXPECT_FALSE(cell(5, 0)->isUsed());
    EXPECT_FALSE(cell(0, 5)->isUsed());
}

INSTANTIATE_TEST_SUITE_P(Cells, ChallengeCrossing,
                         ::testing::Values(CrossingCase{1, 0, false, 0, 5},  // a level-1 chain loses both levels
                                           CrossingCase{2, 0, true, 0, 5},   // a level-2 chain stays plain
                                           CrossingCase{0, 1, false, 0, 4},  // a plain gem counts once
                                           CrossingCase{2, 1, true, 0, 3}));  // a chained gem at each visit

TEST_F(ChallengeMode, CollectNeverGoesBelowZero) {
    start(kFiveOfKind1, {}, {0, 0, 0});
    EXPECT_EQ(mode->collect(1, 2), 3);
    EXPECT_EQ(mode->collect(1, 9), 0);
    EXPECT_EQ(mode->collect(7, 1), 0);  // a kind that is no target
    EXPECT_EQ(mode->collectTargets[7], 0);
}

TEST_F(ChallengeMode, TheLastTargetStopsTheDragsAndWinsOnceWithoutAFlight) {
    start(R"({"id": 12, "targets": [[3, 1]]})", {}, {0, 0, 0});
    MapCheck::CheckResult r = rowAndColumn(3, false);
    fill(6, 0, 1);
    ChallengeGameMode::UserData.gridData = {1, 2};
    ChallengeGameMode::UserData.modeData = {{0, "2"}};
    EXPECT_FALSE(mode->isGameWin());
    mode->handleCheckResult(r);
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_FALSE(mode->isGameOver());
    // No "goal" skeleton: the gem lands at once and the win starts after the clear.
    EXPECT_TRUE(log.contains("the gem lands at once"));
    EXPECT_TRUE(mode->isWin);
    EXPECT_EQ(ChallengeGameMode::UserData.getMonthFinishData().count(kLevel), 1u);
    EXPECT_TRUE(ChallengeGameMode::UserData.gridData.empty());
    EXPECT_TRUE(ChallengeGameMode::UserData.modeData.empty());
    // A later win event starts nothing again.
    log.clear();
    mode->onBible("EVENT_WIN", 0);
    EXPECT_FALSE(log.contains("well_done"));
}

TEST_F(ChallengeMode, ALevelWithoutTargetsWinsAtItsFirstClear) {
    start(R"({"id": 12})", {}, {0, 0, 0});
    EXPECT_FALSE(mode->isWin);
    mode->handleCheckResult(rowAndColumn(0, false));
    EXPECT_TRUE(mode->isWin);
    harness.step(5);
    EXPECT_TRUE(log.contains("showFullAd 6 passlevel"));
}

TEST_F(ChallengeMode, TheLossRunsOnceAndOpensTheLosePopupWithTheAd) {
    start(kFiveOfKind1, {}, {0, 0, 0});
    mode->onGameOver();
    EXPECT_TRUE(mode->isOver);
    EXPECT_TRUE(log.contains("showFullAd 6 passlevel"));
    EXPECT_TRUE(log.contains("daily_lose"));
    log.clear();
    mode->onGameOver();
    EXPECT_FALSE(log.contains("showFullAd"));
    // A loss keeps no record.
    EXPECT_TRUE(ChallengeGameMode::UserData.getMonthFinishData().empty());
}

TEST_F(ChallengeMode, TheIdleShinePicksAFifthOfTheGemlessCellsEveryFourSeconds) {
    start(kFiveOfKind1, {}, {0, 0, 0});
    for (int i = 0; i < 23; ++i) fill(i % 10, i / 10);
    fill(5, 5, 1);
    rands() = std::deque<int>(20, 0);
    mode->onUpdate(3.9f);
    EXPECT_EQ(rands().size(), 20u);
    mode->onUpdate(0.1f);
    EXPECT_EQ(rands().size(), 16u);  // 23 x 0.2: four cells
    for (int i = 3; i < 23; ++i) cell(i % 10, i / 10)->setId(0);
    mode->onUpdate(4.f);
    EXPECT_EQ(rands().size(), 15u);  // 3 x 0.2 rounds to at least one
    mode->isOver = true;
    mode->onUpdate(4.f);
    EXPECT_EQ(rands().size(), 15u);
}

}  // namespace
}  // namespace challengetest
